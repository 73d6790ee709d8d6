#include "core/admin/zt_metadata_definitions_export.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/lists/zt_record_ids.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace zt_metadata_definitions_export {

const QStringList &fileLinkTypes()
{
    static const QStringList types{QStringLiteral("FileLink"), QStringLiteral("DnaLink"),
                                   QStringLiteral("PdflibBlocksTemplateLink")};
    return types;
}

// An absent default is 0, a plain integer itself, anything else none.
std::optional<qint64> defaultId(const CorvaneMetadataDefinition &definition)
{
    const JsonValue value = definition.settings.getField(u"defaultValue");
    if (value.isNull() || (value.isString() && value.toString().isEmpty()))
        return 0;
    return ZTRecordIds::plainInteger(value);
}

void replaceIn(JsonMap &object, QStringView mapKey, QStringView valueKey,
               const QHash<qint64, QString> &paths)
{
    const JsonValue *holder = object.find(mapKey);
    JsonMap *map = holder ? holder->mapIf() : nullptr;
    JsonValue *value = map ? map->find(valueKey) : nullptr;
    if (!value)
        return;
    const std::optional<qint64> id = ZTRecordIds::plainInteger(*value);
    if (!id || *id < 1)
        return;
    const auto found = paths.constFind(*id);
    *value = found == paths.cend() || found->isNull() ? JsonValue() : JsonValue(*found);
}

} // namespace zt_metadata_definitions_export

bool ZTMetadataDefinitionsExport::isFileLink(const QString &inputType)
{
    return zt_metadata_definitions_export::fileLinkTypes().contains(inputType);
}

ZTMetadataDefinitionsExport::Requests
ZTMetadataDefinitionsExport::requests(const IMetadataDefinitionLookup &definitions)
{
    using namespace zt_metadata_definitions_export;
    Requests requests;
    QList<std::pair<QString, bool>> kinds;
    for (const QString &type : fileLinkTypes())
        kinds.append({type, false});
    kinds.append({QStringLiteral("FolderLink"), true});
    for (const auto &[type, folder] : kinds) {
        for (const RecordPtr<CorvaneMetadataDefinition> &definition :
             definitions.findAllByInputType(type)) {
            if (!definition || !definition->active)
                continue;
            const std::optional<qint64> id = defaultId(*definition);
            if (!id) {
                requests.paths.clear();
                requests.notAnId = definition->name;
                return requests;
            }
            if (*id >= 1)
                requests.paths.append({folder, *id});
        }
    }
    return requests;
}

QCoro::Task<std::optional<ZTDefinitionLinkPaths>>
ZTMetadataDefinitionsExport::fetch(QPointer<Client> client, QPointer<ZTEventBus> bus,
                                   qint64 customerId, QList<PathRequest> requests)
{
    ZTDefinitionLinkPaths paths;
    for (const PathRequest &request : requests) {
        if (!client)
            co_return std::nullopt;
        Client *c = client.data();
        const CallResult<QString> path = co_await ZTClientCallMixin::doClientCall(
            [c, customerId, request] {
                return request.folder
                           ? c->corvaneFolderPersister.getPathFragment(customerId, request.id)
                           : c->corvaneFilePersister.getPathFragment(customerId, request.id);
            },
            QStringLiteral("getPathFragment(%1 %2)")
                .arg(request.folder ? QStringLiteral("folder") : QStringLiteral("file"))
                .arg(request.id));
        if (path.isFailed()) {
            if (bus)
                ZTErrorHandlingMixin::doReportErrorResult(*bus, *path.failure());
            co_return std::nullopt;
        }
        (request.folder ? paths.folders : paths.files).insert(request.id, path.valueOr(QString()));
    }
    co_return paths;
}

void ZTMetadataDefinitionsExport::replaceDefaults(JsonMap &object,
                                                  const ZTDefinitionLinkPaths &paths)
{
    const QString inputType = object.value(u"inputType").toString();
    const QHash<qint64, QString> *map = isFileLink(inputType)        ? &paths.files
                                        : inputType == u"FolderLink" ? &paths.folders
                                                                     : nullptr;
    if (!map)
        return;
    zt_metadata_definitions_export::replaceIn(object, u"settings", u"defaultValue", *map);
    zt_metadata_definitions_export::replaceIn(object, u"inputValidation", u"default", *map);
}

} // namespace zt
