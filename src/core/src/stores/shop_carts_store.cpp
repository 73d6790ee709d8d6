#include "core/stores/shop_carts_store.h"

#include "protocol/client/client.h"

namespace zt {

ShopCartsStore::ShopCartsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                               RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneShopCart, std::nullopt, delays)
    , m_client(client)
{}

void ShopCartsStore::onUserInfoModel()
{
    if (!userInfo().isSignedIn())
        return;
    const qint64 customerId = userInfo().customerId().value_or(0);
    const qint64 userId = userInfo().userId().value_or(0);
    if (customerId == this->customerId() && userId == m_userId)
        return;
    setCustomerId(customerId);
    m_userId = userId;
}

void ShopCartsStore::onCleared()
{
    m_userId = 0;
    ZTRefetchStore::onCleared();
}

bool ShopCartsStore::isOwn(const CorvaneShopCart &cart) const
{
    return m_userId != 0 && cart.userId == std::optional<qint64>(m_userId) &&
           cart.customerId == customerId();
}

QCoro::Task<void> ShopCartsStore::fetch()
{
    const qint64 customerId = this->customerId();
    const qint64 userId = m_userId;
    if (customerId == 0 || userId == 0)
        co_return;
    QPointer<ShopCartsStore> self(this);
    const OpenStream open = [this, customerId, userId] {
        return m_client.corvaneShopCartPersister.findByCustomerAndUserId(customerId, userId);
    };
    const Accept own = [this](const CorvaneShopCart &cart) { return isOwn(cart); };
    const bool current =
        co_await streamIn(open,
                          QStringLiteral("Fetching shop carts for customerId: %1, userId: %2")
                              .arg(customerId)
                              .arg(userId),
                          own);
    if (self && current)
        notifyListeners();
}

template <class M>
bool ShopCartsStore::concerns(const M &message) const
{
    return message.className == className() && customerId() != 0 && m_userId != 0 &&
           message.customerId == customerId();
}

QCoro::Task<void> ShopCartsStore::refetch(qint64 customerId, qint64 id, QString event)
{
    const FindOne ask = [this, customerId, id] {
        return m_client.corvaneShopCartPersister.findById(customerId, id);
    };
    // The push does not name the user: the answer tells whether the cart is this user's.
    const Accept own = [this](const CorvaneShopCart &cart) { return isOwn(cart); };
    co_await askAndStore(ask,
                         QStringLiteral("Fetching shop cart by id: %1 for customerId: %2 after ")
                                 .arg(id)
                                 .arg(customerId) +
                             event,
                         {}, own);
}

void ShopCartsStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.customerId, message.id, QStringLiteral("create event"));
}

void ShopCartsStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    if (!concerns(message))
        return;
    traceMessage(message);
    refetch(message.customerId, message.id, QStringLiteral("change event"));
}

} // namespace zt
