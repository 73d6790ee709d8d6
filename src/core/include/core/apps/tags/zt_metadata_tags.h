#pragma once

#include <QString>

namespace zt::ZTComponentTags {

// The tags of the metadata controls (editor, form and viewer), one constant each, declared with
// their types in the metadata type table.
#define ZT_METADATA_TAG(constant, tag) inline const QString constant = QStringLiteral(tag);
#define ZT_METADATA_TYPE(...)
#define ZT_SYSTEM_TYPE(...)
#include "core/metadata/zt_metadata_types.inc"
#undef ZT_METADATA_TAG
#undef ZT_METADATA_TYPE
#undef ZT_SYSTEM_TYPE

} // namespace zt::ZTComponentTags
