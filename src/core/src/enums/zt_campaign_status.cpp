#include "core/enums/zt_campaign_status.h"

#include "core/models/zt_user_info_model.h"
#include "pkg_widgets/theme/theme_data.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace {

const QColor kBlack87 = QColor::fromRgba(0xDD000000);
const QColor kWhite70 = QColor::fromRgba(0xB3FFFFFF);

} // namespace

ZTCampaignStatus fromFolder(const CorvaneFolder &weekFolder)
{
    if (weekFolder.getBoolean(QStringLiteral("campaignWeekApproved")))
        return ZTCampaignStatus::approved;
    if (weekFolder.getBoolean(QStringLiteral("campaignWeekPublished")))
        return ZTCampaignStatus::published;
    return ZTCampaignStatus::edit;
}

QString translation(ZTCampaignStatus status, const CorvaneText &texts)
{
    switch (status) {
    case ZTCampaignStatus::edit:
        return texts.campaignStatusEdit();
    case ZTCampaignStatus::published:
        return texts.campaignStatusPublished();
    case ZTCampaignStatus::approved:
        return texts.campaignStatusApproved();
    }
    return {};
}

QColor dashboard(ZTCampaignStatus status)
{
    switch (status) {
    case ZTCampaignStatus::edit:
        return QColor::fromRgba(0xFFFFC107);
    case ZTCampaignStatus::published:
        return QColor::fromRgba(0xFF198754);
    case ZTCampaignStatus::approved:
        return QColor::fromRgba(0xFFDCDCDC);
    }
    return {};
}

QColor onDashboard(ZTCampaignStatus status)
{
    return status == ZTCampaignStatus::published ? kWhite70 : kBlack87;
}

ZTIcons icon(ZTCampaignStatus status, const ZTUserInfoModel &userInfo)
{
    switch (status) {
    case ZTCampaignStatus::edit:
        return ZTIcons::folder;
    case ZTCampaignStatus::published:
        return userInfo.isManager() || userInfo.isAdministrator() || !userInfo.isNotImpersonating()
                   ? ZTIcons::folderCheck
                   : ZTIcons::folderPen;
    case ZTCampaignStatus::approved:
        return ZTIcons::folderLock;
    }
    return ZTIcons::folder;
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
    if (!colors.campaign)
        return {};
    const ZTCampaignThemeExtension &c = *colors.campaign;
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
        .foreground.value_or(selected ? colors.primary : kBlack87);
}

} // namespace zt
