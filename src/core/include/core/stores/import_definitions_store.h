#pragma once

#include "core/stores/zt_refetch_store.h"
#include "pkg_core/zt_detach.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// The store of CorvaneImportDefinition records, the saved settings of a customer's spreadsheet
// and JSON imports. It loads every definition of the signed-in user's customer at sign-in and
// on each change of that customer; findByName searches the cache only. Every answer is kept
// and lists ignore parents.
class ImportDefinitionsStore final : public ZTRefetchStore<CorvaneImportDefinition>
{
public:
    ZT_DECLARE_LOGGER("ImportDefinitionsStore")

    ImportDefinitionsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                           RecordStoreDelays delays = {});

    // Streams every definition of the customer, stored silently, then one debounced
    // notification; a failed or outdated stream keeps what arrived and still notifies.
    QCoro::Task<> fetch();
    // Any id is asked for, 0 included.
    QCoro::Task<RecordPtr<CorvaneImportDefinition>> fetchById(qint64 id,
                                                              FetchByIdOptions options = {})
    {
        return doFetchAnyId(id, options);
    }
    RecordPtr<CorvaneImportDefinition> findByName(const QString &name) const
    {
        return findFirstByName(name);
    }

protected:
    void onNewCustomer() override { detach(fetch(), "fetching the import definitions"); }
    QCoro::Task<std::optional<CorvaneImportDefinition>> callFindById(qint64 customerId,
                                                                     qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    bool accepts(const CorvaneImportDefinition &) const override { return true; }
    bool findIdsByParent() const override { return false; }

private:
    Client &m_client;
};

} // namespace zt
