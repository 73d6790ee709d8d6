#include "core/admin/zt_users_export.h"

#include "core/admin/zt_list_app_export.h"
#include "core/admin/zt_users_rules.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/results/results.h"

namespace zt {

JsonMapPtr ZTUsersJsonExport::exportedRecord(const JsonMap &record,
                                             const ZTRecordExportNames &names)
{
    // The profile drops a "password" key; its metadata entry goes here, on the fresh copy.
    JsonMapPtr object =
        ZTListAppExport::exportedRecord(ZTListAppProfile::of(ZTListAppKind::users), record, names);
    const JsonValue *metadataValue = object->find(u"metadata");
    if (JsonList *metadata = metadataValue ? metadataValue->listIf() : nullptr) {
        std::erase_if(*metadata, [](const JsonValue &entry) {
            const JsonMap *map = entry.mapIf();
            return map && ZTUsersRecords::isSecret(map->value(u"key").toString());
        });
    }
    return object;
}

QCoro::Task<std::variant<QByteArray, ZTJsonExportStep>>
ZTUsersJsonExport::text(QList<std::shared_ptr<const IDatabaseObject>> users,
                        ZTRecordExportNames names, const IMetadataDefinitionLookup *definitions,
                        ZTJsonExportStacks stacks)
{
    QList<JsonMapPtr> objects;
    objects.reserve(users.size());
    for (const std::shared_ptr<const IDatabaseObject> &user : std::as_const(users)) {
        if (user)
            objects.append(exportedRecord(*user->toMap(), names));
    }
    users.clear();
    QHash<QString, QString> inputTypes = ZTJsonExport::inputTypesOf(objects, definitions);
    if (!inputTypes.isEmpty()) {
        if (!stacks.getFolderStack || !stacks.getFileStack)
            co_return ZTJsonExportStep::folderStack;
        if (const std::optional<ZTJsonExportStep> failed = co_await ZTJsonExport::rewriteLinks(
                objects, std::move(inputTypes), std::move(stacks)))
            co_return *failed;
    }
    co_return ZTRecordJsonExport::text(objects);
}

} // namespace zt
