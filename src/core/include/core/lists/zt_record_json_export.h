#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zt {

class IDatabaseObject;

// The names a JSON export writes for ids: metadata definitions and user groups.
struct ZTRecordExportNames
{
    QHash<qint64, QString> definitions;
    QHash<qint64, QString> userGroups;
};

// What the JSON exports of the Files application and of the lists share: a record's map made
// readable, the array's text and the file's name.
class ZTRecordJsonExport final
{
public:
    // The record's keys in their order less removedKeys, then "@class"; "metadata",
    // "metadataDefinitionIds" and "userGroupIds" behind it when the map lacks them (a null one
    // becomes an empty list in its place); metadata entries less removedMetadataKeys;
    // definition and group ids replaced by their names, ids that are no integer or name
    // nothing dropped. Values are deep copies: the record's map is never changed.
    static JsonMapPtr exportedRecord(const JsonMap &record, const QString &className,
                                     const ZTRecordExportNames &names,
                                     const QStringList &removedKeys,
                                     const QStringList &removedMetadataKeys);

    // The records an export holds: only the selected ones when records are selected (in the
    // records' order), else all.
    static QList<std::shared_ptr<const IDatabaseObject>>
    selectedOrAll(const QList<std::shared_ptr<const IDatabaseObject>> &records,
                  const QList<qint64> &selectedIds);

    // The objects as a JSON array indented by two spaces.
    static QByteArray text(const QList<JsonMapPtr> &objects);

    // "<customer>_<kind>_<stamp>.json", the stamp the local time in path form; the customer
    // name cleaned to one visible file-name part.
    static QString fileName(const QString &customerName, const QString &kind,
                            const ZTDateTime &stamp);
};

} // namespace zt
