/*
 * Fetches the metadata definitions of many customers and builds one table from definition id to
 * name; it also drops repeated names from an exported record. One stream per customer runs beside
 * the others and fills its own list, and the table is made after the last stream has ended. A
 * single failed stream voids the whole table.
 */
#include "core/admin/zt_customers_export.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace zt {

namespace zt_customers_export {

// Opens the customer's stream at once; each definition goes into `into`, which outlives it.
QCoro::Task<CallResult<void>> definitionsOf(Client &client, qint64 customerId,
                                            QList<CorvaneMetadataDefinition> *into)
{
    return ZTClientCallMixin::doClientStream(
        [&client, customerId] {
            return client.corvaneMetadataDefinitionPersister.find(customerId);
        },
        QStringLiteral("Fetch the metadata definitions of customer %1 for the export")
            .arg(customerId),
        [into](const CorvaneMetadataDefinition &definition) { into->append(definition); });
}

} // namespace zt_customers_export

QCoro::Task<std::optional<QHash<qint64, QString>>>
ZTCustomersExport::definitionNames(QPointer<Client> client, QPointer<ZTEventBus> bus,
                                   QList<qint64> customerIds)
{
    if (!client)
        co_return std::nullopt;
    // Sized before the first stream opens: each stream writes into its own list.
    std::vector<QList<CorvaneMetadataDefinition>> fetched(size_t(customerIds.size()));
    std::vector<QCoro::Task<CallResult<void>>> calls;
    calls.reserve(fetched.size());
    for (qsizetype i = 0; i < customerIds.size(); ++i)
        calls.push_back(
            zt_customers_export::definitionsOf(*client, customerIds[i], &fetched[size_t(i)]));
    std::optional<CallFailure> failure;
    // Every call is awaited even after a failure, because the streams write into `fetched` and
    // leaving early would destroy the lists under them. Of several failures the first in customer
    // order is the one reported.
    for (QCoro::Task<CallResult<void>> &call : calls) {
        const CallResult<void> result = co_await call;
        if (result.isFailed() && !failure)
            failure = *result.failure();
    }
    if (failure) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *failure);
        co_return std::nullopt;
    }
    QHash<qint64, QString> names;
    // Lists are merged in customer order: when an id occurs twice the later name wins, and
    // definitions without an id share key 0.
    for (const QList<CorvaneMetadataDefinition> &definitions : fetched) {
        for (const CorvaneMetadataDefinition &definition : definitions)
            names.insert(definition.id.value_or(0), definition.name);
    }
    co_return names;
}

void ZTCustomersExport::namesOnce(JsonMap &object)
{
    const JsonValue *value = object.find(QStringLiteral("metadataDefinitionIds"));
    JsonList *names = value ? value->listIf() : nullptr;
    if (!names)
        return;
    QSet<QString> seen;
    // The first of equal names stays and the order is kept: A, B, A becomes A, B. `seen` is
    // captured by reference because remove_if may copy its predicate.
    const auto repeated =
        std::remove_if(names->begin(), names->end(), [&seen](const JsonValue &name) {
            const QString text = name.toString();
            if (seen.contains(text))
                return true;
            seen.insert(text);
            return false;
        });
    names->erase(repeated, names->end());
}

} // namespace zt
