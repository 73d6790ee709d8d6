/*
 * Loads the lines of one shop cart into the refetching base store and supplies the calls and texts
 * for refetching a single line. ShopCartStore awaits fetch() during its run and treats an
 * exception from it as an error.
 */
#include "core/stores/shop_cart_items_store.h"

#include "protocol/client/client.h"

namespace zt {

ShopCartItemsStore::ShopCartItemsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                                       Options options)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneShopCartItem, std::nullopt,
                     options.delays)
    , m_client(client)
{}

QCoro::Task<> ShopCartItemsStore::fetch(qint64 cartId)
{
    const qint64 customerId = this->customerId();
    if (!hasScope())
        co_return;
    // Customer and cart are copied into the lambda, so it does not depend on this coroutine's
    // parameters or on a later change of customer.
    const OpenStream open = [this, customerId, cartId] {
        return m_client.corvaneShopCartItemPersister.findByParentId(customerId, cartId);
    };
    co_await streamInAndNotify(open,
                               QStringLiteral("ShopCartItemsStore.fetch(parentId: %1)").arg(cartId),
                               {.atOnce = true, .evenAfterClear = true});
}

QCoro::Task<std::optional<CorvaneShopCartItem>> ShopCartItemsStore::callFindById(qint64 customerId,
                                                                                 qint64 id)
{
    return m_client.corvaneShopCartItemPersister.findById(customerId, id);
}

QString ShopCartItemsStore::refetchText(const CorvaneEntityCreated &message) const
{
    // The two overloads differ only in the event they name, so the log shows which message led to
    // a refetch.
    return QStringLiteral("EB_EntityCreated for CorvaneShopCartItem with id: %1").arg(message.id);
}

QString ShopCartItemsStore::refetchText(const CorvaneEntityChanged &message) const
{
    return QStringLiteral("EB_EntityChanged for CorvaneShopCartItem with id: %1").arg(message.id);
}

} // namespace zt
