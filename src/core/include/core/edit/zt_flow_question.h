#pragma once

#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zt {

// A yes/no question a flow asks; the screen shows it (trash or restart icon, 640 wide).
struct ZTFlowQuestion
{
    QString title;
    QString question;
    ZTIcons icon = ZTFileIcons::trash;
    bool warning = false;     // the icon in red
    QString details = {};     // the line below the question; none when empty
    QString warningLine = {}; // the red line below that; none when empty
    // The icon's colour (ARGB), over `warning`; the dialog's own when none.
    std::optional<std::uint32_t> iconColor = std::nullopt;
};

} // namespace zt
