#include "dashboard_world.h"

#include "core/apps/tags/zt_desktop_tags.h"
#include "core/dashboard/zt_dashboard_payload.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt::dashboard_test {
namespace {

namespace Tags = ZTComponentTags;

JsonMap launchOf(const QString &payload)
{
    return JsonMap({{QStringLiteral("payload"), JsonValue(payload)}});
}

TEST(DashboardPayload, ReadsTheTilesOfItsLaunch)
{
    struct Case
    {
        const char *name;
        std::optional<JsonMap> parameters;
        bool present;
        QStringList tiles;
    };
    const JsonMap withoutPayload(
        {{QStringLiteral("componentTag"), JsonValue(QStringLiteral("x"))}});
    const QList<Case> cases = {
        {"no map", std::nullopt, false, {}},
        {"an empty map", JsonMap(), false, {}},
        {"no payload", withoutPayload, true, {}},
        {"no tiles", launchOf(QStringLiteral(R"({"widgets":[]})")), true, {}},
        {"bad JSON", launchOf(QStringLiteral(R"({"widgets":[)")), true, {}},
        {"not an object", launchOf(QStringLiteral(R"(["a"])")), true, {}},
        {"repeated and empty tags",
         launchOf(QStringLiteral(R"({"widgets":["b","a","","b","c"]})")),
         true,
         {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}},
    };
    for (const Case &c : cases) {
        const std::optional<ZTDashboardAppPayload> payload =
            ZTDashboardAppPayload::ofLaunch(c.parameters);
        EXPECT_EQ(payload.has_value(), c.present) << c.name;
        EXPECT_EQ(payload ? payload->tiles() : QStringList(), c.tiles) << c.name;
    }
}

TEST(DashboardPayload, WritesWhatItReads)
{
    ZTDashboardAppPayload payload;
    payload.setWidgets({Tags::dashboardUserCount, Tags::dashboardCustomerStorage});
    EXPECT_EQ(ZTDashboardAppPayload::fromJsonString(payload.toString()).widgets(),
              payload.widgets());
}

TEST(WeekMailPayload, IsUsableWithAKnownStatusAndBothFolders)
{
    struct Case
    {
        const char *text;
        std::optional<ZTCampaignStatus> status;
        bool usable;
    };
    const QList<Case> cases = {
        {R"({"campaignStatus":"published","weekFolderId":2866,"yearFolderId":2864})",
         ZTCampaignStatus::published, true},
        {R"({"campaignStatus":"done","weekFolderId":2866,"yearFolderId":2864})", std::nullopt,
         false},
        {R"({"campaignStatus":"edit","weekFolderId":"2866","yearFolderId":2864})",
         ZTCampaignStatus::edit, false},
        {R"({})", std::nullopt, false},
    };
    for (const Case &c : cases) {
        const std::optional<ZTWeekMailPayload> payload =
            ZTWeekMailPayload::ofLaunch(launchOf(QString::fromUtf8(c.text)));
        ASSERT_TRUE(payload) << c.text;
        EXPECT_EQ(payload->campaignStatus(), c.status) << c.text;
        EXPECT_EQ(payload->isUsable(), c.usable) << c.text;
    }
    EXPECT_FALSE(ZTWeekMailPayload::ofLaunch(std::nullopt));
}

class DashboardContentsTest : public DashboardWorldTest
{};

TEST_F(DashboardContentsTest, OffersEachRoleItsSet)
{
    using Set = ZTDashboardContents::Set;
    struct Case
    {
        DemoAccount account;
        QStringList campaign;
        QStringList status;
        bool shown;
        Set standIn;
    };
    const QStringList managing = {Tags::dashboardUserCount, Tags::dashboardCustomerStorage,
                                  Tags::dashboardCampaignManagerStatus};
    const QStringList managingStatus = {Tags::dashboardUserCount, Tags::dashboardCustomerStorage,
                                        Tags::dashboardAllUserCount};
    const QList<Case> cases = {
        {kRik, managing, managingStatus, true, Set::campaign},
        {kUma,
         {Tags::dashboardCampaignHeader, Tags::dashboardCampaignUploaderStatus},
         {Tags::dashboardCampaignStatus},
         false,
         Set::campaign},
        {kSem,
         {Tags::dashboardCampaignHeader, Tags::dashboardCampaignUserStatus},
         {Tags::dashboardCampaignStatus},
         true,
         Set::campaign},
        {kRoot, managing, managingStatus, true, Set::status},
    };
    for (const Case &c : cases) {
        ASSERT_NO_FATAL_FAILURE(signInAs(c.account, std::nullopt));
        EXPECT_EQ(ZTDashboardContents::of(m_user.get(), Set::campaign), c.campaign)
            << c.account.email;
        EXPECT_EQ(ZTDashboardContents::of(m_user.get(), Set::status), c.status) << c.account.email;
        EXPECT_EQ(ZTDashboardContents::shouldRender(m_user.get()), c.shown) << c.account.email;
        EXPECT_EQ(ZTDashboardContents::standInSet(m_user.get()), c.standIn) << c.account.email;
    }
    EXPECT_TRUE(ZTDashboardContents::of(nullptr, Set::campaign).isEmpty());
}

} // namespace
} // namespace zt::dashboard_test
