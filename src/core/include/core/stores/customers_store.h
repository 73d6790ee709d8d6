#pragma once

#include "core/stores/users_store.h"

namespace zt {

// Every CorvaneCustomer the server lists for the signed-in user, plus the customers fetched
// one by one. It serves no single customer and has no user-info model (the model is given
// this store): the full list is loaded at sign-in, and pushes are taken whatever customer
// they name.
class CustomersStore final : public ZTRefetchStore<CorvaneCustomer>
{
public:
    ZT_DECLARE_LOGGER("CustomersStore")
    using FetchByIdOptions = StoreFetchByIdOptions;

    CustomersStore(Client &client, ZTEventBus &bus, RecordStoreDelays delays = {});

    QCoro::Task<std::optional<RecordPtr<CorvaneCustomer>>> fetchById(std::optional<qint64> id,
                                                                     FetchByIdOptions options = {});

protected:
    void onSignedIn() override;
    void onUserIsImpersonating(const UserIsImpersonatingEvent &event) override;
    void onEntityCreated(const CorvaneEntityCreated &message) override;
    void onEntityChanged(const CorvaneEntityChanged &message) override;
    void onEntityDeleted(const CorvaneEntityDeleted &message) override;
    bool findIdsByParent() const override { return false; }

private:
    QCoro::Task<void> loadAll();
    QCoro::Task<void> refetch(qint64 id, QString description);

    Client &m_client;
};

} // namespace zt
