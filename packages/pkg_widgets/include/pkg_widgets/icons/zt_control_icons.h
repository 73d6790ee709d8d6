#pragma once

#include "pkg_widgets/icons/zt_icons.h"

namespace zt::ZTControlIcons {

// The controls' icons: adding, removing, moving, paging, viewing, the states of a check.
#define ZT_ICON(name, number) inline constexpr ZTIcons name{number};
#include "pkg_widgets/icons/zt_control_icons.inc"
#undef ZT_ICON

} // namespace zt::ZTControlIcons
