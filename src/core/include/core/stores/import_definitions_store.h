#pragma once

#include "core/stores/zt_customer_records_store.h"
#include "protocol/client/endpoint_groups.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// The store of CorvaneImportDefinition records, the saved settings of a customer's spreadsheet
// and JSON imports. It loads every definition of the signed-in user's customer at sign-in and
// on each change of that customer; findByName searches the cache only.
class ImportDefinitionsStore final
    : public ZTCustomerRecordsStore<CorvaneImportDefinition,
                                    EndpointCorvaneImportDefinitionPersister>
{
public:
    ZT_DECLARE_LOGGER("ImportDefinitionsStore")

    ImportDefinitionsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                           RecordStoreDelays delays = {});
};

} // namespace zt
