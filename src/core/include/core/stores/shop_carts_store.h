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
    void onEntityCreated(const CorvaneEntityCreated &message) override;
    void onEntityChanged(const CorvaneEntityChanged &message) override;
    void onCleared() override;

private:
    template <class M>
    bool concerns(const M &message) const;
    bool isOwn(const CorvaneShopCart &cart) const;
    QCoro::Task<void> refetch(qint64 customerId, qint64 id, QString event);

    Client &m_client;
    qint64 m_userId = 0;
};

} // namespace zt
