#include "core/stores/histories_store.h"

#include "protocol/client/client.h"

namespace zt {

HistoriesStore::HistoriesStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                               Options options)
    : ZTRefetchingRecordStore(
          logger(), bus, userInfo, EntityClass::CorvaneHistory,
          [&client](qint64 customerId, qint64 id) {
              return client.corvaneHistoryPersister.findById(customerId, id);
          },
          RefetchDescriptions{.fetchById = QStringLiteral("fetching CorvaneHistory with id "),
                              .created = QStringLiteral("fetching CorvaneHistory with id "),
                              .changed = QStringLiteral("fetching CorvaneHistory with id "),
                              .suffixCreated = QStringLiteral(" after create event"),
                              .suffixChanged = QStringLiteral(" after change event")},
          options.delays)
{}

QList<qint64> HistoriesStore::findIds(const FindIdsQuery<CorvaneHistory> &query) const
{
    if (query.sorter)
        return ZTRefetchingRecordStore::findIds(query);
    FindIdsQuery<CorvaneHistory> byId = query;
    byId.sorter = [](const CorvaneHistory &a, const CorvaneHistory &b) {
        const qint64 left = a.id.value_or(0);
        const qint64 right = b.id.value_or(0);
        return left < right ? -1 : (left > right ? 1 : 0);
    };
    return ZTRefetchingRecordStore::findIds(byId);
}

} // namespace zt
