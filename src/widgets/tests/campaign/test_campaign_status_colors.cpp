/*
 * Checks the background and text colours of a campaign status, which color and onColor take from a
 * ZTCampaignColors: an optional campaign extension plus the theme's primary colour. The first two
 * tests build that value by hand, once with a full extension and then with a missing or partly
 * unset one. The last test has fromTheme fill it from a ThemeData before and after the extension
 * is appended.
 */
#include "widgets/campaign/zt_campaign_status_look.h"

#include "pkg_core/enum_names.h"
#include "pkg_widgets/theme/theme_data.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Gives the eight colours the distinct values 1 to 8, so a mix-up of two fields shows in the
// failing value.
ZTCampaignThemeExtension campaignExtension()
{
    ZTCampaignThemeExtension c;
    c.selectedBackground = QColor::fromRgba(0xFF000001);
    c.onSelected = QColor::fromRgba(0xFF000002);
    c.editBackground = QColor::fromRgba(0xFF000003);
    c.onEdit = QColor::fromRgba(0xFF000004);
    c.publishedBackground = QColor::fromRgba(0xFF000005);
    c.onPublished = QColor::fromRgba(0xFF000006);
    c.approvedBackground = QColor::fromRgba(0xFF000007);
    c.onApproved = QColor::fromRgba(0xFF000008);
    return c;
}

TEST(CampaignStatus, ColoursComeFromTheThemesCampaignExtension)
{
    const ZTCampaignColors colors{campaignExtension(), QColor::fromRgba(0xFF0000AA)};
    struct Row
    {
        ZTCampaignStatus status;
        QRgb background, foreground;
    };
    const Row rows[] = {
        {ZTCampaignStatus::edit, 0xFF000003, 0xFF000004},
        {ZTCampaignStatus::published, 0xFF000005, 0xFF000006},
        {ZTCampaignStatus::approved, 0xFF000007, 0xFF000008},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(enumName(row.status).toStdString());
        EXPECT_EQ(color(row.status, colors).rgba(), row.background);
        EXPECT_EQ(onColor(row.status, colors).rgba(), row.foreground);
        // Selected, the status does not matter.
        EXPECT_EQ(color(row.status, colors, true).rgba(), 0xFF000001u);
        EXPECT_EQ(onColor(row.status, colors, true).rgba(), 0xFF000002u);
    }
}

TEST(CampaignStatus, ColoursWithoutExtensionOrWithUnsetColours)
{
    const QColor primary = QColor::fromRgba(0xFF0000AA);
    ZTCampaignThemeExtension partial = campaignExtension();
    partial.publishedBackground.reset();
    partial.onPublished.reset();
    partial.selectedBackground.reset();
    partial.onSelected.reset();
    for (const ZTCampaignColors &colors :
         {ZTCampaignColors{std::nullopt, primary}, ZTCampaignColors{partial, primary}}) {
        SCOPED_TRACE(colors.campaign ? "unset colours" : "no extension");
        EXPECT_EQ(color(ZTCampaignStatus::published, colors).rgba(), 0xFFFFFFFFu);
        EXPECT_EQ(onColor(ZTCampaignStatus::published, colors).rgba(), 0xDD000000u);
        // The edit colours are still set in partial, yet a selected edit item is expected white,
        // not 0xFF000003: an unset selected colour does not fall back to the status's own.
        EXPECT_EQ(color(ZTCampaignStatus::edit, colors, true).rgba(), 0xFFFFFFFFu);
        EXPECT_EQ(onColor(ZTCampaignStatus::edit, colors, true), primary);
    }
}

TEST(CampaignStatus, ColoursFilledFromTheTheme)
{
    ThemeData theme = ThemeData::standardLight();
    theme.primaryColor = QColor::fromRgba(0xFF123456);
    // Emptied first so that the lookup finds no campaign extension, whatever standardLight brings
    // along.
    theme.extensions.clear();
    const ZTCampaignColors without = ZTCampaignColors::fromTheme(theme);
    EXPECT_FALSE(without.campaign.has_value());
    EXPECT_EQ(without.primary, theme.primaryColor);

    theme.extensions.append(ZTThemeExtension(campaignExtension()));
    const ZTCampaignColors with = ZTCampaignColors::fromTheme(theme);
    // An assert, since the next line dereferences the optional.
    ASSERT_TRUE(with.campaign.has_value());
    EXPECT_EQ(*with.campaign, campaignExtension());
}

} // namespace
} // namespace zt
