// The administration lists in the program's own composition over the loopback server with the
// demo tenant: root, acting for Porvelt, edits one group in its editor and saves, and the list
// follows the server's push; anna adds a user from a template and deletes two users; the
// metrics cards follow the server's metrics pushes.
#include "demo_program_fixture.h"

#include "application/applications/admin/dialogs/zt_user_from_template_dialog.h"
#include "application/applications/admin/zt_list_app_drawer_panel.h"
#include "application/applications/admin/zt_list_apps.h"
#include "application/applications/admin/zt_metrics_apps.h"
#include "application/applications/admin/zt_users_app.h"
#include "application/dialogs/zt_deleting_dialogs.h"
#include "application/login/zt_login_dialog.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/stores/customers_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_sys_info_widgets/animated_graph.h"
#include "test_server/metrics_samples.h"
#include "test_server/served_fixtures.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/lists/zt_record_list.h"
#include "zt_run_task.h"

namespace zt {
namespace test_list_apps_program {

using namespace std::chrono_literals;

// Used both as the tenant root acts for and as the setting in which group 202 must show up.
constexpr qint64 kPorvelt = 2;
constexpr qint64 kManagerGroup = 202;

using ListAppsProgram = zt::testing::DemoProgramTest;

TEST_F(ListAppsProgram, RootEditsAGroupOfPorveltAndTheListShowsThePushedChange)
{
    // Reached through the class and set before an editor is opened, so the edit further down runs
    // with a delay of zero.
    ZTRecordEditorSlideout::waits().delay = 0ms;
    signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101"));
    auto *groups = scope().maybeOf<UserGroupsStore>();
    ASSERT_TRUE(groups);
    // The switch comes before the launch, so the tab opens with Porvelt as the tenant acted for.
    ASSERT_TRUE(actFor(kPorvelt));
    launch(QStringLiteral("user-groups-1"), ZTComponentTags::userGroupsApp);
    ZTListApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up again on each poll, as the tab may not be there yet. The tests run left to
            // right: the pointer first, then the settings, the list, and last the row that the
            // selection below needs.
            app = shown<ZTUserGroupsApp>();
            return app && app->state().settingsLoaded() && app->list() &&
                   app->list()->filteredIds().contains(kManagerGroup);
        },
        kLimitMs));
    EXPECT_EQ(app->caption(app)(), u"Gebruikersgroepen"); // root reads Dutch

    // The selection is made in the list widget. The wait that follows proves it reached the state
    // as exactly this one id, and that the drawer now offers edit, before that entry is run.
    app->list()->selectionUpdate(kManagerGroup, true);
    ASSERT_TRUE(waitUntil([&] {
        return app->state().selectedRecordIds() == QList<qint64>{kManagerGroup} &&
               app->drawer().entries().contains(ZTListAppEntry::edit);
    }));
    app->drawer().run(ZTListAppEntry::edit);
    ZTUserGroupRecordEditorSlideout *editor = nullptr;
    // Running the entry does not hand back an editor, so it is polled for. A busy editor or a
    // disabled save button counts as not ready.
    ASSERT_TRUE(waitUntil(
        [&] {
            editor = shown<ZTUserGroupRecordEditorSlideout>();
            return editor && editor->saveButton() && !editor->isBusy() &&
                   !editor->saveButton()->isDisabledButton();
        },
        kLimitMs));
    // A QPointer turns null when its widget is destroyed, while the plain pointer would dangle.
    // The close is therefore read from this one, and the editor is not touched again after the
    // save.
    QPointer<ZTUserGroupRecordEditorSlideout> guarded(editor);
    editor->session()->setValue(QStringLiteral("description"), QStringLiteral("Bedrijfsleiders"));
    editor->onSaveClick();
    ASSERT_TRUE(waitUntil([&] { return !guarded; }, kLimitMs)) << "a clean save closes it";
    // The value is read from the program's store and not from the editor's session. The record is
    // fetched anew in each round, so a replaced record is seen too.
    ASSERT_TRUE(waitUntil(
        [&] {
            const RecordPtr<CorvaneUserGroup> group = groups->findById(kManagerGroup);
            return group && group->getField(QStringLiteral("description")) ==
                                FieldValue(QStringLiteral("Bedrijfsleiders"));
        },
        kLimitMs));
    EXPECT_TRUE(app->list()->filteredIds().contains(kManagerGroup));
    // The unlock may reach the server after the slideout has gone, so it is waited for instead of
    // checked once.
    ASSERT_TRUE(waitUntil([&] { return !m_served->locks.unlocked().isEmpty(); }, kLimitMs))
        << "the editor released the lock it took over";
}

