#include "core/stores/import_definitions_store.h"

#include "protocol/client/client.h"

namespace zt {

ImportDefinitionsStore::ImportDefinitionsStore(Client &client, ZTEventBus &bus,
                                               IStoreUserInfo &userInfo, RecordStoreDelays delays)
    : ZTCustomerRecordsStore(logger(), bus, userInfo, EntityClass::CorvaneImportDefinition,
                             std::nullopt, delays)
    , m_client(client)
{}

ZTStream<CorvaneImportDefinition> ImportDefinitionsStore::openFind(qint64 customerId)
{
    return m_client.corvaneImportDefinitionPersister.find(customerId);
}

QCoro::Task<std::optional<CorvaneImportDefinition>>
ImportDefinitionsStore::callFindById(qint64 customerId, qint64 id)
{
    return m_client.corvaneImportDefinitionPersister.findById(customerId, id);
}

QString ImportDefinitionsStore::fetchDescription(qint64 customerId) const
{
    return QStringLiteral("fetching import definitions for customer %1").arg(customerId);
}

QString ImportDefinitionsStore::fetchByIdDescription(qint64 id, qint64 customerId) const
{
    return QStringLiteral("fetching import definition with id %1 for customer %2")
        .arg(id)
        .arg(customerId);
}

} // namespace zt
