/*
 * Checks for four accounts whether the launcher of the test workbench appears. Each run signs one
 * account in, fetches its folders, and then compares two answers with the flag expected for the
 * account: the list ZTLaunchers shows and the rule asked directly.
 */
#include "../../file_system/tests/file_system_client_test.h"
#include "../../file_system/tests/file_system_world.h"

#include "core/test_workbench/zt_test_workbench_launchers.h"
#include "pkg_widgets/icons/zt_app_icons.h"

namespace zt {

// One account to sign in with; entry is the answer expected from both the rule and the launcher
// list.
struct WorkbenchAccount
{
    const char *email;
    const char *password;
    qint64 authId;
    bool entry;
};

class WorkbenchLaunchersTest : public FileSystemWorldTest,
                               public ::testing::WithParamInterface<WorkbenchAccount>
{
protected:
    // Says yes to any tag, so a launcher that isn't shown can't be missing because its tag was
    // unknown.
    const KnownTagsFactory m_everything{[](const QString &) { return true; }};
};

// Only the group "tester" gets the entry; the root user without debug groups passes the
// edition's rule too. The application asks the same rule when it is made.
TEST_P(WorkbenchLaunchersTest, TheEntryFollowsTheTesterRule)
{
    const WorkbenchAccount &account = GetParam();
    signInAs(QString::fromLatin1(account.email), QString::fromLatin1(account.password),
             account.authId);
    // Has to follow the sign-in and be finished before the rule is asked, because the rule is
    // given these folders.
    runTask(m_folders->fetch());
    ZTLaunchers launchers;
    launchers.add(ZTTestWorkbenchLaunchers::entry());
    const QList<ZTLauncherItem> shown = launchers.shown({.userInfo = m_model.get(),
                                                         .folders = m_folders.get(),
                                                         .configuration = &m_customerConfiguration,
                                                         .registry = &m_everything});
    EXPECT_EQ(
        ZTTestWorkbenchLaunchers::allowed(m_model.get(), m_folders.get(), &m_customerConfiguration),
        account.entry);
    // An assertion, since first() below may not be called on an empty list.
    ASSERT_EQ(shown.size(), account.entry ? 1 : 0);
    if (account.entry) {
        EXPECT_EQ(shown.first().info.componentTag, u"zt-test-app"_qs);
        EXPECT_EQ(shown.first().icon, ZTAppIcons::devices);
        EXPECT_EQ(shown.first().label(), u"Test application"_qs);
    }
    // Without a user model the answer is no, even for the accounts that pass above.
    EXPECT_FALSE(
        ZTTestWorkbenchLaunchers::allowed(nullptr, m_folders.get(), &m_customerConfiguration));
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, WorkbenchLaunchersTest,
    ::testing::Values(WorkbenchAccount{"teun@porvelt.example", "demo-teun-123", 3820, true},
                      WorkbenchAccount{"root@zelmo-tarrowin.example", "demo-root-101", 101, true},
                      WorkbenchAccount{"anna@porvelt.example", "demo-anna-102", 102, false},
                      WorkbenchAccount{"bas@porvelt.example", "demo-bas-103", 103, false}));

} // namespace zt
