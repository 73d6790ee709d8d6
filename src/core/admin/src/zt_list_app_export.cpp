#include "core/admin/zt_list_app_export.h"

#include "core/admin/zt_customers_export.h"
#include "core/admin/zt_metadata_definitions_export.h"
#include "pkg_core/date_time_extension.h"
#include "protocol/generic/i_database_object.h"

namespace zt {

namespace zt_list_app_export {

// A missing member is appended, a null one replaced in its place; any other value stays.
JsonValue *memberOrEmpty(JsonMap &map, const QString &key, JsonValue (*empty)())
{
    if (JsonValue *value = map.find(key)) {
        if (value->isNull())
            *value = empty();
        return value;
    }
    map.append(key, empty());
    return map.find(key);
}

// An import definition's settings as the importer reads them back: an object with a list of
// fields whose ids and customer would otherwise point into the exporting customer's records.
void normaliseImportSettings(JsonMap &object)
{
    JsonMap *settings = memberOrEmpty(object, QStringLiteral("value"), JsonValue::newMap)->mapIf();
    if (!settings)
        return;
    JsonList *fields =
        memberOrEmpty(*settings, QStringLiteral("fields"), JsonValue::newList)->listIf();
    if (!fields)
        return;
    for (const JsonValue &field : *fields) {
        if (JsonMap *map = field.mapIf()) {
            map->set(QStringLiteral("id"), JsonValue(qint64(0)));
            map->set(QStringLiteral("customerId"), JsonValue(qint64(0)));
        }
    }
}

} // namespace zt_list_app_export

JsonMapPtr ZTListAppExport::exportedRecord(const ZTListAppProfile &profile, const JsonMap &record,
                                           const Names &names, const ZTDefinitionLinkPaths *paths)
{
    JsonMapPtr object = ZTRecordJsonExport::exportedRecord(record, profile.className, names,
                                                           profile.exportRemovedKeys,
                                                           profile.exportRemovedMetadataKeys);
    if (profile.kind == ZTListAppKind::importDefinitions)
        zt_list_app_export::normaliseImportSettings(*object);
    if (profile.exportFetchesCustomerDefinitions) {
        ZTCustomersExport::namesOnce(*object);
        // A customer's groups are written as the ids they are.
        const JsonValue *groups = record.find(QStringLiteral("userGroupIds"));
        if (groups && groups->listIf())
            object->set(QStringLiteral("userGroupIds"), groups->deepCopy());
    }
    if (paths)
        ZTMetadataDefinitionsExport::replaceDefaults(*object, *paths);
    return object;
}

QByteArray ZTListAppExport::text(const ZTListAppProfile &profile,
                                 const QList<std::shared_ptr<const IDatabaseObject>> &records,
                                 const Names &names, const ZTDefinitionLinkPaths *paths)
{
    QList<JsonMapPtr> objects;
    objects.reserve(records.size());
    for (const std::shared_ptr<const IDatabaseObject> &record : records) {
        if (record)
            objects.append(exportedRecord(profile, *record->toMap(), names, paths));
    }
    return ZTRecordJsonExport::text(objects);
}

QString ZTListAppExport::fileName(const ZTListAppProfile &profile, const QString &customerName,
                                  const ZTDateTime &stamp)
{
    if (!profile.exportFixedName.isEmpty()) // "Customers_<stamp>.json": no customer's name
        return profile.exportFixedName + u'_' +
               DateTimeExtension::toPathSuitableString(stamp.toLocal()) + QStringLiteral(".json");
    return ZTRecordJsonExport::fileName(customerName, profile.exportKind, stamp);
}

} // namespace zt
