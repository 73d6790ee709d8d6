#pragma once

#include "pkg_widgets/icons/zt_icons.h"

namespace zt::ZTAppIcons {

// The icons of applications, people, sessions and the program's settings.
#define ZT_ICON(name, number) inline constexpr ZTIcons name{number};
#include "pkg_widgets/icons/zt_app_icons.inc"
#undef ZT_ICON

} // namespace zt::ZTAppIcons
