#include "core/stores/users_store.h"

#include "protocol/client/client.h"

namespace zt {

namespace {

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace

UsersStore::UsersStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                       RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneUser, std::nullopt, delays)
    , m_client(client)
{}

QCoro::Task<void> UsersStore::fetch()
{
    const qint64 customerId = this->customerId();
    if (!userInfo().seesAllUsers() || customerId == 0)
        co_return;
    QPointer<UsersStore> self(this);
    const OpenStream open = [this, customerId] {
        return m_client.corvaneUserPersister.findByCustomerId(customerId);
    };
    const Accept ofCustomer = [customerId](const CorvaneUser &user) {
        return user.customerId == customerId;
    };
    const bool current = co_await streamIn(
        open, QStringLiteral("fetching users for customer ") + number(customerId), ofCustomer);
    if (self && current)
        notifyListenersDebounced(delays().notifyMs);
}

QCoro::Task<std::optional<RecordPtr<CorvaneUser>>> UsersStore::fetchById(std::optional<qint64> id,
                                                                         FetchByIdOptions options)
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
    const qint64 userId = *id;
    const FindOne ask = [this, customerId, userId] {
        return m_client.corvaneUserPersister.findById(customerId, userId);
    };
    co_return co_await askAndStore(
        ask, QStringLiteral("fetching user with id %1 for customer %2").arg(userId).arg(customerId),
        {.silent = options.silent});
}

template <class M>
bool UsersStore::concerns(const M &message) const
{
    if (message.className != className() || customerId() == 0 || message.customerId != customerId())
        return false;
    // Anyone else hears only of the own user record.
    return userInfo().seesAllUsers() || userInfo().userId() == std::optional<qint64>(message.id);
}

QCoro::Task<void> UsersStore::refetch(qint64 id, QString event)
{
    const qint64 customerId = this->customerId();
    const FindOne ask = [this, customerId, id] {
        return m_client.corvaneUserPersister.findById(customerId, id);
    };
    co_await askAndStore(
        ask,
        QStringLiteral("fetching user with id %1 for customer %2 after ").arg(id).arg(customerId) +
            event,
        {});
}

void UsersStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.id, QStringLiteral("create event"));
}

void UsersStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.id, QStringLiteral("change event"));
}

void UsersStore::onEntityDeleted(const CorvaneEntityDeleted &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    doRemoveById(message.id);
}

} // namespace zt
