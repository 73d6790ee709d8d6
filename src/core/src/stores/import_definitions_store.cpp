/*
 * Streams a customer's import definitions into the refetching base store and supplies the call and
 * log text with which that base reads a single one.
 */
#include "core/stores/import_definitions_store.h"

#include "protocol/client/client.h"

namespace zt {

ImportDefinitionsStore::ImportDefinitionsStore(Client &client, ZTEventBus &bus,
                                               IStoreUserInfo &userInfo, RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, userInfo, EntityClass::CorvaneImportDefinition, std::nullopt,
                     delays)
    , m_client(client)
{}

QCoro::Task<> ImportDefinitionsStore::fetch()
{
    const qint64 customerId = effectiveCustomerId();
    // Without a scope nothing is asked and the store stays as it is.
    if (!hasScope())
        co_return;
    // The customer id is copied into the lambda, so the stream and its log text name the same
    // customer even if the effective one changes meanwhile.
    const OpenStream open = [this, customerId] {
        return m_client.corvaneImportDefinitionPersister.find(customerId);
    };
    co_await streamInAndNotify(
        open, QStringLiteral("fetching import definitions for customer %1").arg(customerId),
        {.evenAfterClear = true});
}

QCoro::Task<std::optional<CorvaneImportDefinition>>
ImportDefinitionsStore::callFindById(qint64 customerId, qint64 id)
{
    return m_client.corvaneImportDefinitionPersister.findById(customerId, id);
}

QString ImportDefinitionsStore::findByIdText(qint64 id, qint64 customerId) const
{
    return QStringLiteral("fetching import definition with id %1 for customer %2")
        .arg(id)
        .arg(customerId);
}

} // namespace zt
