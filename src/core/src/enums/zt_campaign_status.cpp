/*
 * Derives the status of a campaign week from two flags on its folder and gives each status its
 * text, dashboard colour and matching foreground colour.
 */
#include "core/enums/zt_campaign_status.h"

#include "protocol/records/entity_records.h"

namespace zt {

namespace {

// fromRgba reads the alpha from the top byte: 0xDD is 221 of 255, about 87%, and 0xB3 below is
// 179, about 70%.
const QColor kBlack87 = QColor::fromRgba(0xDD000000);
const QColor kWhite70 = QColor::fromRgba(0xB3FFFFFF);

} // namespace

ZTCampaignStatus fromFolder(const CorvaneFolder &weekFolder)
{
    // Tested first, so a week that is both approved and published counts as approved.
    if (weekFolder.getBoolean(QStringLiteral("campaignWeekApproved")))
        return ZTCampaignStatus::approved;
    if (weekFolder.getBoolean(QStringLiteral("campaignWeekPublished")))
        return ZTCampaignStatus::published;
    return ZTCampaignStatus::edit;
}

QString translation(ZTCampaignStatus status, const SharedText &texts)
{
    switch (status) {
    case ZTCampaignStatus::edit:
        return texts.campaignStatusEdit();
    case ZTCampaignStatus::published:
        return texts.campaignStatusPublished();
    case ZTCampaignStatus::approved:
        return texts.campaignStatusApproved();
    }
    // Reached only by a value outside the enum.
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

} // namespace zt
