#pragma once

#include "core/stores/zt_refetch_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// The CorvaneShopCart records (orders) of the signed-in user: the carts fetch loads, and the
// user's carts the server reports as created or changed. A cart of another user or customer
// is left out.
class ShopCartsStore final : public ZTRefetchStore<CorvaneShopCart>
{
public:
    ZT_DECLARE_LOGGER("ShopCartsStore")

    ShopCartsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                   RecordStoreDelays delays = {});

    // Streams the user's carts in silently, then notifies at once. Nothing before the store
    // knows its customer and user.
    QCoro::Task<void> fetch();

    qint64 userId() const { return m_userId; }

protected:
    void onUserInfoModel() override;
    void onCleared() override;
    QCoro::Task<std::optional<CorvaneShopCart>> callFindById(qint64 customerId, qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    bool hasScope() const override { return customerId() != 0 && m_userId != 0; }
    // The pushes name no user: the answer tells whether a cart is this user's.
    bool accepts(const CorvaneShopCart &cart) const override;

private:
    Client &m_client;
    qint64 m_userId = 0;
};

} // namespace zt
