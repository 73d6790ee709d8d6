#include "core/admin/zt_list_app_export.h"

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
                                           const Names &names)
{
    JsonMapPtr object = ZTRecordJsonExport::exportedRecord(record, profile.className, names,
                                                           profile.exportRemovedKeys,
                                                           profile.exportRemovedMetadataKeys);
    if (profile.kind == ZTListAppKind::importDefinitions)
        zt_list_app_export::normaliseImportSettings(*object);
    return object;
}

QByteArray ZTListAppExport::text(const ZTListAppProfile &profile,
                                 const QList<std::shared_ptr<const IDatabaseObject>> &records,
                                 const Names &names)
{
    QList<JsonMapPtr> objects;
    objects.reserve(records.size());
    for (const std::shared_ptr<const IDatabaseObject> &record : records) {
        if (record)
            objects.append(exportedRecord(profile, *record->toMap(), names));
    }
    return ZTRecordJsonExport::text(objects);
}

QString ZTListAppExport::fileName(const ZTListAppProfile &profile, const QString &customerName,
                                  const ZTDateTime &stamp)
{
    return ZTRecordJsonExport::fileName(customerName, profile.exportKind, stamp);
}

} // namespace zt
