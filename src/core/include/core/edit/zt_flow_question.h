#pragma once

#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QString>

namespace zt {

// A yes/no question a flow asks; the screen shows it (trash or restart icon, 640 wide).
struct ZTFlowQuestion
{
    QString title;
    QString question;
    ZTIcons icon = ZTFileIcons::trash;
    bool warning = false; // the icon in red
};

} // namespace zt
