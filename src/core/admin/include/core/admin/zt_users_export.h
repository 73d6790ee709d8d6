#pragma once

#include "core/file_system/zt_json_export.h"
#include "core/lists/zt_record_json_export.h"
#include "pkg_core/json_value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <variant>

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;

// The users' JSON export: the list template's objects (bookkeeping keys and "loginAt" left out,
// definition and group ids as names) without any "password", as a column or a metadata entry,
// and with the link values of its entries as paths, asked one call at a time in user and entry
// order. A value the server cannot resolve stays as it was.
class ZTUsersJsonExport final
{
public:
    // One user's object before its links are resolved.
    static JsonMapPtr exportedRecord(const JsonMap &record, const ZTRecordExportNames &names);

    // The text of the users (null records skipped), or the step whose server call failed.
    // The records and the definitions are read before the first call.
    static QCoro::Task<std::variant<QByteArray, ZTJsonExportStep>>
    text(QList<std::shared_ptr<const IDatabaseObject>> users, ZTRecordExportNames names,
         const IMetadataDefinitionLookup *definitions, ZTJsonExportStacks stacks);
};

} // namespace zt
