#pragma once

#include "core/enums/zt_campaign_status.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/theme/theme_extensions.h"

#include <QColor>

#include <optional>

namespace zt {

struct ThemeData;
class ZTUserInfoModel;

// How a campaign status looks on screen: its folder icon and its theme colours.

// The folder icon of the status. A published week shows as checkable to those who may approve
// it (a manager, an administrator, or a user working for another customer), else as editable.
ZTIcons icon(ZTCampaignStatus status, const ZTUserInfoModel &userInfo);

// The campaign colours a theme gives: its campaign extension when it has one, and its primary
// colour. Plain, so that whoever holds the current theme fills it.
struct ZTCampaignColors
{
    std::optional<ZTCampaignThemeExtension> campaign;
    QColor primary;

    static ZTCampaignColors fromTheme(const ThemeData &theme);
};

// The background of an item of that status, or of a selected item whatever its status; white
// when the theme has no such colour.
QColor color(ZTCampaignStatus status, const ZTCampaignColors &colors, bool selected = false);
// The foreground on that background; black at 87 % when the theme has no such colour, the
// theme's primary colour for a selected item.
QColor onColor(ZTCampaignStatus status, const ZTCampaignColors &colors, bool selected = false);

} // namespace zt
