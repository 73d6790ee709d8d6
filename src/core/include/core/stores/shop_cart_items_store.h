#pragma once

#include "core/stores/refetching_record_store.h"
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
class ShopCartItemsStore final : public ZTRefetchingRecordStore<CorvaneShopCartItem>
{
public:
    ZT_DECLARE_LOGGER("ShopCartItemsStore")
    using Options = ShopCartItemsStoreOptions;

    ShopCartItemsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                       Options options = {});

    // Streams the items of the cart, stored silently, then notifies at once.
    QCoro::Task<> fetch(qint64 cartId);

private:
    Client &m_client;
};

} // namespace zt
