#include "core/stores/user_groups_store.h"

#include "protocol/client/client.h"

namespace zt {

UserGroupsStore::UserGroupsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                                 RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneUserGroup, std::nullopt, delays)
    , m_client(client)
{}

void UserGroupsStore::onUserInfoModel()
{
    const qint64 before = customerId();
    ZTRefetchStore::onUserInfoModel();
    if (customerId() != before)
        fetch();
}

QCoro::Task<void> UserGroupsStore::fetch()
{
    const qint64 customerId = this->customerId();
    if (customerId == 0)
        co_return;
    QPointer<UserGroupsStore> self(this);
    const OpenStream open = [this, customerId] {
        return m_client.corvaneUserGroupPersister.find(customerId);
    };
    const Accept ofCustomer = [customerId](const CorvaneUserGroup &group) {
        return group.customerId == customerId;
    };
    const bool current = co_await streamIn(
        open, QStringLiteral("fetching user groups for customer %1").arg(customerId), ofCustomer);
    if (self && current)
        notifyListenersDebounced(delays().notifyMs);
}

QCoro::Task<std::optional<RecordPtr<CorvaneUserGroup>>>
UserGroupsStore::fetchById(std::optional<qint64> id, FetchByIdOptions options)
{
    if (!id || *id <= 0)
        co_return std::nullopt;
    if (options.ifNotPresent) {
        if (auto cached = findById(id))
            co_return cached;
    }
    const qint64 customerId = this->customerId();
    if (customerId == 0)
        co_return std::nullopt;
    const qint64 groupId = *id;
    const FindOne ask = [this, customerId, groupId] {
        return m_client.corvaneUserGroupPersister.findById(customerId, groupId);
    };
    co_return co_await askAndStore(ask,
                                   QStringLiteral("fetching user group with id %1 for customer %2")
                                       .arg(groupId)
                                       .arg(customerId),
                                   {.silent = options.silent});
}

template <class M>
bool UserGroupsStore::concerns(const M &message) const
{
    return message.className == className() && customerId() != 0 &&
           message.customerId == customerId();
}

QCoro::Task<void> UserGroupsStore::refetch(qint64 id, QString event)
{
    const qint64 customerId = this->customerId();
    const FindOne ask = [this, customerId, id] {
        return m_client.corvaneUserGroupPersister.findById(customerId, id);
    };
    co_await askAndStore(ask,
                         QStringLiteral("fetching user group with id %1 for customer %2 after ")
                                 .arg(id)
                                 .arg(customerId) +
                             event,
                         {});
}

void UserGroupsStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.id, QStringLiteral("create event"));
}

void UserGroupsStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.id, QStringLiteral("change event"));
}

} // namespace zt
