#pragma once

#include "core/stores/zt_refetch_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// How fetchById asks: only when the record is not cached (ifNotPresent), and whether the
// notifier's listeners are told of what it stored.
struct StoreFetchByIdOptions
{
    bool ifNotPresent = true;
    bool silent = true;
};

// The CorvaneUser records of the user-info model's customer. They are loaded on demand only,
// and the whole list only for a user who acts for another customer, an administrator or a
// manager; anyone else keeps only users fetched one by one current, and of the pushes only
// those about the own user record. That test decides what is loaded and shown; the server
// decides what an account may read.
class UsersStore final : public ZTRefetchStore<CorvaneUser>
{
public:
    ZT_DECLARE_LOGGER("UsersStore")
    using FetchByIdOptions = StoreFetchByIdOptions;

    UsersStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
               RecordStoreDelays delays = {});

    // Streams the customer's users in silently, then a debounced notification. Nothing for a
    // user who may not see them all, nor while the store has no customer.
    QCoro::Task<void> fetch();
    QCoro::Task<std::optional<RecordPtr<CorvaneUser>>> fetchById(std::optional<qint64> id,
                                                                 FetchByIdOptions options = {});
    std::optional<RecordPtr<CorvaneUser>> findByName(const QString &name) const
    {
        return findFirstByName(name);
    }

protected:
    void onEntityCreated(const CorvaneEntityCreated &message) override;
    void onEntityChanged(const CorvaneEntityChanged &message) override;
    void onEntityDeleted(const CorvaneEntityDeleted &message) override;
    bool findIdsByParent() const override { return false; }

private:
    template <class M>
    bool concerns(const M &message) const;
    QCoro::Task<void> refetch(qint64 id, QString event);

    Client &m_client;
};

} // namespace zt
