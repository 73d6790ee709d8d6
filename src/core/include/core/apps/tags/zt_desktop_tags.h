#pragma once

#include <QString>

namespace zt::ZTComponentTags {

// The tags of the desktop's parts, the dashboard tiles and the customer editions' parts, one
// constant each.
#define ZT_COMPONENT_TAG(constant, tag, kind) inline const QString constant = QStringLiteral(tag);
#include "core/apps/tags/zt_desktop_tags.inc"
#undef ZT_COMPONENT_TAG

} // namespace zt::ZTComponentTags
