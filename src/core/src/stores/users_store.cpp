/*
 * Holds the users of a customer, as far as the signed-in user may see them. The seesAllUsers flag
 * steers both ways in: fetch streams the full list only when it is set, and the concerns overloads
 * let entity messages pass by the same flag or for the own record.
 */
#include "core/stores/users_store.h"

#include "protocol/client/client.h"

namespace zt {

UsersStore::UsersStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                       RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneUser, std::nullopt, delays)
    , m_client(client)
{}

QCoro::Task<void> UsersStore::fetch()
{
    const qint64 customerId = this->customerId();
    // Without the right to see all users nothing is requested here.
    if (!userInfo().seesAllUsers() || !hasScope())
        co_return;
    const OpenStream open = [this, customerId] {
        return m_client.corvaneUserPersister.findByCustomerId(customerId);
    };
    co_await streamInAndNotify(open,
                               QStringLiteral("fetching users for customer %1").arg(customerId));
}

QCoro::Task<std::optional<CorvaneUser>> UsersStore::callFindById(qint64 customerId, qint64 id)
{
    return m_client.corvaneUserPersister.findById(customerId, id);
}

QString UsersStore::findByIdText(qint64 id, qint64 customerId) const
{
    return QStringLiteral("fetching user with id %1 for customer %2").arg(id).arg(customerId);
}

// Anyone who is not shown all users hears only of the own user record.
bool UsersStore::followsUser(qint64 id) const
{
    // With user id 7 and no full view, id 7 passes and 8 does not; an empty user id equals no id.
    return userInfo().seesAllUsers() || userInfo().userId() == std::optional<qint64>(id);
}

bool UsersStore::concerns(const CorvaneEntityCreated &message) const
{
    return concernsScope(message) && followsUser(message.id);
}

bool UsersStore::concerns(const CorvaneEntityChanged &message) const
{
    return concernsScope(message) && followsUser(message.id);
}

bool UsersStore::concerns(const CorvaneEntityDeleted &message) const
{
    return concernsScope(message) && followsUser(message.id);
}

} // namespace zt
