#pragma once

#include "pkg_widgets/icons/zt_icons.h"

namespace zt::ZTLayoutIcons {

// The layout editor's icons: anchors, arrangement, imposition, shapes, text format.
#define ZT_ICON(name, number) inline constexpr ZTIcons name{number};
#include "pkg_widgets/icons/zt_layout_icons.inc"
#undef ZT_ICON

} // namespace zt::ZTLayoutIcons
