// The dashboard in the program's own composition over the loopback server with the demo
// tenant: rik opens the drawer's first entry, Dashboard, and its user tile follows sem into the
// chat room.
#include "application/applications/dashboard/zt_dashboard_app.h"
#include "application/applications/dashboard/zt_dashboard_tiles.h"
#include "application/scaffold/zt_default_scaffold.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "core/dashboard/zt_dashboard_tiles.h"
#include "core/models/zt_user_info_model.h"
#include "demo_program_fixture.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_dashboard_program {

constexpr qint64 kRq = 5;
constexpr qint64 kSem = 2852;

using DashboardProgram = zt::testing::DemoProgramTest;

TEST_F(DashboardProgram, RiksUserTileFollowsSemIntoTheChatRoom)
{
    signIn(QStringLiteral("rik@rq.example"), QStringLiteral("demo-rik-111"));
    ZTDefaultScaffold *scaffold = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            scaffold = shown<ZTDefaultScaffold>();
            return scaffold && !scaffold->drawerEntryTags().isEmpty();
        },
        kLimitMs));
    EXPECT_EQ(scaffold->drawerEntryTags().first(), ZTComponentTags::dashboardApp);
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::dashboardApp;
    info.payload = ZTDashboardContents::standInPayload(scope().maybeOf<ZTUserInfoModel>());
    scaffold->doStartApplication(info);

    // The program speaks Dutch until the user picks another language.
    ZTDashboardUserCount *tile = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            tile = shown<ZTDashboardUserCount>();
            return tile && tile->card()->firstLine() == u"5 Gebruikers"_qs;
        },
        kLimitMs));
    // rik himself is in the room: the footer's listener keeps him there.
    ASSERT_TRUE(
        waitUntil([&] { return tile->card()->secondLine() == u"1 Ingelogd"_qs; }, kLimitMs));
    EXPECT_TRUE(shown<ZTDashboardCustomerStorage>());

    // The tile asks again on its own every 15 s.
    m_served->side.enter(kRq, kSem, u"Sem Centrum"_qs);
    ASSERT_TRUE(
        waitUntil([&] { return tile->card()->secondLine() == u"2 Ingelogd"_qs; }, kLimitMs));
}

} // namespace test_dashboard_program
} // namespace zt
