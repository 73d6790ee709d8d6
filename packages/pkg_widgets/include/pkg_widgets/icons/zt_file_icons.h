#pragma once

#include "pkg_widgets/icons/zt_icons.h"

namespace zt::ZTFileIcons {

// The icons of files and folders and of what is done with them.
#define ZT_ICON(name, number) inline constexpr ZTIcons name{number};
#include "pkg_widgets/icons/zt_file_icons.inc"
#undef ZT_ICON

} // namespace zt::ZTFileIcons
