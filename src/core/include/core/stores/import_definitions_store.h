#pragma once

#include "core/stores/zt_customer_records_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// The store of CorvaneImportDefinition records, the saved settings of a customer's spreadsheet
// and JSON imports. It loads every definition of the signed-in user's customer at sign-in and
// on each change of that customer; findByName searches the cache only.
class ImportDefinitionsStore final : public ZTCustomerRecordsStore<CorvaneImportDefinition>
{
public:
    ZT_DECLARE_LOGGER("ImportDefinitionsStore")

    ImportDefinitionsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                           RecordStoreDelays delays = {});

protected:
    ZTStream<CorvaneImportDefinition> openFind(qint64 customerId) override;
    QCoro::Task<std::optional<CorvaneImportDefinition>> callFindById(qint64 customerId,
                                                                     qint64 id) override;
    QString fetchDescription(qint64 customerId) const override;
    QString fetchByIdDescription(qint64 id, qint64 customerId) const override;

private:
    Client &m_client;
};

} // namespace zt
