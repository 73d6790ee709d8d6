#include "core/stores/user_settings_store.h"

#include "protocol/client/client.h"

namespace zt {

UserSettingsStore::UserSettingsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                                     RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneUserSetting, std::nullopt, delays)
    , m_client(client)
{}

void UserSettingsStore::onUserInfoModel()
{
    if (!userInfo().isSignedIn())
        return;
    // A store pointed at another user comes back to the signed-in user's own settings.
    setCustomerUserId(userInfo().customerId().value_or(0), userInfo().userId().value_or(0));
}

void UserSettingsStore::setCustomerUserId(qint64 customerId, qint64 userId)
{
    if (customerId == this->customerId() && userId == m_userId)
        return;
    moveTo(customerId, userId);
    fetch();
}

void UserSettingsStore::moveTo(qint64 customerId, qint64 userId)
{
    // The settings of the user before are dropped without a notification of their own: the
    // fetch that follows notifies, or, when it asks nothing, the notification comes here.
    const bool dropped = doClear(true);
    setCustomerId(customerId);
    m_userId = userId;
    if (dropped && (customerId == 0 || userId == 0))
        notifyListenersDebounced(delays().notifyMs);
}

void UserSettingsStore::onCleared()
{
    m_userId = 0;
    ZTRefetchStore::onCleared();
}

bool UserSettingsStore::isOwn(const CorvaneUserSetting &setting) const
{
    return m_userId != 0 && setting.userId == m_userId && setting.customerId == customerId();
}

QCoro::Task<void> UserSettingsStore::fetch()
{
    const qint64 customerId = this->customerId();
    const qint64 userId = m_userId;
    if (customerId == 0 || userId == 0)
        co_return;
    const quint64 generation = this->generation();
    QPointer<UserSettingsStore> self(this);
    CallResult<QList<CorvaneUserSetting>> answer = co_await doClientCall(
        [this, customerId, userId] {
            return m_client.corvaneUserSettingPersister.findByUserId(customerId, userId);
        },
        QStringLiteral("Fetch userSettings for customerId: %1, userId: %2")
            .arg(customerId)
            .arg(userId));
    if (!self || generation != this->generation())
        co_return;
    // Each setting goes in as it is; those already held stay, answered or not.
    for (const CorvaneUserSetting &setting : answer.valueOr({})) {
        if (isOwn(setting)) {
            doUpdate(std::make_shared<const CorvaneUserSetting>(setting),
                     {.force = true, .silent = true, .listeners = false});
        }
    }
    notifyListenersDebounced(delays().notifyMs);
}

QCoro::Task<std::optional<RecordPtr<CorvaneUserSetting>>>
UserSettingsStore::fetchById(std::optional<qint64> id, FetchByIdOptions options)
{
    if (!id || *id <= 0)
        co_return std::nullopt;
    if (options.ifNotPresent) {
        if (auto cached = findById(id))
            co_return cached;
    }
    const qint64 customerId = this->customerId();
    if (customerId == 0 || m_userId == 0)
        co_return std::nullopt;
    const qint64 settingId = *id;
    const FindOne ask = [this, customerId, settingId] {
        return m_client.corvaneUserSettingPersister.findById(customerId, settingId);
    };
    const Accept own = [this](const CorvaneUserSetting &setting) { return isOwn(setting); };
    co_return co_await askAndStore(ask,
                                   QStringLiteral("Fetch userSetting by id: %1 for customerId: %2")
                                       .arg(settingId)
                                       .arg(customerId),
                                   {.silent = options.silent}, own);
}

template <class M>
bool UserSettingsStore::concerns(const M &message) const
{
    return message.className == className() && customerId() != 0 && m_userId != 0 &&
           message.customerId == customerId();
}

QCoro::Task<void> UserSettingsStore::refetch(qint64 customerId, qint64 id, QString event)
{
    const FindOne ask = [this, customerId, id] {
        return m_client.corvaneUserSettingPersister.findById(customerId, id);
    };
    // The push does not name the user: the answer tells whether the setting is this user's.
    const Accept own = [this](const CorvaneUserSetting &setting) { return isOwn(setting); };
    co_await askAndStore(ask,
                         QStringLiteral("Fetch userSetting by id: %1 for customerId: %2 after ")
                                 .arg(id)
                                 .arg(customerId) +
                             event,
                         {}, own);
}

void UserSettingsStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.customerId, message.id, QStringLiteral("create event"));
}

void UserSettingsStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.customerId, message.id, QStringLiteral("change event"));
}

} // namespace zt
