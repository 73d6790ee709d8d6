#pragma once

#include "l10n/shared_text.h"
#include "pkg_core/shared_enums.h"
#include "pkg_server_utils/json_blob.h"

#include <QString>

namespace zt {

class IDatabaseObject;

// The label of a list layout. NotImplementedException "Unhandled label for ViewType enum"
// for form and orderLine, which are never offered as list layouts.
QString label(ViewType viewType, const SharedText &texts = SharedText::current());

// The view type of that name, as a list application's stored "viewtype" setting holds it;
// ArgumentException for any other name.
ViewType safeViewTypeFromName(const QString &name);

namespace FilesWithPreview {
// The content viewer of a file extension ("pdf" for ".PDF"): one leading "." is cut and the
// rest lower-cased; the empty text for an extension without a viewer.
QString getMappedType(const QString &extension);
} // namespace FilesWithPreview

namespace ZTFileTypesHelper {
// True only for a file record whose file type (the empty text when absent) is a known one.
bool hasValidFileType(const IDatabaseObject &record);
} // namespace ZTFileTypesHelper

// A campaign brand-list value brought to its five columns: "names" padded with empty texts,
// "actives" with false, and each of the "items" list's "values" with 0. Longer lists and keys
// that hold something other than a list are kept as they are. The value given is never
// changed (it may be a stored record's own blob); the repaired copy is returned.
JsonBlob repairBrandListData(const JsonBlob &value);

} // namespace zt
