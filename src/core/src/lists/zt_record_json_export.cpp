/*
 * Turns records into JSON objects for an export and makes the text and name of its file.
 * exportedRecord() goes through a record key by key: two id lists become lists of names, metadata
 * loses unwanted keys, and other values are copied deeply. selectedOrAll() narrows down the
 * records, and text() joins finished objects into one JSON list.
 */
#include "core/lists/zt_record_json_export.h"

#include "pkg_core/date_time_extension.h"
#include "pkg_core/string_extension.h"
#include "protocol/generic/i_database_object.h"

namespace zt {

namespace zt_record_json_export {

const QString kMetadata = QStringLiteral("metadata");
const QString kDefinitionIds = QStringLiteral("metadataDefinitionIds");
const QString kGroupIds = QStringLiteral("userGroupIds");

// The names of the known integer ids of the list, in its order.
JsonValue namesOfIds(const JsonValue &ids, const QHash<qint64, QString> &names)
{
    // Input that is no list gives an empty list. Ids that are not integers or have no known name
    // are left out, so positions in the result need not match those in ids.
    JsonValue out = JsonValue::newList();
    if (const JsonList *list = ids.listIf()) {
        for (const JsonValue &id : *list) {
            if (!id.isInt())
                continue;
            const auto found = names.constFind(id.toInt());
            if (found != names.cend())
                out.listIf()->push_back(JsonValue(*found));
        }
    }
    return out;
}

// Drops the keys from the top level of each map entry; the same key deeper inside a value stays.
// Entries that are not maps are copied whole.
JsonValue cleanedMetadata(const JsonValue &metadata, const QStringList &removedKeys)
{
    JsonValue out = JsonValue::newList();
    if (const JsonList *list = metadata.listIf()) {
        for (const JsonValue &entry : *list) {
            const JsonMap *map = entry.mapIf();
            if (!map) {
                out.listIf()->push_back(entry.deepCopy());
                continue;
            }
            JsonMapPtr kept = JsonMap::create();
            for (const auto &[key, value] : *map) {
                if (!removedKeys.contains(key))
                    kept->append(key, value.deepCopy());
            }
            out.listIf()->push_back(JsonValue(kept));
        }
    }
    return out;
}

} // namespace zt_record_json_export

JsonMapPtr ZTRecordJsonExport::exportedRecord(const JsonMap &record, const QString &className,
                                              const ZTRecordExportNames &names,
                                              const QStringList &removedKeys,
                                              const QStringList &removedMetadataKeys)
{
    using namespace zt_record_json_export;
    JsonMapPtr out = JsonMap::create();
    for (const auto &[key, value] : record) {
        if (removedKeys.contains(key))
            continue;
        if (key == kDefinitionIds)
            out->append(key, namesOfIds(value, names.definitions));
        else if (key == kGroupIds)
            out->append(key, namesOfIds(value, names.userGroups));
        else if (key == kMetadata)
            out->append(key, cleanedMetadata(value, removedMetadataKeys));
        else
            out->append(key, value.deepCopy());
    }
    // Set after the copying, so that className wins over an "@class" the record itself carries.
    out->set(QStringLiteral("@class"), JsonValue(className));
    // These three keys are present in each exported object, empty if need be. A list named in
    // removedKeys therefore comes back here as an empty list instead of vanishing.
    for (const QString &list : {kMetadata, kDefinitionIds, kGroupIds}) {
        if (!out->contains(list))
            out->append(list, JsonValue::newList());
    }
    return out;
}

QList<std::shared_ptr<const IDatabaseObject>>
ZTRecordJsonExport::selectedOrAll(const QList<std::shared_ptr<const IDatabaseObject>> &records,
                                  const QList<qint64> &selectedIds)
{
    // An empty selection means every record, not none.
    if (selectedIds.isEmpty())
        return records;
    QList<std::shared_ptr<const IDatabaseObject>> chosen;
    for (const auto &record : records) {
        // The result follows the order of records, not that of selectedIds. A record without an id
        // is looked up as 0, and null records are skipped. Selected ids with no matching record
        // are ignored, so the result can be empty.
        if (record && selectedIds.contains(record->id.value_or(0)))
            chosen.append(record);
    }
    return chosen;
}

QByteArray ZTRecordJsonExport::text(const QList<JsonMapPtr> &objects)
{
    JsonValue list = JsonValue::newList();
    for (const JsonMapPtr &object : objects)
        list.listIf()->push_back(JsonValue(object));
    return writeJson(list, 2);
}

QString ZTRecordJsonExport::fileName(const QString &customerName, const QString &kind,
                                     const ZTDateTime &stamp)
{
    // One part of a file name; leading dots would hide the export from the user.
    QString customer = StringExtension::toSafeFilename(customerName);
    // A name made only of dots ends up empty here, and the file name then starts with the
    // underscore.
    while (customer.startsWith(u'.'))
        customer.remove(0, 1);
    return customer + u'_' + kind + u'_' +
           DateTimeExtension::toPathSuitableString(stamp.toLocal()) + QStringLiteral(".json");
}

} // namespace zt
