// The user groups list in the program's own composition over the loopback server with the demo
// tenant: root, acting for Porvelt, opens the tab, edits one group in its editor and saves; the
// list follows the server's push.
#include "program_test.h"

#include "application/applications/admin/zt_list_app_drawer_panel.h"
#include "application/applications/admin/zt_list_apps.h"
#include "application/login/zt_login_dialog.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "application/startup/zt_program.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/user_groups_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "test_server/served_fixtures.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/lists/zt_record_list.h"
#include "zt_run_task.h"
#include "zt_scoped_env.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_list_apps_program {

using namespace std::chrono_literals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kManagerGroup = 202;

class ListAppsProgram : public ProgramTest
{};

TEST_F(ListAppsProgram, RootEditsAGroupOfPorveltAndTheListShowsThePushedChange)
{
    ZTRecordEditorSlideout::waits().delay = 0ms;
    signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101"));
    auto *groups = scope().maybeOf<UserGroupsStore>();
    ASSERT_TRUE(groups);
    ASSERT_TRUE(actFor(kPorvelt));
    launch(QStringLiteral("user-groups-1"), ZTComponentTags::userGroupsApp);
    ZTListApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTUserGroupsApp>();
            return app && app->state().settingsLoaded() && app->list() &&
                   app->list()->filteredIds().contains(kManagerGroup);
        },
        kLimitMs));
    EXPECT_EQ(app->caption(app)(), u"Gebruikersgroepen"); // root reads Dutch

    app->list()->selectionUpdate(kManagerGroup, true);
    ASSERT_TRUE(waitUntil([&] {
        return app->state().selectedRecordIds() == QList<qint64>{kManagerGroup} &&
               app->drawer().entries().contains(ZTListAppEntry::edit);
    }));
    app->drawer().run(ZTListAppEntry::edit);
    ZTUserGroupRecordEditorSlideout *editor = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            editor = shown<ZTUserGroupRecordEditorSlideout>();
            return editor && editor->saveButton() && !editor->isBusy() &&
                   !editor->saveButton()->isDisabledButton();
        },
        kLimitMs));
    QPointer<ZTUserGroupRecordEditorSlideout> guarded(editor);
    editor->session()->setValue(QStringLiteral("description"), QStringLiteral("Bedrijfsleiders"));
    editor->onSaveClick();
    ASSERT_TRUE(waitUntil([&] { return !guarded; }, kLimitMs)) << "a clean save closes it";
    ASSERT_TRUE(waitUntil(
        [&] {
            const RecordPtr<CorvaneUserGroup> group = groups->findById(kManagerGroup);
            return group && group->getField(QStringLiteral("description")) ==
                                FieldValue(QStringLiteral("Bedrijfsleiders"));
        },
        kLimitMs));
    EXPECT_TRUE(app->list()->filteredIds().contains(kManagerGroup));
    ASSERT_TRUE(waitUntil([&] { return !m_served->locks.unlocked().isEmpty(); }, kLimitMs))
        << "the editor released the lock it took over";
}

} // namespace test_list_apps_program
} // namespace zt
