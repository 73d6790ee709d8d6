#pragma once

#include "core/stores/users_store.h"

namespace zt {

// The CorvaneUserSetting records of one user of one customer: by default the signed-in user,
// or the one a screen points it at (setCustomerUserId). Only that user's settings are taken
// in; a setting of another user, from a push or an answer, is left out. It writes nothing.
class UserSettingsStore final : public ZTRefetchStore<CorvaneUserSetting>
{
public:
    ZT_DECLARE_LOGGER("UserSettingsStore")
    using FetchByIdOptions = StoreFetchByIdOptions;

    UserSettingsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                      RecordStoreDelays delays = {});

    // Points the store at another user; a new pair drops the settings held and starts a fetch
    // (not awaited), the same pair does nothing.
    void setCustomerUserId(qint64 customerId, qint64 userId);
    // Asks for the user's settings and puts each in as it is (no version test, no change
    // listeners), then a debounced notification. Nothing while customer or user is 0.
    QCoro::Task<void> fetch();
    QCoro::Task<std::optional<RecordPtr<CorvaneUserSetting>>>
    fetchById(std::optional<qint64> id, FetchByIdOptions options = {});

    qint64 userId() const { return m_userId; }

protected:
    void onUserInfoModel() override;
    void onEntityCreated(const CorvaneEntityCreated &message) override;
    void onEntityChanged(const CorvaneEntityChanged &message) override;
    void onCleared() override;
    bool findIdsByParent() const override { return false; }

private:
    template <class M>
    bool concerns(const M &message) const;
    bool isOwn(const CorvaneUserSetting &setting) const;
    void moveTo(qint64 customerId, qint64 userId);
    QCoro::Task<void> refetch(qint64 customerId, qint64 id, QString event);

    Client &m_client;
    qint64 m_userId = 0;
};

} // namespace zt
