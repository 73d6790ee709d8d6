#pragma once

#include "l10n/corvane_text.h"
#include "pkg_core/enum_names.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/theme/theme_extensions.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace zt {

class CorvaneFolder;
struct ThemeData;
class ZTUserInfoModel;

// The status of a campaign week folder; also read by name from a campaign value's
// "campaignStatus".
enum class ZTCampaignStatus { edit, published, approved };

template <>
struct EnumNames<ZTCampaignStatus>
{
    static constexpr const char *type = "ZTCampaignStatus";
    static constexpr std::array<const char *, 3> members{"edit", "published", "approved"};
};

// approved when the week folder's "campaignWeekApproved" is true, else published when
// "campaignWeekPublished" is true, else edit.
ZTCampaignStatus fromFolder(const CorvaneFolder &weekFolder);

// The status's text for the user.
QString translation(ZTCampaignStatus status, const CorvaneText &texts = CorvaneText::current());
// The dashboard tile's colour and the colour of text on it.
QColor dashboard(ZTCampaignStatus status);
QColor onDashboard(ZTCampaignStatus status);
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
