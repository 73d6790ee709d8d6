#pragma once

#include "core/stores/zt_refetch_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// Every CorvaneCustomer the server lists for the signed-in user, plus the customers fetched
// one by one. It serves no single customer and has no user-info model (the model is given
// this store): the full list is loaded at sign-in, and pushes are taken whatever customer
// they name.
class CustomersStore final : public ZTRefetchStore<CorvaneCustomer>
{
public:
    ZT_DECLARE_LOGGER("CustomersStore")

    CustomersStore(Client &client, ZTEventBus &bus, RecordStoreDelays delays = {});

    // Asks by the id alone.
    QCoro::Task<RecordPtr<CorvaneCustomer>> fetchById(std::optional<qint64> id,
                                                      FetchByIdOptions options = {})
    {
        return doFetchById(id, options);
    }

protected:
    void onSignedIn() override;
    void onUserIsImpersonating(const UserIsImpersonatingEvent &event) override;
    QCoro::Task<std::optional<CorvaneCustomer>> callFindById(qint64 customerId, qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    bool hasScope() const override { return true; }
    bool accepts(const CorvaneCustomer &) const override { return true; }
    bool concerns(const CorvaneEntityCreated &message) const override;
    bool concerns(const CorvaneEntityChanged &message) const override;
    bool concerns(const CorvaneEntityDeleted &message) const override;
    void onConcerningCreated(const CorvaneEntityCreated &message) override;
    QString refetchText(const CorvaneEntityCreated &message) const override;
    QString refetchText(const CorvaneEntityChanged &message) const override;
    bool findIdsByParent() const override { return false; }

private:
    QCoro::Task<void> loadAll();

    Client &m_client;
};

} // namespace zt
