#pragma once

#include "core/stores/zt_refetch_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// The CorvaneUser records of the user-info model's customer. They are loaded on demand only,
// and the whole list only for a user who acts for another customer, an administrator or a
// manager; anyone else keeps only users fetched one by one, and of the pushes only those about
// the own user record. That test decides what is loaded and shown; the server decides what an
// account may read.
class UsersStore final : public ZTRefetchStore<CorvaneUser>
{
public:
    ZT_DECLARE_LOGGER("UsersStore")

    UsersStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
               RecordStoreDelays delays = {});

    // Streams the customer's users in silently, then a debounced notification. Nothing for a
    // user who may not see them all, nor while the store has no customer.
    QCoro::Task<void> fetch();
    // No role test: any user may load one user.
    QCoro::Task<RecordPtr<CorvaneUser>> fetchById(std::optional<qint64> id,
                                                  FetchByIdOptions options = {})
    {
        return doFetchById(id, options);
    }
    RecordPtr<CorvaneUser> findByName(const QString &name) const { return findFirstByName(name); }

protected:
    QCoro::Task<std::optional<CorvaneUser>> callFindById(qint64 customerId, qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    bool concerns(const CorvaneEntityCreated &message) const override;
    bool concerns(const CorvaneEntityChanged &message) const override;
    bool concerns(const CorvaneEntityDeleted &message) const override;
    bool findIdsByParent() const override { return false; }

private:
    bool followsUser(qint64 id) const;

    Client &m_client;
};

} // namespace zt
