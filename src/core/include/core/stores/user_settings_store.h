#pragma once

#include "core/stores/zt_refetch_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// The CorvaneUserSetting records of one user of one customer: by default the signed-in user,
// or the one a screen points it at (setCustomerUserId). Only that user's settings are taken
// in; a setting of another user, from a push or an answer, is left out. It writes nothing.
class UserSettingsStore final : public ZTRefetchStore<CorvaneUserSetting>
{
public:
    ZT_DECLARE_LOGGER("UserSettingsStore")

    UserSettingsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                      RecordStoreDelays delays = {});

    // Points the store at another user; a new pair drops the settings held and starts a fetch
    // (not awaited), the same pair does nothing.
    void setCustomerUserId(qint64 customerId, qint64 userId);
    // Asks for the user's settings and puts each in as it is (no version test, no change
    // listeners), then a debounced notification. Nothing while customer or user is 0.
    QCoro::Task<void> fetch();
    QCoro::Task<RecordPtr<CorvaneUserSetting>> fetchById(std::optional<qint64> id,
                                                         FetchByIdOptions options = {})
    {
        return doFetchById(id, options);
    }

    qint64 userId() const { return m_userId; }

protected:
    void onUserInfoModel() override;
    void onCleared() override;
    QCoro::Task<std::optional<CorvaneUserSetting>> callFindById(qint64 customerId,
                                                                qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    bool hasScope() const override { return customerId() != 0 && m_userId != 0; }
    // The pushes name no user: the answer tells whether a setting is this user's.
    bool accepts(const CorvaneUserSetting &setting) const override;
    bool findIdsByParent() const override { return false; }

private:
    Client &m_client;
    qint64 m_userId = 0;
};

} // namespace zt
