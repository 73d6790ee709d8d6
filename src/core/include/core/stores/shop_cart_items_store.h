#pragma once

#include "core/stores/zt_refetch_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

struct ShopCartItemsStoreOptions
{
    RecordStoreDelays delays{};
};

// The store of CorvaneShopCartItem records, the lines of shop carts (their parent). The shop
// cart data keeps the user's open cart loaded through it; lines the server no longer lists
// leave only through deleted pushes.
class ShopCartItemsStore final : public ZTRefetchStore<CorvaneShopCartItem>
{
public:
    ZT_DECLARE_LOGGER("ShopCartItemsStore")
    using Options = ShopCartItemsStoreOptions;

    ShopCartItemsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                       Options options = {});

    // Streams the items of the cart, stored silently, then notifies at once.
    QCoro::Task<> fetch(qint64 cartId);

protected:
    QCoro::Task<std::optional<CorvaneShopCartItem>> callFindById(qint64 customerId,
                                                                 qint64 id) override;
    QString refetchText(const CorvaneEntityCreated &message) const override;
    QString refetchText(const CorvaneEntityChanged &message) const override;
    // Every answer is kept, and a deleted push is removed as the kit does (no trace of its text).
    bool accepts(const CorvaneShopCartItem &) const override { return true; }
    void onEntityDeleted(const CorvaneEntityDeleted &message) override
    {
        ZTRecordStore::onEntityDeleted(message);
    }

private:
    Client &m_client;
};

} // namespace zt
