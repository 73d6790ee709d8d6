/*
 * Supplies the refetching base store with the server call and log text for history records, and
 * gives id lookups a default order.
 */
#include "core/stores/histories_store.h"

#include "protocol/client/client.h"

namespace zt {

HistoriesStore::HistoriesStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                               Options options)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneHistory, std::nullopt,
                     options.delays)
    , m_client(client)
{}

QList<qint64> HistoriesStore::findIds(const FindIdsQuery<CorvaneHistory> &query) const
{
    // A caller's own sorter is left alone; otherwise ids ascend, and a record without an id sorts
    // as 0, so 12, none, 3 becomes none, 3, 12.
    if (query.sorter)
        return ZTRefetchStore::findIds(query);
    FindIdsQuery<CorvaneHistory> byId = query;
    byId.sorter = [](const CorvaneHistory &a, const CorvaneHistory &b) {
        const qint64 left = a.id.value_or(0);
        const qint64 right = b.id.value_or(0);
        // Compares instead of subtracting, as a 64-bit difference could overflow or lose its sign
        // in a narrower result.
        return left < right ? -1 : (left > right ? 1 : 0);
    };
    return ZTRefetchStore::findIds(byId);
}

QCoro::Task<std::optional<CorvaneHistory>> HistoriesStore::callFindById(qint64 customerId,
                                                                        qint64 id)
{
    return m_client.corvaneHistoryPersister.findById(customerId, id);
}

QString HistoriesStore::findByIdText(qint64 id, qint64) const
{
    return QStringLiteral("fetching CorvaneHistory with id %1").arg(id);
}

} // namespace zt
