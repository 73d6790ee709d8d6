#pragma once

#include "core/stores/users_store.h"

namespace zt {

// The CorvaneUserGroup records of the user-info model's customer: the roles the model tests.
// They are loaded whenever the customer changes.
class UserGroupsStore final : public ZTRefetchStore<CorvaneUserGroup>
{
public:
    ZT_DECLARE_LOGGER("UserGroupsStore")
    using FetchByIdOptions = StoreFetchByIdOptions;

    UserGroupsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                    RecordStoreDelays delays = {});

    // Streams the customer's groups in silently, then a debounced notification; nothing while
    // the store has no customer.
    QCoro::Task<void> fetch();
    QCoro::Task<std::optional<RecordPtr<CorvaneUserGroup>>>
    fetchById(std::optional<qint64> id, FetchByIdOptions options = {});
    std::optional<RecordPtr<CorvaneUserGroup>> findByName(const QString &name) const
    {
        return findFirstByName(name);
    }

protected:
    void onUserInfoModel() override;
    void onEntityCreated(const CorvaneEntityCreated &message) override;
    void onEntityChanged(const CorvaneEntityChanged &message) override;
    bool findIdsByParent() const override { return false; }

private:
    template <class M>
    bool concerns(const M &message) const;
    QCoro::Task<void> refetch(qint64 id, QString event);

    Client &m_client;
};

} // namespace zt
