/*
 * Fills a record store with the user groups of a customer. The customer id kept by the base store
 * is the only key, so fetch streams the groups by it alone, and single groups are looked up by
 * that id plus their own.
 */
#include "core/stores/user_groups_store.h"

#include "protocol/client/client.h"

namespace zt {

UserGroupsStore::UserGroupsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                                 RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneUserGroup, std::nullopt, delays)
    , m_client(client)
{}

QCoro::Task<void> UserGroupsStore::fetch()
{
    const qint64 customerId = this->customerId();
    if (!hasScope())
        co_return;
    // The lambda holds its own copy of customerId, so the stream opens for the customer the fetch
    // began with.
    const OpenStream open = [this, customerId] {
        return m_client.corvaneUserGroupPersister.find(customerId);
    };
    co_await streamInAndNotify(
        open, QStringLiteral("fetching user groups for customer %1").arg(customerId));
}

QCoro::Task<std::optional<CorvaneUserGroup>> UserGroupsStore::callFindById(qint64 customerId,
                                                                           qint64 id)
{
    return m_client.corvaneUserGroupPersister.findById(customerId, id);
}

QString UserGroupsStore::findByIdText(qint64 id, qint64 customerId) const
{
    return QStringLiteral("fetching user group with id %1 for customer %2").arg(id).arg(customerId);
}

} // namespace zt
