#pragma once

#include "core/stores/zt_refetch_store.h"
#include "pkg_core/zt_detach.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

struct CardsStoreOptions
{
    RecordStoreDelays delays{};
};

// The store of CorvaneCard records. It holds every card of the current customer: a new
// customer id while signed in loads them all again.
class CardsStore final : public ZTRefetchStore<CorvaneCard>
{
public:
    ZT_DECLARE_LOGGER("CardsStore")
    using Options = CardsStoreOptions;

    CardsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo, Options options = {});

    // Streams every card of the customer, stored silently, then notifies at once.
    QCoro::Task<> fetch();
    QCoro::Task<RecordPtr<CorvaneCard>> fetchById(std::optional<qint64> id,
                                                  FetchByIdOptions options = {})
    {
        return doFetchById(id, options);
    }

protected:
    void onNewCustomer() override { detach(fetch(), "fetching the cards"); }
    QCoro::Task<std::optional<CorvaneCard>> callFindById(qint64 customerId, qint64 id) override;
    QString refetchText(const CorvaneEntityCreated &message) const override;
    QString refetchText(const CorvaneEntityChanged &message) const override;
    // Every answer is kept, and a deleted push is removed as the kit does (no trace of its text).
    bool accepts(const CorvaneCard &) const override { return true; }
    void onEntityDeleted(const CorvaneEntityDeleted &message) override
    {
        ZTRecordStore::onEntityDeleted(message);
    }

private:
    Client &m_client;
};

} // namespace zt
