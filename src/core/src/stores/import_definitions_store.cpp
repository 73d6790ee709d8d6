#include "core/stores/import_definitions_store.h"

#include "protocol/client/client.h"

namespace zt {

ImportDefinitionsStore::ImportDefinitionsStore(Client &client, ZTEventBus &bus,
                                               IStoreUserInfo &userInfo, RecordStoreDelays delays)
    : ZTCustomerRecordsStore(
          logger(), client.corvaneImportDefinitionPersister,
          {.fetch = QStringLiteral("fetching import definitions for customer %1"),
           .fetchById = QStringLiteral("fetching import definition with id %1 for customer %2")},
          bus, userInfo, std::nullopt, delays)
{}

} // namespace zt
