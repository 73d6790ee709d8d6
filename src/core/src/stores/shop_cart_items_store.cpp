#include "core/stores/shop_cart_items_store.h"

#include "protocol/client/client.h"

namespace zt {

ShopCartItemsStore::ShopCartItemsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                                       Options options)
    : ZTRefetchingRecordStore(
          logger(), bus, userInfo, EntityClass::CorvaneShopCartItem,
          [&client](qint64 customerId, qint64 id) {
              return client.corvaneShopCartItemPersister.findById(customerId, id);
          },
          RefetchDescriptions{
              .fetchById = {},
              .created = QStringLiteral("EB_EntityCreated for CorvaneShopCartItem with id: "),
              .changed = QStringLiteral("EB_EntityChanged for CorvaneShopCartItem with id: ")},
          options.delays)
    , m_client(client)
{}

QCoro::Task<> ShopCartItemsStore::fetch(qint64 cartId)
{
    const qint64 customerId = effectiveCustomerId();
    if (customerId == 0)
        co_return;
    co_await streamAndNotify(
        [this, customerId, cartId] {
            return m_client.corvaneShopCartItemPersister.findByParentId(customerId, cartId);
        },
        QStringLiteral("ShopCartItemsStore.fetch(parentId: %1)").arg(cartId));
}

} // namespace zt
