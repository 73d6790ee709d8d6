#pragma once

#include "core/admin/zt_list_app_profile.h"
#include "core/lists/zt_record_json_export.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace zt {

class IDatabaseObject;
struct ZTDefinitionLinkPaths;

// The JSON export of a list application: each record's map made readable (bookkeeping keys of
// the profile removed, "@class" after the record's keys, the missing lists after it, metadata
// entries cleaned, definition and group ids as names), the array indented by two spaces.
class ZTListAppExport final
{
public:
    using Names = ZTRecordExportNames;

    // The import definitions' object also gets a "value" object (after the lists when the
    // record lacks one) holding a "fields" list, each field map with "id" 0 and "customerId" 0.
    // The customers' definition names are written once each and their group ids stay ids;
    // with paths, a link
    // definition's defaults become the paths of the records they name.
    static JsonMapPtr exportedRecord(const ZTListAppProfile &profile, const JsonMap &record,
                                     const Names &names,
                                     const ZTDefinitionLinkPaths *paths = nullptr);
    // The records' objects in their order (null records skipped), the record maps being fresh
    // copies, never the records' own.
    static QByteArray text(const ZTListAppProfile &profile,
                           const QList<std::shared_ptr<const IDatabaseObject>> &records,
                           const Names &names, const ZTDefinitionLinkPaths *paths = nullptr);
    // "<customer>_<kind>_<stamp>.json", the customer name one visible file-name part;
    // "<fixed name>_<stamp>.json" where the profile names no customer.
    static QString fileName(const ZTListAppProfile &profile, const QString &customerName,
                            const ZTDateTime &stamp);
};

} // namespace zt
