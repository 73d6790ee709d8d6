#include "core/stores/user_settings_store.h"

#include "pkg_core/zt_detach.h"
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
    // The settings of the user before go without a notification of their own: the fetch that
    // follows notifies, or, when it asks nothing, the notification comes here.
    const bool dropped = doClear(true);
    setCustomerId(customerId);
    m_userId = userId;
    if (dropped && !hasScope())
        notifyListenersDebounced(delays().notifyMs);
    detach(fetch(), "fetching the user settings");
}

void UserSettingsStore::onCleared()
{
    m_userId = 0;
}

bool UserSettingsStore::accepts(const CorvaneUserSetting &setting) const
{
    return setting.userId == m_userId && setting.customerId == customerId();
}

QCoro::Task<void> UserSettingsStore::fetch()
{
    const qint64 customerId = this->customerId();
    const qint64 userId = m_userId;
    if (!hasScope())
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
        if (accepts(setting)) {
            doUpdate(std::make_shared<const CorvaneUserSetting>(setting),
                     {.force = true, .silent = true, .listeners = false});
        }
    }
    notifyListenersDebounced(delays().notifyMs);
}

QCoro::Task<std::optional<CorvaneUserSetting>> UserSettingsStore::callFindById(qint64 customerId,
                                                                               qint64 id)
{
    return m_client.corvaneUserSettingPersister.findById(customerId, id);
}

QString UserSettingsStore::findByIdText(qint64 id, qint64 customerId) const
{
    return QStringLiteral("Fetch userSetting by id: %1 for customerId: %2").arg(id).arg(customerId);
}

} // namespace zt