// Root opens Queue metrics: the server's rounds of samples reach the cards over the real
// sockets and the push router, titled as the queues, the figures moving from round to round.
TEST_F(ListAppsProgram, RootWatchesTheQueueMetricsThatTheServerPushes)
{
    signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101"));
    ZTApplicationInfo info;
    info.componentId = QStringLiteral("queue-metrics-1");
    info.componentTag = ZTComponentTags::metricsQueueApp;
    (new ZTApplicationLauncherService(info, info.componentId, m_program->bus()))->doLaunch();
    ZTMetricsQueueApp *app = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (app = shown<ZTMetricsQueueApp>()) != nullptr; }, kLimitMs));
    EXPECT_EQ(app->caption(app)(), u"Queue metrics");

    // The samples start only once the tab is shown, so the tab is already there for the first
    // round.
    MetricsSamples samples(m_served->side);
    samples.start(20ms);
    // Reads the cards at each call, so the wait below sees cards that are added later.
    const auto titles = [&] {
        QStringList shown;
        for (const ZTMetricsCard *card : app->cards())
            shown.append(card->titleText());
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] { return titles().size() == 3; }, kLimitMs))
        << titles().join(u',').toStdString();
    EXPECT_EQ(titles(), (QStringList{u"Mail"_qs, u"Penrova"_qs, u"Render"_qs}));
    ZTMetricsCard *mail = app->cards().first();
    // The rounds count what was sent and the graph's values what arrived. Both must reach five
    // before the figures are compared.
    ASSERT_TRUE(waitUntil(
        [&] { return mail->graph()->options().values.size() >= 5 && samples.rounds() >= 5; },
        kLimitMs));
    samples.stop();
    // A set keeps one entry per distinct value: 4, 4, 4, 4, 4 gives size 1 and fails, 4, 4, 5, 4,
    // 4 gives size 2 and passes. An empty graph would pass with size 0, which the wait for five
    // values rules out.
    EXPECT_NE(QSet<double>(mail->graph()->options().values.cbegin(),
                           mail->graph()->options().values.cend())
                  .size(),
              1)
        << "the queue's length moves";
    EXPECT_TRUE(mail->subtitleText().startsWith(u"Laatste update: ")) << "root reads Dutch";
}

