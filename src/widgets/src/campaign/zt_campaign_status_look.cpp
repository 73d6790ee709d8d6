/*
 * Maps a campaign status to the icon, background and text colour it is drawn with. fromTheme
 * gathers the theme's colours once, and both colour functions read them through statusColors, so a
 * background and its text colour come from the same case. Each function adds its own fallback
 * where the theme leaves a colour out.
 */
#include "widgets/campaign/zt_campaign_status_look.h"

#include "core/models/zt_user_info_model.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/theme/theme_data.h"

namespace zt {

namespace {

// Text on a status colour when the theme gives none.
const QColor kCampaignBlack87 = QColor::fromRgba(0xDD000000);

} // namespace

ZTIcons icon(ZTCampaignStatus status, const ZTUserInfoModel &userInfo)
{
    switch (status) {
    case ZTCampaignStatus::edit:
        return ZTFileIcons::folder;
    case ZTCampaignStatus::published:
        // The last test is a double negative: an impersonating user gets folderCheck just as a
        // manager or administrator does, anyone else folderPen.
        return userInfo.isManager() || userInfo.isAdministrator() || !userInfo.isNotImpersonating()
                   ? ZTFileIcons::folderCheck
                   : ZTFileIcons::folderPen;
    case ZTCampaignStatus::approved:
        return ZTFileIcons::folderLock;
    }
    return ZTFileIcons::folder;
}

ZTCampaignColors ZTCampaignColors::fromTheme(const ThemeData &theme)
{
    ZTCampaignColors colors;
    if (const auto *campaign = theme.extension<ZTCampaignThemeExtension>())
        colors.campaign = *campaign;
    colors.primary = theme.primaryColor;
    return colors;
}

namespace {

struct StatusColors
{
    std::optional<QColor> background;
    std::optional<QColor> foreground;
};

StatusColors statusColors(ZTCampaignStatus status, const ZTCampaignColors &colors, bool selected)
{
    // Without the extension both colours stay empty: the background falls back to white, the text
    // to black at 87 % or, when selected, to the primary colour.
    if (!colors.campaign)
        return {};
    const ZTCampaignThemeExtension &c = *colors.campaign;
    // Selection outranks the status, so it has to be tested before the switch.
    if (selected)
        return {c.selectedBackground, c.onSelected};
    switch (status) {
    case ZTCampaignStatus::edit:
        return {c.editBackground, c.onEdit};
    case ZTCampaignStatus::published:
        return {c.publishedBackground, c.onPublished};
    case ZTCampaignStatus::approved:
        return {c.approvedBackground, c.onApproved};
    }
    return {};
}

} // namespace

QColor color(ZTCampaignStatus status, const ZTCampaignColors &colors, bool selected)
{
    return statusColors(status, colors, selected).background.value_or(QColor(Qt::white));
}

QColor onColor(ZTCampaignStatus status, const ZTCampaignColors &colors, bool selected)
{
    return statusColors(status, colors, selected)
        .foreground.value_or(selected ? colors.primary : kCampaignBlack87);
}

} // namespace zt
