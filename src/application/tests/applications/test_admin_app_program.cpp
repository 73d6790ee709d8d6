// The admin tools in the program's own composition over the loopback server with the demo
// tenant: root opens the tab, runs "Update scripts" to ready (the buttons greyed until then),
// and lists the future calls.
#include "demo_program_fixture.h"

#include "application/applications/admin/zt_admin_app.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

namespace zt {
namespace test_admin_app_program {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Both helpers build on the base fixture: shown() looks for a visible widget under the program's
// window, and waitUntil polls a condition for at most kLimitMs. The test then runs its steps in
// order against one tab, since each check depends on the log and the button states that the step
// before it left behind.
class AdminAppProgram : public testing::DemoProgramTest
{
protected:
    // Presses the button and answers its question yes.
    void pressAndConfirm(ZTPurposeButton *button)
    {
        QTest::mouseClick(button->ink(), Qt::LeftButton);
        ZTYesNoDialog *question = nullptr;
        // The lookup runs again at each poll and stores its result, so question is the dialog that
        // ended the wait. A failure here returns from this helper alone, not from the test that
        // called it.
        ASSERT_TRUE(
            waitUntil([&] { return (question = shown<ZTYesNoDialog>()) != nullptr; }, kLimitMs));
        QTest::mouseClick(question->yesButton()->ink(), Qt::LeftButton);
    }

    QStringList shownLines(const ZTAdminApp &app) const
    {
        QStringList lines;
        for (const ZTLogInfo &line : app.logViewer()->shownLines())
            lines.append(line.message());
        return lines;
    }
};

TEST_F(AdminAppProgram, RootRunsUpdateScriptsToReadyAndListsTheFutureCalls)
{
    // A short gap serves while the tab opens; it is raised later, before the run whose greyed
    // buttons must be seen.
    m_served->adminTools.talkbackGap = 20ms;
    signIn(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s);
    ZTApplicationInfo info;
    info.componentId = u"admin-tools-1"_s;
    info.componentTag = ZTComponentTags::adminApp;
    (new ZTApplicationLauncherService(info, info.componentId, m_program->bus()))->doLaunch();
    ZTAdminApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTAdminApp>();
            // Twelve lines mean the opening log is complete. The count drops to 3 after the
            // scripts have run, so earlier lines do not stay on show.
            return app && shownLines(*app).size() == 12;
        },
        kLimitMs));
    // Becomes null if the tab is destroyed during a wait; the conditions below test it before they
    // touch app.
    QPointer<ZTAdminApp> guarded(app);
    EXPECT_EQ(app->caption(app)(), u"Admin tools"_s);
    ASSERT_EQ(app->buttons().size(), 5);
    for (ZTPurposeButton *button : app->buttons())
        EXPECT_FALSE(button->isDisabledButton());

    m_served->adminTools.talkbackGap = 300ms; // long enough to see the buttons greyed
    pressAndConfirm(app->buttons()[2]);
    // The greyed state must be seen first. The buttons start out enabled, so the next wait alone
    // would pass before the run had begun.
    ASSERT_TRUE(
        waitUntil([&] { return guarded && app->buttons()[0]->isDisabledButton(); }, kLimitMs));
    for (ZTPurposeButton *button : app->buttons())
        EXPECT_TRUE(button->isDisabledButton());
    ASSERT_TRUE(
        waitUntil([&] { return guarded && !app->buttons()[0]->isDisabledButton(); }, kLimitMs));
    const QList<RecordedRequest> calls =
        m_server.calls(u"corvaneAdmin"_s, u"activateScriptExecutables"_s);
    ASSERT_EQ(calls.size(), 1);
    const QString address = calls[0].argument(u"talkbackAddress").toString();
    // A UUID with hyphens has 36 characters: 32 hex digits and 4 hyphens.
    EXPECT_EQ(address.size(), 36) << "a fresh UUID of its own";
    ASSERT_TRUE(waitUntil([&] { return shownLines(*app).size() == 3; }, kLimitMs));
    const QList<ZTLogInfo> lines = app->logViewer()->shownLines();
    EXPECT_TRUE(lines[0].message().startsWith(u"[PROCESS]"_s));
    EXPECT_TRUE(lines[0].bold());
    EXPECT_FALSE(lines[1].bold());
    EXPECT_TRUE(lines[2].bold());

    // This button asks no question, so a plain click is enough.
    QTest::mouseClick(app->buttons()[0]->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shownLines(*app).size() == 5; }, kLimitMs));
    EXPECT_TRUE(
        shownLines(*app)[0].startsWith(u"sendCampaignMails, Porvelt, 2027-01-04 06:30:00"_s));

    // Start maintenance: the server's push turns the button to Stop maintenance.
    ASSERT_FALSE(app->maintenanceButton()->isOn());
    pressAndConfirm(app->maintenanceButton());
    ASSERT_TRUE(waitUntil([&] { return guarded && app->maintenanceButton()->isOn(); }, kLimitMs));
    // The button shows the client's view; this checks that the server's own switch changed too.
    EXPECT_TRUE(m_served->bootstrap.switches.maintenance);
}

} // namespace test_admin_app_program
} // namespace zt