// anna adds a user from the template "*Winkel": the editor opens on a record with an empty name
// and the template's groups, she names and saves it, and the list shows it; then she deletes
// two users, answering yes, through the progress dialog, and their locks go back.
TEST_F(ListAppsProgram, AnnaAddsAUserFromATemplateAndDeletesTwoUsers)
{
    // Set here as well, so this test does not depend on the group test having run before it.
    ZTRecordEditorSlideout::waits().delay = 0ms;
    signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    auto *users = scope().maybeOf<UsersStore>();
    ASSERT_TRUE(users);
    ZTApplicationInfo info;
    info.componentId = QStringLiteral("users-1");
    info.componentTag = ZTComponentTags::usersApp;
    (new ZTApplicationLauncherService(info, info.componentId, m_program->bus()))->doLaunch();
    ZTUsersApp *app = nullptr;
    // User 1821 in the list is the sign that the users have been loaded.
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTUsersApp>();
            return app && app->state().settingsLoaded() && app->list() &&
                   app->list()->filteredIds().contains(1821);
        },
        kLimitMs));

    // Add leads to the template dialog first; the editor comes after that dialog is closed.
    app->users().run(ZTUsersAppExtension::Entry::add);
    ZTUserFromTemplateDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = shown<ZTUserFromTemplateDialog>()); }, kLimitMs));
    EXPECT_EQ(dialog->templateNames(), (QStringList{u"*"_qs, u"*Winkel"_qs}));
    // The choice has to be made before the close, since the editor that follows is filled from it.
    dialog->select(QStringLiteral("*Winkel"));
    dialog->close();
    ZTUserRecordEditorSlideout *editor = nullptr;
    // The save button is not required to be enabled yet, unlike in the group test: the name is
    // still empty. That wait comes after the name and email are set.
    ASSERT_TRUE(waitUntil(
        [&] {
            editor = shown<ZTUserRecordEditorSlideout>();
            return editor && editor->saveButton() && !editor->isBusy();
        },
        kLimitMs));
    EXPECT_EQ(editor->record().name, QString());
    // The order counts, 204 before 203, and an optional without a value would fail as well.
    EXPECT_EQ(editor->record().userGroupIds, std::optional(QList<qint64>{204, 203}));
    QPointer<ZTUserRecordEditorSlideout> guarded(editor);
    editor->session()->setValue(QStringLiteral("name"), QStringLiteral("Wim Winkelier"));
    editor->session()->setValue(QStringLiteral("email"), QStringLiteral("wim@porvelt.example"));
    ASSERT_TRUE(waitUntil([&] { return !editor->saveButton()->isDisabledButton(); }, kLimitMs));
    editor->onSaveClick();
    ASSERT_TRUE(waitUntil([&] { return !guarded; }, kLimitMs)) << "a clean save closes it";
    // Declared outside the wait so that the record found there can be checked afterwards.
    RecordPtr<CorvaneUser> added;
    ASSERT_TRUE(waitUntil(
        [&] {
            added = users->findByName(QStringLiteral("Wim Winkelier"));
            return added && app->list()->filteredIds().contains(added->id.value_or(0));
        },
        kLimitMs));
    EXPECT_EQ(added->userGroupIds, std::optional(QList<qint64>{204, 203}));
    // No step of this test enters a telefoon, so the number has to come with the template.
    EXPECT_EQ(added->getString(QStringLiteral("telefoon")), u"050-1234567"_qs);

    // The two calls add up to one selection. A size of exactly 2 also shows that no other user,
    // such as the new one, is about to be deleted.
    app->list()->selectionUpdate(1800, true);
    app->list()->selectionUpdate(1801, true);
    ASSERT_TRUE(waitUntil([&] { return app->state().selectedRecordIds().size() == 2; }, kLimitMs));
    app->users().run(ZTUsersAppExtension::Entry::deleteUsers);
    ZTYesNoDialog *question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = shown<ZTYesNoDialog>()); }, kLimitMs));
    question->ON_YesClick();
    // The progress dialog must be seen once before its absence means anything; otherwise the next
    // wait could take a dialog that has not opened yet for one that has finished.
    ASSERT_TRUE(waitUntil([&] { return shown<ZTDeletingDialogBase>() != nullptr; }, kLimitMs));
    ASSERT_TRUE(waitUntil(
        [&] {
            return !users->findById(1800) && !users->findById(1801) &&
                   !shown<ZTDeletingDialogBase>() && !app->list()->filteredIds().contains(1800);
        },
        kLimitMs));
    // Asks the server's own records, as the store and the list only show what the client holds.
    EXPECT_FALSE(m_served->records.record(QStringLiteral("CorvaneUser"), 1801));
    ASSERT_TRUE(waitUntil(
        [&] {
            // Only locks on users count. One left over makes this round fail and the poll go on;
            // an empty list passes at once.
            for (const EntityLocks::Lock &lock : m_served->locks.locks()) {
                if (lock.className == u"CorvaneUser")
                    return false;
            }
            return true;
        },
        kLimitMs))
        << "the deletes released their locks";
}

} // namespace test_list_apps_program
} // namespace zt
