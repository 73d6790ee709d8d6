/*
 * Keeps the shop carts of one user within one customer. The user info event supplies both ids,
 * fetch streams in the carts for that pair, and accepts tests a cart against the same pair.
 * Clearing the base store resets the customer id and, through onCleared, the user id as well.
 */
#include "core/stores/shop_carts_store.h"

#include "protocol/client/client.h"

namespace zt {

ShopCartsStore::ShopCartsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                               RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneShopCart, std::nullopt, delays)
    , m_client(client)
{}

// While signed out, both ids stay as they are; while signed in, a missing id becomes 0.
void ShopCartsStore::onUserInfoModel()
{
    if (!userInfo().isSignedIn())
        return;
    setCustomerId(userInfo().customerId().value_or(0));
    m_userId = userInfo().userId().value_or(0);
}

void ShopCartsStore::onCleared()
{
    m_userId = 0;
}

bool ShopCartsStore::accepts(const CorvaneShopCart &cart) const
{
    // Compared as optionals, so an empty user id does not match even an m_userId of 0.
    return cart.userId == std::optional<qint64>(m_userId) && cart.customerId == customerId();
}

QCoro::Task<void> ShopCartsStore::fetch()
{
    // Copied before the coroutine can suspend, so the request and its text name the same pair even
    // if the members change meanwhile.
    const qint64 customerId = this->customerId();
    const qint64 userId = m_userId;
    if (!hasScope())
        co_return;
    const OpenStream open = [this, customerId, userId] {
        return m_client.corvaneShopCartPersister.findByCustomerAndUserId(customerId, userId);
    };
    co_await streamInAndNotify(open,
                               QStringLiteral("Fetching shop carts for customerId: %1, userId: %2")
                                   .arg(customerId)
                                   .arg(userId),
                               {.atOnce = true});
}

QCoro::Task<std::optional<CorvaneShopCart>> ShopCartsStore::callFindById(qint64 customerId,
                                                                         qint64 id)
{
    return m_client.corvaneShopCartPersister.findById(customerId, id);
}

QString ShopCartsStore::findByIdText(qint64 id, qint64 customerId) const
{
    return QStringLiteral("Fetching shop cart by id: %1 for customerId: %2")
        .arg(id)
        .arg(customerId);
}

} // namespace zt
