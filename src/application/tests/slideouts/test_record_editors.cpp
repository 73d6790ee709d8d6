/*
 * Opens the record editor and viewer slideouts of folders, users, customers, user groups and files
 * over a demo server, works them as a user would, and checks what they show and what they send. A
 * test signs in, calls provide() and then open(), which has the widget registry build the slideout
 * from a tag and a payload, either a record's JSON or its id. Edits go through the editor's
 * session and presses through its buttons. Results come back as bus events collected in lists and
 * as requests and locks recorded by the server. Tests that run several rounds clear those lists
 * and dispose the slideout between rounds, so that a wait cannot be met by an earlier round's
 * event.
 */
#include "record_editor_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "application/slideouts/file_records/zt_file_record_viewer_slideout.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_previews.h"
#include "core/history/zt_history_navigation.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_paging_model.h"
#include "core/stores/user_settings_store.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/messages/push_messages.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/inputs/zt_password_input.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/pickers/zt_record_id_fields.h"
#include "widgets/viewers/zt_history_navigator.h"
#include "widgets/viewers/zt_paged_image_view.h"
#include "zt_captured_log.h"
#include "zt_context_at.h"

#include <QCoreApplication>
#include <QTest>

namespace zt {
namespace {

namespace Tags = ZTComponentTags;
// The stored folder that the folder tests edit or view. It is also the parent of the records
// newFolderJson makes, and its own parent is folder 401.
constexpr qint64 kVoorjaar = 402;
// Each launch gets this component id, so a stop list equal to this one entry means that the opened
// slideout asked to close exactly once. A test that opens several editors has to clear stops in
// between, or the second wait is met at once.
const QString kEditorId = QStringLiteral("record-editor-1");

// A record editor or viewer as the container opens it: built by the registry from a launch over
// the signed-in demo world, in a window of its own; its stop events and messages heard.
class RecordEditorsTest : public RecordEditorWindowTest
{
protected:
    // The order matters: the window takes the slideout with it, the drain lets work it queued
    // still run, and then the settings store goes. That store was built on the client, bus and
    // user model of the base fixture, so it has to be gone before the base tears those down.
    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        m_settings.reset();
        RecordEditorWindowTest::TearDown();
    }

    // Signs in as the root user, whose own customer is 1. The customer tests rely on that:
    // customer 3 is then another tenant, customer 1 the effective one.
    void signInAsRoot()
    {
        signInAs(u"root@zelmo-tarrowin.example"_qs, u"demo-root-101"_qs, 101);
        runTask(m_customers->fetchById(1));
        // A new user object, so that the model takes the customer again, now cached.
        runTask(m_model->set(std::make_shared<const CorvaneUser>(*m_model->user())));
        drainMicrotasks();
    }
    // Puts the stores the slideouts look up into m_root. Call it after the sign-in and before the
    // first open(). The stores are handed over as plain pointers, and m_settings stays owned by
    // this fixture.
    void provide()
    {
        provideEditorWorld();
        m_settings = std::make_unique<UserSettingsStore>(*m_client, m_bus, *m_model);
        m_root.provideExternal<UserGroupsStore>(m_groups.get());
        m_root.provideExternal<CustomersStore>(m_customers.get());
        m_root.provideExternal<UserSettingsStore>(m_settings.get());
        m_oks = m_bus.listen<SimpleOkEvent>(&m_context,
                                            [this](const SimpleOkEvent &e) { oks << e.message; });
    }
    // The component of the tag launched with the payload, shown.
    template <class W>
    W *open(const QString &tag, const QString &payload,
            const std::function<void(ZTApplicationInfo &)> &adjust = {})
    {
        // Assigning the new window destroys the one before it, together with the slideout inside.
        // Pointers from an earlier open() are dangling from here on.
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        ZTApplicationInfo info;
        info.componentId = kEditorId;
        info.componentTag = tag;
        info.payload = payload;
        // Runs after the standard fields are filled in, so a test can add to the launch or
        // override it, for instance by setting requestEditNext or a parent id.
        if (adjust)
            adjust(info);
        // The cast gives null when the registry built nothing or a component of another type than
        // W. open() then returns null, which the tests catch with an ASSERT before they use the
        // result.
        auto *built = qobject_cast<W *>(
            m_registry.create(tag, testing::contextAt(m_window.get()), kEditorId, info.toMap()));
        if (!built)
            return nullptr;
        m_window->adopt(built);
        m_window->resize(900, 700);
        m_window->show();
        // Work queued while the slideout was built and shown runs here, so a test may check its
        // state directly after open(). Requests that are still on their way need a waitUntil.
        drainMicrotasks();
        return built;
    }
    // The server's folder, with anna's "name" definition listed so that the form shows it.
    QString folderJson(qint64 id) const
    {
        // Read from the server's records and not through m_folders, so making the payload does not
        // put the folder into the store. Tests that assert that the store lacks the folder depend
        // on this.
        CorvaneFolder folder =
            CorvaneFolder::fromJson(JsonValue(m_served->records.record(u"CorvaneFolder"_qs, id)));
        // Replaces the stored list instead of adding to it, so the payload differs from the
        // server's record in this field.
        folder.metadataDefinitionIds = QList<qint64>{301};
        return QString::fromUtf8(folder.toJsonText());
    }
    QString newFolderJson(const QString &name) const
    {
        // No id is set, which is what makes a save of this payload an insert and leaves no lock to
        // release.
        CorvaneFolder folder = CorvaneFolder::empty();
        folder.customerId = kPorvelt;
        folder.parentId = kVoorjaar;
        folder.name = name;
        folder.metadataDefinitionIds = QList<qint64>{301};
        return QString::fromUtf8(folder.toJsonText());
    }
    // Counts the requests recorded for one method. Tests with several rounds call
    // m_server.clearRequests() first where they need the number per round.
    int calls(const QString &endpoint, const QString &method) const
    {
        return int(m_server.calls(endpoint, method).size());
    }
    // Made by provide() and reset in TearDown, so it exists only between the two.
    std::unique_ptr<UserSettingsStore> m_settings;
    ZTEventBusSubscription m_oks;
    // The texts of the OK messages in the order they were fired. Tests compare the whole list or
    // its size, so an unexpected second message shows up as a failure.
    QStringList oks;
};

// Runs Validate twice on one editor, first unchanged and then with the name emptied. The second
// wait compares the whole error list, so an error from the first run would fail it too.
TEST_F(RecordEditorsTest, ValidateShowsTheFindingsAtTheirFieldsOrThatAllIsValid)
{
    signInAsAnna();
    provide();
    auto *editor =
        open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, folderJson(kVoorjaar));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->caption(editor)(), u"Folder 'Voorjaar 2027'"_qs);

    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return oks == QStringList{u"All fields are valid"_qs}; }));

    // An empty name is the one finding expected. It has to appear in the message as a count and in
    // the report under the path "/name", while the caption keeps the launched name.
    editor->session()->setValue(u"name"_qs, u""_qs);
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return errors == QStringList{u"1 invalid field"_qs}; }));
    EXPECT_EQ(editor->caption(editor)(), u"Folder 'Voorjaar 2027'"_qs) << "as launched";
    ASSERT_TRUE(editor->validationReport().has_value());
    EXPECT_EQ(editor->validationReport()->report.value(0).instancePath, u"/name"_qs);
    EXPECT_TRUE(stops.isEmpty());
    // Validate asks the server's opinion and stores nothing, so after both runs no update may have
    // been sent and the editor is still open.
    EXPECT_EQ(calls(u"corvaneFolderPersister"_qs, u"update"_qs), 0);
}

// Save inserts a record without an id and updates any other, held by the store or not; it
// closes, and the opener's lock goes back once, for exactly that id, none for a new record.
TEST_F(RecordEditorsTest, SaveStoresByTheIdClosesAndReleasesTheLockOnce)
{
    signInAsAnna();
    provide();
    // The premise of the second case: with the folder absent from the store, the choice of an
    // update can come only from the id in the payload.
    ASSERT_EQ(m_folders->findById(kVoorjaar), nullptr);
    // After the label and the payload, each row gives the expected inserts, the expected updates
    // and the ids whose locks come back. The new folder expects 1, 0 and none; the stored one 0, 1
    // and 402.
    expectSavesByTheIdAndReleasesOnce(
        {
            {"a new folder", newFolderJson(u"Zomer 2027"_qs), 1, 0, {}},
            {"a folder the store does not hold", folderJson(kVoorjaar), 0, 1, {kVoorjaar}},
        },
        kEditorId, u"corvaneFolderPersister"_qs, [this](const QString &payload) {
            // The name is edited before the editor is handed over for saving, so that the check
            // after the helper can tell a written record from the stored "Voorjaar 2027". A failed
            // open is passed on as null.
            auto *editor =
                open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, payload);
            if (editor)
                editor->session()->setValue(u"name"_qs, u"Zomer 2027"_qs);
            return editor;
        });
    // Both cases save the same name, but this reads record 402, so it is the update and not the
    // insert that has to have written it.
    EXPECT_EQ(m_served->records.record(u"CorvaneFolder"_qs, kVoorjaar)->value(u"name").toString(),
              u"Zomer 2027"_qs);
}

// update false and an insert without an id keep the editor open with an error; an update of a
// version another user changed meanwhile says so and how to see it; the typed values stay in
// the form, and the lock until it closes.
TEST_F(RecordEditorsTest, ARefusedSaveKeepsTheEditorOpen)
{
    signInAsAnna();
    provide();
    struct Case
    {
        const char *what;
        QString payload;
        // Prepares the server's answer for this case. It has to run before the press on Save; the
        // last case needs none, as its payload alone gets it refused.
        std::function<void()> script;
        QString message;
    };
    CorvaneFolder stale = CorvaneFolder::fromJson(
        JsonValue(m_served->records.record(u"CorvaneFolder"_qs, kVoorjaar)));
    // One version behind the server makes the payload look as if it was opened before another
    // user's save. If the server holds version 5, this one says 4, and the update is refused
    // without a scripted answer.
    stale.version -= 1;
    // The first two answers come with status 200, so the refusal has to be read from the body: 0
    // is no record id, and false means nothing was updated.
    const Case cases[] = {
        {"an insert answered without an id", newFolderJson(u"Zomer"_qs),
         [this] {
             m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"insert"_qs,
                                        {HttpReply{200, "0", {}}});
         },
         u"The record was not saved"_qs},
        {"an update answered false", folderJson(kVoorjaar),
         [this] {
             m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"update"_qs,
                                        {HttpReply{200, "false", {}}});
         },
         u"The record was not saved"_qs},
        {"a version another user changed", QString::fromUtf8(stale.toJsonText()), [] {},
         u"Someone else changed this record since you opened it. Your changes are still in the "
         u"form: press Cancel and open the record again to see the other change."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Errors and locks start empty for each case. stops is left alone on purpose of the check
        // below: no case may close the editor, so the list has to stay empty throughout.
        errors.clear();
        m_served->locks.clear();
        c.script();
        auto *editor =
            open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, c.payload);
        ASSERT_NE(editor, nullptr);
        editor->session()->setValue(u"name"_qs, u"Zomer 2028"_qs);
        press(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return errors == QStringList{c.message}; }))
            << errors.join(u'|').toStdString();
        // A refused save must leave the editor as it was before the press: open, with Save
        // enabled, the typed name in the session and the lock still held.
        EXPECT_TRUE(stops.isEmpty());
        EXPECT_FALSE(editor->saveButton()->isDisabledButton()) << "it can be saved again";
        EXPECT_EQ(editor->session()->value(u"name"_qs), FieldValue(u"Zomer 2028"_qs));
        EXPECT_TRUE(unlocked().isEmpty());
        // Read before dispose(), which destroys the editor and its session. It decides whether a
        // release is to be waited for: the new folder has no id and so no lock.
        const bool stored = isRecordId(editor->session()->original()->id);
        dispose();
        // A stored folder's lock goes back now: heard before the next case starts.
        if (stored)
            ASSERT_TRUE(waitUntil([&] { return unlocked() == QList<qint64>{kVoorjaar}; }));
    }
}

// From the press until the save has settled a second press sends nothing; Cancel closes at once
// and the lock goes back only after the held save has settled, once.
TEST_F(RecordEditorsTest, ASecondPressIsIgnoredAndCancelWaitsForTheSaveToRelease)
{
    signInAsAnna();
    provide();
    // The folder is opened with its full JSON, so its id is known at once. The shared helper gets
    // that id as the one lock expected back after the held save.
    auto *editor =
        open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, folderJson(kVoorjaar));
    ASSERT_NE(editor, nullptr);
    expectHeldSaveTakesNoSecondPressAndCancelWaits(editor, kEditorId, u"corvaneFolderPersister"_qs,
                                                   kVoorjaar);
}

// The lock goes back for the id the editor was launched with, whatever the editor came to
// edit: a folder no store holds is edited as a new record, a file the server does not have
// leaves only Cancel; each still releases its launched id, once.
TEST_F(RecordEditorsTest, TheLockReleasedIsTheOneTakenAtLaunch)
{
    signInAsAnna();
    provide();
    // If the store held the folder, the editor would find it by its id and the first case would
    // not reach the path where it is edited as a new record.
    ASSERT_EQ(m_folders->findById(kVoorjaar), nullptr);
    struct Case
    {
        const char *what;
        QString tag;
        QString payload;
        // The id in the payload, written out again as a number because the editor's own record may
        // end up without it.
        qint64 launched;
    };
    const Case cases[] = {
        {"a folder the store does not hold", Tags::folderRecordEditorSlideout,
         QString::number(kVoorjaar), kVoorjaar},
        {"a file the server does not have", Tags::fileRecordEditorSlideout, u"99999"_qs, 99999},
        {"a file fetched for the editor", Tags::fileRecordEditorSlideout, u"501"_qs, 501},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_served->locks.clear();
        stops.clear();
        // Opened by the common base class, since the rows mix folder and file editors and the test
        // needs just the busy state and the Cancel button.
        auto *editor = open<ZTRecordEditorSlideout>(c.tag, c.payload);
        ASSERT_NE(editor, nullptr);
        // The file rows start a fetch at launch. Waiting for it to end means Cancel is pressed on
        // the settled editor, also for file 99999, which never arrives.
        ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
        press(editor->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        dispose();
        ASSERT_TRUE(waitUntil([&] { return !unlocked().isEmpty(); }));
        // The wait above ends at the first release. Draining once more before the comparison gives
        // a wrong second release the chance to show up in the list.
        drainMicrotasks();
        EXPECT_EQ(unlocked(), QList<qint64>{c.launched});
    }
}

// The release is attempted when the editor goes, so the session is ended while it is still open.
// No unlock request may follow the dispose, although the editor was launched with a stored folder.
TEST_F(RecordEditorsTest, SignedOutNothingIsReleased)
{
    signInAsAnna();
    provide();
    ASSERT_NE(
        open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, folderJson(kVoorjaar)),
        nullptr);
    m_session.signedIn = false;
    dispose();
    EXPECT_EQ(calls(u"corvaneEntityLocks"_qs, u"unlockMultiple"_qs), 0);
}

// The context names the parent, the groups' and users' buttons follow the membership, and the
// picked ids go into the saved record.
TEST_F(RecordEditorsTest, TheFolderEditorShowsItsContextAndPickersByMembership)
{
    signInAsAnna();
    provide();
    // The parent has to be in the store before the editor opens, because its path, here
    // "/Campagnes", is worked out from it.
    runTask(m_folders->fetchById(401));
    auto *editor =
        open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, folderJson(kVoorjaar));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent().getString(u"context"_qs), u"/Campagnes"_qs);
    // The path is put on the editor's own parent record. Had it been written to the store's shared
    // object, other users of that folder would see a value the server never sent.
    EXPECT_FALSE(m_folders->findById(401)->getString(u"context"_qs).size())
        << "the store's parent is not written";
    // The emptiness check comes first because last() on an empty list is invalid.
    const QList<ZTUserGroupsField *> groups = editor->findChildren<ZTUserGroupsField *>();
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_NE(groups.last()->moreButton(), nullptr) << "anna is an administrator";
}

// The counterpart of the administrator's case: the same folder opened by an uploader shows its
// lists, but with no button to change them.
TEST_F(RecordEditorsTest, AnUploaderSeesTheFoldersGroupsAndUsersWithoutButtons)
{
    signInAsBas();
    provide();
    auto *editor =
        open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, folderJson(kVoorjaar));
    ASSERT_NE(editor, nullptr);
    const QList<ZTIdListField *> fields = editor->findChildren<ZTIdListField *>();
    // Without this check the loop below would pass over an empty list and the test would succeed
    // without having looked at a single field.
    ASSERT_FALSE(fields.isEmpty());
    for (const ZTIdListField *field : fields)
        EXPECT_EQ(field->moreButton(), nullptr);
}

// A new stored version replaces the viewer's record and form; the same version changes nothing.
TEST_F(RecordEditorsTest, TheViewerFollowsANewVersion)
{
    signInAsAnna();
    provide();
    // The viewer is launched with an id alone, so the folder is fetched into the store first.
    runTask(m_folders->fetchById(kVoorjaar));
    auto *viewer = open<ZTFolderRecordViewerSlideout>(Tags::folderRecordViewerSlideout,
                                                      QString::number(kVoorjaar));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->caption(viewer)(), u"Folder 'Voorjaar 2027'"_qs);
    EXPECT_TRUE(viewer->record().metadataDefinitionIds->contains(301)) << "name shown";
    EXPECT_FALSE(m_folders->findById(kVoorjaar)->metadataDefinitionIds->contains(301))
        << "on a copy";
    // Kept to tell by its address whether the form was rebuilt. After the second event it is
    // merely compared, never followed, as the container it points to may be gone.
    const ZTMetadataContainer *first = viewer->container();

    // An event with the version already shown. If the viewer has version 5, a notice of 5 must
    // leave the container in place, and one of 6 must bring a new one.
    CorvaneEntityChanged same;
    same.id = kVoorjaar;
    same.customerId = kPorvelt;
    same.version = viewer->record().version;
    same.className = u"CorvaneFolder"_qs;
    m_bus.fire(same);
    drainMicrotasks();
    EXPECT_EQ(viewer->container(), first);

    // The change is written to the server before the event is fired, since the viewer gets the new
    // name by way of the store and the event itself carries no field values.
    JsonMapPtr renamed = m_served->records.record(u"CorvaneFolder"_qs, kVoorjaar);
    renamed->set(u"name"_qs, u"Voorjaar 2028"_qs);
    m_served->records.write(u"CorvaneFolder"_qs, renamed);
    CorvaneEntityChanged newer = same;
    newer.version = same.version + 1;
    m_bus.fire(newer);
    ASSERT_TRUE(waitUntil([&] { return viewer->record().name == u"Voorjaar 2028"_qs; }));
    EXPECT_NE(viewer->container(), first);
    EXPECT_EQ(viewer->caption(viewer)(), u"Folder 'Voorjaar 2028'"_qs);
}

// Switching the language rebuilds the texts while an unsaved edit is in the form. The caption has
// to turn Dutch and still carry the launched name, and the form has to keep the typed one.
TEST_F(RecordEditorsTest, ALanguageSwitchKeepsTheEdits)
{
    signInAsAnna();
    provide();
    auto *editor =
        open<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout, folderJson(kVoorjaar));
    ASSERT_NE(editor, nullptr);
    editor->session()->setValue(u"name"_qs, u"Zomer"_qs);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QEvent change(QEvent::LanguageChange);
    // Sent directly to the editor, so the change has been handled when the call returns; the drain
    // then runs what the editor queued in response.
    QCoreApplication::sendEvent(editor, &change);
    drainMicrotasks();
    EXPECT_EQ(editor->caption(editor)(), u"Map 'Voorjaar 2027'"_qs);
    // Read from the form's container and not from the session, which shows that the fields on
    // screen carry the edit as well.
    EXPECT_EQ(editor->container()->fetchData().record->name, u"Zomer"_qs);
}

// The user editor: validation sees only the new password's length, a save its Base64 text, and
// no log line holds it; an administrator sees no groups on their own record, a root user
// always.
TEST_F(RecordEditorsTest, TheUserEditorSendsThePasswordOnlyAsAgreedAndShowsGroupsByRole)
{
    signInAsAnna();
    provide();
    const QString bas = QString::fromUtf8(
        CorvaneUser::fromJson(JsonValue(m_served->records.record(u"CorvaneUser"_qs, 703)))
            .toJsonText());
    // Created before the editor opens, so that the lines logged from its construction to its save
    // are all captured for the check below.
    testing::CapturedLog log;
    auto *editor = open<ZTUserRecordEditorSlideout>(Tags::userRecordEditorSlideout, bas);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->showsUserGroups());
    const QList<ZTUserGroupsField *> groups = editor->findChildren<ZTUserGroupsField *>();
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_TRUE(groups.last()->lines().contains(ZTIdListField::lineOf(u"uploader"_qs)))
        << "bas's groups by name, from the store above the editor";
    const auto *password = editor->findChild<ZTPasswordInput *>(u"password"_qs);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->input()->hintText(), u"leave blank for current password"_qs)
        << "the hint reads the signed-in user from the editor's context";
    // The typed text has a space at each end, 11 characters in all. Both forms sent later are
    // built from the trimmed 9: the mask is nine x's, and the Base64 text is 12 characters long
    // without padding.
    editor->onPasswordChanged(u" geheim123 "_qs);
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return oks.size() == 1 && !editor->isBusy(); }));
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
    const QList<RecordedRequest> validated =
        m_server.calls(u"corvaneUserPersister"_qs, u"validate"_qs);
    const QList<RecordedRequest> updated = m_server.calls(u"corvaneUserPersister"_qs, u"update"_qs);
    // Two validations for one update: the first comes from the Validate button, the second from
    // Save, which validates before it stores.
    ASSERT_EQ(validated.size(), 2);
    ASSERT_EQ(updated.size(), 1);
    // The password is read by name because it travels in the user's JSON without being read here
    // as a member of CorvaneUser.
    const auto passwordOf = [](const RecordedRequest &r) {
        return CorvaneUser::fromJson(r.argument(u"user")).getString(u"password"_qs);
    };
    EXPECT_EQ(passwordOf(validated.at(0)), u"xxxxxxxxx"_qs);
    // Save's validation already carries the Base64 text that the update sends. The mask is for the
    // Validate button, where nothing is stored.
    EXPECT_EQ(passwordOf(validated.at(1)), u"Z2VoZWltMTIz"_qs);
    EXPECT_EQ(passwordOf(updated.at(0)), u"Z2VoZWltMTIz"_qs);
    for (const LogRecord &record : log.records)
        EXPECT_FALSE(record.message.contains(u"geheim123"_qs)) << record.message.toStdString();
    dispose();

    const QString anna = QString::fromUtf8(
        CorvaneUser::fromJson(JsonValue(m_served->records.record(u"CorvaneUser"_qs, 702)))
            .toJsonText());
    // Anna is signed in and opens her own record, 702. The groups field has to be missing from the
    // form altogether, not just disabled.
    auto *own = open<ZTUserRecordEditorSlideout>(Tags::userRecordEditorSlideout, anna);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->showsUserGroups()) << "an administrator on their own record";
    EXPECT_TRUE(own->findChildren<ZTUserGroupsField *>().isEmpty());
}

// The same situation as an administrator on their own record, but for the root user, who does get
// the groups field.
TEST_F(RecordEditorsTest, ARootUserSeesTheGroupsOfEveryUser)
{
    signInAsRoot();
    provide();
    // Guards the premise. If the sign-in had not produced a root user, the checks below would be
    // testing the administrator's rule.
    ASSERT_TRUE(m_model->isRootUser());
    const QString root = QString::fromUtf8(
        CorvaneUser::fromJson(JsonValue(m_served->records.record(u"CorvaneUser"_qs, 701)))
            .toJsonText());
    auto *own = open<ZTUserRecordEditorSlideout>(Tags::userRecordEditorSlideout, root);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->showsUserGroups());
    EXPECT_FALSE(own->findChildren<ZTUserGroupsField *>().isEmpty());
}

// Another tenant's customer: busy until its own definitions came, shown by them, and stored
// without the application-wide definitions' ids; the effective customer needs no own store.
TEST_F(RecordEditorsTest, AnotherCustomerIsEditedByItsOwnDefinitions)
{
    signInAsRoot();
    provide();
    // Holds the server's answer with the definitions of customer 3. Set before the open, it keeps
    // the editor in its busy state long enough to be checked.
    m_served->records.switches.holdFindOfCustomer = 3;
    CorvaneCustomer wendrik =
        CorvaneCustomer::fromJson(JsonValue(m_served->records.record(u"CorvaneCustomer"_qs, 3)));
    // 321 is one of the customer's own definitions and 311 an application-wide one. The saved list
    // must come back as 321 alone.
    wendrik.metadataDefinitionIds = QList<qint64>{311, 321};
    auto *editor = open<ZTCustomerRecordEditorSlideout>(Tags::customerRecordEditorSlideout,
                                                        QString::fromUtf8(wendrik.toJsonText()));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->ownDefinitions(), nullptr);
    EXPECT_TRUE(editor->isBusy());
    EXPECT_TRUE(editor->saveButton()->isDisabledButton());
    // releaseHeld() tells how many held answers it let go. It gives 0 until the query has reached
    // the server, so it is called again until it has released one.
    ASSERT_TRUE(waitUntil([&] { return m_served->records.releaseHeld() > 0; }));
    // The hold ends here, so that later queries for this customer are answered directly.
    m_served->records.switches.holdFindOfCustomer.reset();
    ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
    EXPECT_NE(editor->ownDefinitions()->findById(321), nullptr);
    EXPECT_EQ(editor->ownDefinitions()->findById(311), nullptr);
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
    const QList<RecordedRequest> updated =
        m_server.calls(u"corvaneCustomerPersister"_qs, u"update"_qs);
    // One update, whose list of definitions has lost the application-wide id. The editor showed
    // the record with 311 in it, so the id was dropped on the way to the server.
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(CorvaneCustomer::fromJson(updated.at(0).argument(u"customer")).metadataDefinitionIds,
              (QList<qint64>{321}));
    dispose();

    const QString own = QString::fromUtf8(
        CorvaneCustomer::fromJson(JsonValue(m_served->records.record(u"CorvaneCustomer"_qs, 1)))
            .toJsonText());
    // Customer 1 is the one root works for, and its definitions are already at hand. No second
    // store is made and nothing is loaded, so the editor is not busy directly after the open.
    auto *ownEditor = open<ZTCustomerRecordEditorSlideout>(Tags::customerRecordEditorSlideout, own);
    ASSERT_NE(ownEditor, nullptr);
    EXPECT_EQ(ownEditor->ownDefinitions(), nullptr);
    EXPECT_FALSE(ownEditor->isBusy());
}

// A failed load of the customer's definitions is reported; Validate and Save stay disabled.
TEST_F(RecordEditorsTest, AFailedLoadOfTheCustomersDefinitionsBlocksTheSave)
{
    signInAsRoot();
    provide();
    // Makes the stream with the definitions fail from its start. It has to be set before the open,
    // which is what starts the load.
    m_served->records.switches.streamErrorAfter = 0;
    const QString wendrik = QString::fromUtf8(
        CorvaneCustomer::fromJson(JsonValue(m_served->records.record(u"CorvaneCustomer"_qs, 3)))
            .toJsonText());
    auto *editor =
        open<ZTCustomerRecordEditorSlideout>(Tags::customerRecordEditorSlideout, wendrik);
    ASSERT_NE(editor, nullptr);
    // The busy state ends after a failure too. Waiting for that shows that the buttons checked
    // below are disabled by the failed load and not by a load still running.
    ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
    m_served->records.switches.streamErrorAfter = -1;
    ASSERT_TRUE(waitUntil(
        [&] { return errors.contains(u"The customer's fields could not be loaded"_qs); }));
    EXPECT_TRUE(editor->saveButton()->isDisabledButton());
    EXPECT_TRUE(editor->validateButton()->isDisabledButton());
    // Called directly because a press on a disabled button would prove nothing about the handler.
    // The handler itself has to refuse, before it even validates.
    editor->onSaveClick();
    drainMicrotasks();
    EXPECT_EQ(calls(u"corvaneCustomerPersister"_qs, u"validate"_qs), 0);
}

// Every pair opens by its tag: the caption's word (bare for a new record, named otherwise and in
// the viewers), the user group's own "description" field, and a new user group is inserted.
TEST_F(RecordEditorsTest, EveryPairOpensByItsTagWithItsCaption)
{
    signInAsAnna();
    provide();
    // The group names have to be in the store, as the user and user-group slideouts show groups by
    // name.
    runTask(m_groups->fetch());
    // Passes on the server's record as it is, without the round trip through a record class and
    // without adding the "name" definition, unlike folderJson.
    const auto json = [this](const QString &className, qint64 id) {
        return QString::fromUtf8(writeJson(JsonValue(m_served->records.record(className, id))));
    };
    CorvaneUserGroup group = CorvaneUserGroup::empty();
    group.customerId = kPorvelt;
    group.name = u"drukkers"_qs;
    const QString newGroup = QString::fromUtf8(group.toJsonText());
    const struct
    {
        QString tag;
        QString payload;
        QString caption;
    } cases[] = {
        {Tags::userGroupRecordEditorSlideout, newGroup, u"User-group"_qs},
        {Tags::userGroupRecordViewerSlideout, json(u"CorvaneUserGroup"_qs, 201),
         u"User-group 'admin'"_qs},
        {Tags::userSettingRecordEditorSlideout,
         QString::fromUtf8(CorvaneUserSetting::empty().toJsonText()), u"User setting"_qs},
        {Tags::userRecordViewerSlideout, json(u"CorvaneUser"_qs, 703), u"User 'Bas Uploader'"_qs},
        {Tags::customerRecordEditorSlideout, u"{}"_qs, u"Customer"_qs},
        {Tags::customerRecordViewerSlideout, json(u"CorvaneCustomer"_qs, 2),
         u"Customer 'Porvelt'"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // The common base of editors and viewers is enough here, because each row checks just the
        // caption. A tag that builds nothing fails the check that follows.
        auto *built = open<ZTRecordSlideoutBase>(c.tag, c.payload);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->caption(built)(), c.caption);
        dispose();
    }

    auto *editor =
        open<ZTUserGroupRecordEditorSlideout>(Tags::userGroupRecordEditorSlideout, newGroup);
    ASSERT_NE(editor, nullptr);
    // A reference into the container's settings, valid as long as that container lives. It is read
    // before anything is edited or saved.
    const QList<CorvaneMetadataDefinition> &extra =
        editor->container()->settings().extraDefinitions;
    ASSERT_EQ(extra.size(), 1);
    EXPECT_EQ(extra.at(0).name, u"description"_qs);
    editor->session()->setValue(u"description"_qs, u"Drukkerij"_qs);
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
    const QList<RecordedRequest> inserted =
        m_server.calls(u"corvaneUserGroupPersister"_qs, u"insert"_qs);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(CorvaneUserGroup::fromJson(inserted.at(0).argument(u"userGroup")).description,
              u"Drukkerij"_qs);
}

// ---- file records

// The demo file in "Voorjaar 2027" as a payload, of the file type and name given.
QString fileJson(const ServedFixtures &served, const std::optional<QString> &type,
                 const QString &name, std::optional<qint64> id = 501)
{
    // Record 501 is read from the server on each call, so the payload carries the version an
    // earlier round's update may have written. Its other fields stay as stored, so the file keeps
    // its parent folder even when the id is replaced or left out.
    CorvaneFile file =
        CorvaneFile::fromJson(JsonValue(served.records.record(u"CorvaneFile"_qs, 501)));
    file.fileType = type;
    file.name = name;
    // No value or 0 turns the copy into a new file; the default keeps it the stored one.
    file.id = id;
    file.metadataDefinitionIds = QList<qint64>{301};
    return QString::fromUtf8(file.toJsonText());
}

// Validate and Save share the name rule (a lower-case "pdf" only), so that Validate predicts
// Save; record-level findings stop a save, and a clean update has the server derive the fields
// before the editor closes.
TEST_F(RecordEditorsTest, FileEditorNameRuleFindingsAndSave)
{
    signInAsAnna();
    provide();
    // With the folder in the store the editor can show where the file lies, here shortened to
    // ".../Voorjaar 2027".
    runTask(m_folders->fetchById(kVoorjaar));
    struct Case
    {
        const char *name;
        std::optional<QString> type;
        QStringList errors; // after Save
        int updates;
    };
    // The types "blocks", "penrova" and "imposition" need a name ending in a lower-case ".pdf". So
    // "flyer.PDF" as "blocks" gives one invalid field and no update, while "flyer.png" as "image"
    // is stored. "duplicate" satisfies the name rule and is refused by a finding on the whole
    // record.
    const Case cases[] = {
        {"flyer.pdf", u"blocks"_qs, {}, 1},
        {"flyer.PDF", u"blocks"_qs, {u"1 invalid field"_qs}, 0},
        {"flyer", u"penrova"_qs, {u"1 invalid field"_qs}, 0},
        {"flyer.png", u"imposition"_qs, {u"1 invalid field"_qs}, 0},
        {"flyer.png", u"image"_qs, {}, 1},
        {"duplicate", u"image"_qs, {u"This name exists already"_qs}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        errors.clear();
        stops.clear();
        // The launched name differs from the name in every row, so setting the row's name always
        // counts as an edit and enables Save.
        auto *editor = open<ZTFileRecordEditorSlideout>(
            Tags::fileRecordEditorSlideout, fileJson(*m_served, c.type, u"launched.pdf"_qs));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->saveButton()->isDisabledButton()) << "nothing edited yet";
        EXPECT_EQ(editor->parent().getString(u"context"_qs), u".../Voorjaar 2027"_qs);
        editor->session()->setValue(u"name"_qs, QString::fromUtf8(c.name));
        ASSERT_FALSE(editor->saveButton()->isDisabledButton());
        press(editor->saveButton());
        // Save ends in one of two ways, an error or a close, and the wait has to accept both.
        // Which one was right is checked afterwards.
        ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty() || !stops.isEmpty(); }));
        // For a row without errors value(0) is an empty string, with which any text starts. The
        // second half therefore has to compare whether both lists are empty.
        EXPECT_TRUE(errors.join(u'\n').startsWith(c.errors.value(0)) &&
                    errors.isEmpty() == c.errors.isEmpty())
            << errors.join(u'|').toStdString();
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"update"_qs), c.updates);
        // The server derives the fields once after each stored update and not at all after a
        // refusal, so both counts equal the row's number of updates.
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"syncFieldsById"_qs), c.updates);
        EXPECT_EQ(stops.isEmpty(), c.updates == 0);
        if (c.updates == 0)
            EXPECT_TRUE(editor->saveButton()->isDisabledButton()) << "while findings show";
        dispose();

        // Validate says beforehand what Save will say.
        errors.clear();
        oks.clear();
        // A second editor with the same file type and name, built from the server's present
        // record. Its first message has to equal Save's, and for a valid name the error list stays
        // empty while an OK message arrives.
        auto *validated = open<ZTFileRecordEditorSlideout>(
            Tags::fileRecordEditorSlideout, fileJson(*m_served, c.type, u"launched.pdf"_qs));
        ASSERT_NE(validated, nullptr);
        validated->session()->setValue(u"name"_qs, QString::fromUtf8(c.name));
        press(validated->validateButton());
        ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty() || !oks.isEmpty(); }));
        EXPECT_EQ(errors.value(0), c.errors.value(0));
        dispose();
    }
}

// A file without an id (or id 0) is inserted, never updated, and no lock is released for it.
TEST_F(RecordEditorsTest, FileEditorInsertsANewFile)
{
    signInAsAnna();
    provide();
    // Both forms of "no id" are tried, because a check for a missing value alone would treat 0 as
    // a stored record and send an update.
    for (const std::optional<qint64> id : {std::optional<qint64>(), std::optional<qint64>(0)}) {
        m_server.clearRequests();
        m_served->locks.clear();
        stops.clear();
        auto *editor = open<ZTFileRecordEditorSlideout>(
            Tags::fileRecordEditorSlideout, fileJson(*m_served, u"image"_qs, u"nieuw.png"_qs, id));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->caption(editor)(), u"File"_qs);
        // The edit is needed because Save is disabled until something has changed.
        editor->session()->setValue(u"name"_qs, u"nieuw-2.png"_qs);
        press(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"insert"_qs), 1);
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"update"_qs), 0);
        dispose();
        EXPECT_TRUE(unlocked().isEmpty());
    }
}

// A launched id the store does not hold is fetched; one the server does not have leaves only
// Cancel, with "File not found".
TEST_F(RecordEditorsTest, FileEditorFetchesALaunchedIdOrSaysItIsNotFound)
{
    signInAsAnna();
    provide();
    // Shows that the file cannot come from the store, so the record the editor ends up with must
    // have been fetched.
    ASSERT_EQ(m_files->findById(501), nullptr);
    auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, u"501"_qs);
    ASSERT_NE(editor, nullptr);
    // The editor opens before its record has arrived, so the caption can be checked only after the
    // id is in.
    ASSERT_TRUE(waitUntil([&] { return editor->record().id == 501; }));
    EXPECT_EQ(editor->caption(editor)(), u"File 'folder-voorjaar.pdf'"_qs);
    EXPECT_FALSE(editor->isNotFound());
    dispose();

    auto *missing = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, u"99999"_qs);
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(waitUntil([&] { return missing->isNotFound(); }));
    EXPECT_TRUE(missing->saveButton()->isHidden());
    EXPECT_TRUE(missing->validateButton()->isHidden());
    EXPECT_FALSE(missing->cancelButton()->isHidden());
    press(missing->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
    // Unlike a folder the store does not hold, a missing file must not become a new record, so
    // closing the editor may not insert one.
    EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"insert"_qs), 0);
}

// A file that keeps its history: a step older shows that version with its changes in the form
// and the legend; a newer stored version (a push) shows the current file again.
TEST_F(RecordEditorsTest, FileViewerStepsThroughVersionsAndFollowsAPush)
{
    signInAsAnna();
    provide();
    // The current file goes into the store first, as the viewer is launched with its id alone. Its
    // older versions are loaded by the navigator later, hence the wait for a count of 3.
    runTask(m_files->fetchById(819));
    auto *viewer = open<ZTFileRecordViewerSlideout>(Tags::fileRecordViewerSlideout, u"819"_qs);
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->navigator(), nullptr);
    ZTHistoryNavigation *navigation = viewer->navigator()->navigation();
    ASSERT_TRUE(waitUntil([&] { return navigation->count() == 3; }));
    EXPECT_TRUE(viewer->navigator()->isVisible());
    EXPECT_TRUE(viewer->navigator()->versionText().endsWith(u", Current"_qs));
    EXPECT_TRUE(viewer->legend()->badges().isEmpty());
    EXPECT_TRUE(viewer->navigator()->newerButton()->isDisabledButton());
    EXPECT_TRUE(viewer->navigator()->newestButton()->isDisabledButton());
    EXPECT_FALSE(viewer->navigator()->olderButton()->isDisabledButton());

    // Taken before the step back, because file() returns the version on show. After the step it is
    // 3, which would give the wrong base for the event below.
    const qint64 current = viewer->file().version;
    viewer->navigator()->olderButton()->press();
    ASSERT_TRUE(waitUntil([&] { return viewer->file().version == 3; }));
    ASSERT_TRUE(viewer->historyReport().has_value());
    // The form and the legend both draw on this one report, so the marked fields and the counts in
    // the badges agree.
    EXPECT_EQ(viewer->container()->settings().historyDiff, viewer->historyReport());
    ASSERT_FALSE(viewer->legend()->badges().isEmpty());
    EXPECT_TRUE(viewer->legend()->badgeTooltip(0).startsWith(u"2 Fields added"_qs))
        << viewer->legend()->badgeTooltip(0).toStdString();
    EXPECT_TRUE(viewer->legend()->badgeTooltip(0).contains(u"Title (Affiche voorjaar)"_qs));
    EXPECT_FALSE(viewer->navigator()->versionText().endsWith(u", Current"_qs));
    EXPECT_FALSE(viewer->navigator()->newerButton()->isDisabledButton());

    JsonMapPtr changed = m_served->records.record(u"CorvaneFile"_qs, 819);
    changed->set(u"name"_qs, u"affiche-voorjaar-2.pdf"_qs);
    m_served->records.write(u"CorvaneFile"_qs, changed);
    // The notice is one above the stored version, not above the older one on show. The viewer then
    // has to leave the history step and present the file as just written.
    CorvaneEntityChanged newer;
    newer.id = 819;
    newer.customerId = kPorvelt;
    newer.version = current + 1;
    newer.className = u"CorvaneFile"_qs;
    m_bus.fire(newer);
    ASSERT_TRUE(waitUntil([&] { return viewer->file().name == u"affiche-voorjaar-2.pdf"_qs; }));
    EXPECT_GT(viewer->file().version, current);
}

// The e-mail template: its subject and body as fields, Save before any edit, a stored update
// synced without previews, and never edit-next.
TEST_F(RecordEditorsTest, FileEmailEditorShowsSubjectAndBodyAndSavesUnchanged)
{
    signInAsAnna();
    provide();
    runTask(m_files->fetchById(2410));
    // The launch does ask for edit-next. The check that the Next button stays hidden would mean
    // nothing without that request.
    auto *editor = open<ZTFileRecordEditorEmailSlideout>(
        Tags::fileRecordEditorEmailSlideout, u"2410"_qs,
        [](ZTApplicationInfo &info) { info.requestEditNext = true; });
    ASSERT_NE(editor, nullptr);
    QStringList extra;
    for (const CorvaneMetadataDefinition &d : editor->container()->settings().extraDefinitions)
        extra << d.name;
    // The comparison covers the order as well: the subject stands above the body.
    EXPECT_EQ(extra, (QStringList{u"_emailSubject"_qs, u"_emailBody"_qs}));
    EXPECT_FALSE(editor->refreshButton()->isHidden()) << "Refresh for every file type";
    EXPECT_EQ(editor->gallery(), nullptr);
    EXPECT_EQ(editor->session()->edited().getString(u"_emailSubject"_qs),
              u"Uw bestelling voorjaar"_qs);
    EXPECT_TRUE(editor->nextButton()->isHidden());
    ASSERT_FALSE(editor->saveButton()->isDisabledButton()) << "no edit needed";
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
    const QList<RecordedRequest> synced =
        m_server.calls(u"corvaneFilePersister"_qs, u"syncFieldsById"_qs);
    ASSERT_EQ(synced.size(), 1);
    // The default passed to toBool is true, so an argument left out of the request fails the check
    // just as an explicit true would.
    EXPECT_EQ(synced.at(0).argument(u"withThumbnailsAndPreviews"_qs).toBool(true), false);
}

// Launched from a list: Next before an edit moves on without saving, Save and next after it
// saves first; both ask the launching list (its parent id) for the record after this one.
TEST_F(RecordEditorsTest, FileEditorSaveAndNextAndNextRequestTheNextRecord)
{
    signInAsAnna();
    provide();
    QList<RequestEditNextEvent> nexts;
    const ZTEventBusSubscription heard = m_bus.listen<RequestEditNextEvent>(
        &m_context, [&](const RequestEditNextEvent &e) { nexts << e; });
    // Both parts of a launch from a list: the wish for the next record, and the id of the list
    // that is to be asked for it.
    const auto listed = [](ZTApplicationInfo &info) {
        info.requestEditNext = true;
        info.parentId = u"files-list"_qs;
    };
    // The first round presses Next on an untouched file. In the second the edit hides Next and
    // brings up Save and next, so the two are never offered together.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "save and next" : "next");
        m_server.clearRequests();
        nexts.clear();
        stops.clear();
        auto *editor = open<ZTFileRecordEditorSlideout>(
            Tags::fileRecordEditorSlideout, fileJson(*m_served, u"image"_qs, u"a.png"_qs), listed);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->nextButton()->isHidden());
        EXPECT_TRUE(editor->saveAndNextButton()->isHidden());
        if (edit) {
            editor->session()->setValue(u"name"_qs, u"b.png"_qs);
            EXPECT_TRUE(editor->nextButton()->isHidden());
            ASSERT_FALSE(editor->saveAndNextButton()->isHidden());
            press(editor->saveAndNextButton());
        } else {
            press(editor->nextButton());
        }
        ASSERT_TRUE(waitUntil([&] { return nexts.size() == 1; }));
        EXPECT_EQ(nexts.at(0).parentId, u"files-list"_qs);
        EXPECT_EQ(nexts.at(0).recordId, 501);
        // Moving on also closes this editor. The request names the record just left, from which
        // the list can find its successor.
        EXPECT_EQ(stops, QStringList{kEditorId});
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"update"_qs), edit ? 1 : 0);
        dispose();
    }
    // Without the launch asking for it neither button shows.
    auto *plain = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout,
                                                   fileJson(*m_served, u"image"_qs, u"a.png"_qs));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->nextButton()->isHidden());
    EXPECT_TRUE(plain->saveAndNextButton()->isHidden());
}

// The file's fields in the store's version after the server rendered the form: a newer version
// the server holds refuses Cancel's write-back, which is said; the editor closes either way.
TEST_F(RecordEditorsTest, FileEditorCancelWritesBackARenderedBlocksFile)
{
    signInAsAnna();
    provide();
    struct Case
    {
        const char *name;
        bool newerOnServer;
        QStringList errors;
        QString storedName; // on the server afterwards
    };
    // The order of the rows counts. The first puts the original name back on the server, so the
    // second opens the file under the same name. The second leaves the newer name stored and
    // therefore comes last.
    const Case cases[] = {
        {"written back", false, {}, u"etalage-blokken.pdf"_qs},
        {"a newer stored version",
         true,
         {u"The file was changed meanwhile; its original fields were not written back"_qs},
         u"etalage-blokken-2.pdf"_qs},
    };
    const auto serverVersion = [this] {
        return m_served->records.record(u"CorvaneFile"_qs, 2440)->value(u"version").toInt();
    };
    // The test world hears no pushes: the store is told of the server's version, as a push
    // would.
    const auto storeFollowsServer = [&] {
        // Tells the store of the server's present version and waits until it holds it. False means
        // that it never caught up, which the callers treat as a failure.
        CorvaneEntityChanged changed;
        changed.id = 2440;
        changed.customerId = kPorvelt;
        changed.version = serverVersion();
        changed.className = u"CorvaneFile"_qs;
        m_bus.fire(changed);
        return waitUntil([&] {
            const RecordPtr<CorvaneFile> held = m_files->findById(2440);
            return held && held->version == serverVersion();
        });
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runTask(m_files->fetchById(2440));
        // In the second round the server is ahead of the store because of the first round's
        // write-back. Opening before the store has caught up would start the editor from an old
        // version.
        ASSERT_TRUE(storeFollowsServer()) << "the last round's write-back";
        m_server.clearRequests();
        errors.clear();
        stops.clear();
        auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, u"2440"_qs);
        ASSERT_NE(editor, nullptr);
        // Revision 1 means that the first set of pages has arrived. Refresh is pressed after that,
        // so the pages it brings are not confused with the opening ones.
        ASSERT_TRUE(
            waitUntil([&] { return editor->previews() && editor->previews()->revision() == 1; }));
        editor->session()->setValue(u"name"_qs, u"etalage-blokken-2.pdf"_qs);
        press(editor->refreshButton());
        ASSERT_TRUE(
            waitUntil([&] { return calls(u"corvanePdflibBlocks"_qs, u"toVolatilePDF"_qs) == 1; }));
        // The server stored the rendered form; the store hears of its new version.
        JsonMapPtr rendered = m_served->records.record(u"CorvaneFile"_qs, 2440);
        rendered->set(u"name"_qs, u"etalage-blokken-2.pdf"_qs);
        m_served->records.write(u"CorvaneFile"_qs, rendered);
        // The version after the rendered form was stored. The write-back below has to carry this
        // one.
        const qint64 storedVersion = serverVersion();
        ASSERT_TRUE(storeFollowsServer());
        CorvanePreviewChanged notice;
        notice.id = 2440;
        notice.className = u"CorvaneFile"_qs;
        m_bus.fire(notice);
        ASSERT_TRUE(waitUntil([&] { return !editor->isRefreshing(); }));
        // Has the server change the file just before it handles the update, so the version the
        // editor sends is already out of date and is refused.
        if (c.newerOnServer)
            m_served->records.switches.changeBeforeUpdateOf = 2440;
        press(editor->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        const QList<RecordedRequest> updates =
            m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs);
        ASSERT_EQ(updates.size(), 1);
        const JsonMap *sent = updates.at(0).argument(u"file").mapIf();
        ASSERT_NE(sent, nullptr);
        // The write-back joins two states: the fields as they were at the open and the version
        // stored since. If the file was opened at version 4 and the rendering stored 5, the old
        // name goes out with version 5; with 4 the server would refuse it.
        EXPECT_EQ(sent->value(u"name").toString(), u"etalage-blokken.pdf"_qs) << "as opened";
        EXPECT_EQ(sent->value(u"version").toInt(), storedVersion);
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"insert"_qs), 0);
        // The message may arrive after the editor has asked to close, so the test waits for the
        // expected number before it compares the texts.
        ASSERT_TRUE(waitUntil([&] { return errors.size() == c.errors.size(); }));
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(m_served->records.record(u"CorvaneFile"_qs, 2440)->value(u"name").toString(),
                  c.storedName);
        dispose();
    }
}

// Cancel writes nothing for a file never rendered or whose stored version did not move since it
// was opened, and never inserts a new file.
TEST_F(RecordEditorsTest, FileEditorCancelNeverInserts)
{
    signInAsAnna();
    provide();
    // No preview notice is fired in this test, so a Refresh ends by its time-out. A short one
    // keeps the rounds quick.
    ZTFileRecordEditorSlideout::fileWaits().previewTimeout = std::chrono::milliseconds(50);
    struct Case
    {
        const char *name;
        QString payload;
        bool refresh;
    };
    // Each row lacks one condition for a write-back: a stored record, a Refresh, or a version that
    // moved since the open.
    const Case cases[] = {
        {"a new blocks file after a Refresh",
         fileJson(*m_served, u"blocks"_qs, u"nieuw.pdf"_qs, std::nullopt), true},
        {"a stored blocks file without a Refresh", u"2440"_qs, false},
        {"a stored blocks file whose version did not move", u"2440"_qs, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        stops.clear();
        auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, c.payload);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitUntil([&] { return editor->previews() && !editor->isBusy(); }));
        if (c.refresh) {
            press(editor->refreshButton());
            // Refresh switches the source of the pages at the press itself, so this is checked
            // without a wait.
            ASSERT_EQ(editor->previews()->storage(), CorvaneFileStorageEnum::volatile_);
            ASSERT_TRUE(waitUntil([&] { return !editor->isRefreshing(); }));
        }
        press(editor->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"insert"_qs), 0);
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"update"_qs), 0);
        dispose();
    }
    // fileWaits() is shared by the file editors of the whole process. The defaults are put back so
    // that the tests that follow run with their normal waits.
    ZTFileRecordEditorSlideout::fileWaits() = {};
}

// A new layout file gets its PDF after the insert: from the server's generator while it has a
// consumer (with the snackbar), else from the formatter, given the new id; then the editor
// closes.
TEST_F(RecordEditorsTest, FileEditorRebuildsAnInsertedLayoutFile)
{
    signInAsAnna();
    provide();
    // These locals are given to m_root by address. Each round ends with dispose(), so the slideout
    // that uses them is gone before they are.
    ZTConfigurationModel configuration(m_bus, ZTCommandLineOptions{});
    std::optional<std::pair<QString, QList<qint64>>> formatted;
    ZTDialogFactories factories;
    // Stands in for the formatter dialog: it notes who called and for which ids, and returns an
    // empty dialog, so nothing opens.
    factories.penrovaFormatter = [&formatted](const QString &caller, const QList<qint64> &ids,
                                              bool withCloseButton) {
        EXPECT_TRUE(withCloseButton) << "the editor's formatter offers Cancel and Close";
        formatted = std::pair(caller, ids);
        return ZTMadeDialog{};
    };
    m_root.provideExternal<ZTConfigurationModel>(&configuration);
    m_root.provideExternal<ZTDialogFactories>(&factories);
    struct Case
    {
        const char *name;
        qint64 consumers;
        bool onServer;
    };
    const Case cases[] = {{"generator", 1, true}, {"formatter", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_served->generators.clear();
        // The number of consumers decides the path: with 1 the server's generator is asked to
        // rebuild, with 0 the formatter is called on the client.
        m_served->generators.switches.consumers = c.consumers;
        formatted.reset();
        stops.clear();
        // A name of its own for each round, by which the inserted record is found again
        // afterwards.
        const QString name = QStringLiteral("layout-%1.pdf").arg(QString::fromUtf8(c.name));
        auto *editor = open<ZTFileRecordEditorSlideout>(
            Tags::fileRecordEditorSlideout,
            fileJson(*m_served, u"penrova"_qs, u"layout.pdf"_qs, std::nullopt));
        ASSERT_NE(editor, nullptr);
        editor->session()->setValue(u"name"_qs, name);
        press(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        // The editor does not report the new id, so it is looked up on the server by the name. 0
        // stands for not found, which the check after the loop rejects.
        qint64 inserted = 0;
        for (const JsonMapPtr &file : m_served->records.recordsOf(u"CorvaneFile"_qs)) {
            if (file->value(u"name").toString() == name)
                inserted = file->value(u"id").toInt();
        }
        ASSERT_GT(inserted, 0);
        using Update = TemplateGenerators::Update;
        if (c.onServer) {
            ASSERT_TRUE(waitUntil([&] { return !m_served->generators.updates().isEmpty(); }));
            EXPECT_EQ(m_served->generators.updates(),
                      (QList<Update>{{u"corvanePenrova"_qs, inserted}}));
            // Looked up at the window and not in the editor, which has already asked to close by
            // the time the message is read.
            const ZTSnackbar *snackbar = ZTSnackbar::current(m_window.get());
            ASSERT_NE(snackbar, nullptr);
            EXPECT_EQ(snackbar->text(), u"Rebuilding PDF files on the server..."_qs);
            EXPECT_FALSE(formatted.has_value());
        } else {
            // No wait is needed: the formatter has to have been called before the editor fires its
            // stop. The caller it gets is the editor's component id.
            ASSERT_TRUE(formatted.has_value());
            EXPECT_EQ(formatted->first, kEditorId);
            EXPECT_EQ(formatted->second, QList<qint64>{inserted});
            EXPECT_TRUE(m_served->generators.updates().isEmpty());
        }
        dispose();
    }
}

// The caption is the customer's file-record caption of the record as last read back.
TEST_F(RecordEditorsTest, FileEditorCaptionIsTheCustomersFileRecordCaption)
{
    signInAsAnna();
    provide();
    ZTCustomerCallbackProviders callbacks;
    callbacks.fileRecordCaptionProvider = [](const ZTHookContext &,
                                             const IDatabaseObject &r) -> QString {
        return u"Affiche: "_qs + r.name;
    };
    m_root.provideExternal<ZTCustomerCallbackProviders>(&callbacks);
    auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout,
                                                    fileJson(*m_served, u"image"_qs, u"a.png"_qs));
    ASSERT_NE(editor, nullptr);
    // The function is kept and called twice, since it reads the record anew on each call. Validate
    // is what reads the form back: until then the typed name is not in the caption. The folder
    // editor differs and keeps the name it was launched with.
    const std::function<QString()> caption = editor->caption(editor);
    EXPECT_EQ(caption(), u"Affiche: a.png"_qs);
    editor->session()->setValue(u"name"_qs, u"b.png"_qs);
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return !oks.isEmpty() || !errors.isEmpty(); }));
    EXPECT_EQ(caption(), u"Affiche: b.png"_qs);
}

// A "blocks" file shows its three pages beside the form with a pager that moves the gallery;
// the page on another origin is fetched without the Authorization header, the server's own with
// it; a missing link shows the camera-off picture; a preview notice of the file fetches again.
TEST_F(RecordEditorsTest, FileEditorShowsTheBlocksPreviewsAndFollowsANotice)
{
    signInAsAnna();
    provide();
    auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, u"2440"_qs);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return editor->previews() && editor->previews()->revision() == 1; }));
    ASSERT_NE(editor->gallery(), nullptr);
    EXPECT_EQ(editor->gallery()->pageCount(), 3);
    EXPECT_FALSE(editor->pager()->isHidden());
    EXPECT_EQ(editor->pagingModel()->pageCount(), 3);
    // Pages count from 0, so 2 is the last of the three, the one on another origin.
    editor->pagingModel()->gotoPage(2);
    ASSERT_TRUE(waitUntil([&] { return editor->gallery()->currentPage() == 2; }));
    ZTZoomableImageView *third = editor->gallery()->pageView(2);
    ASSERT_TRUE(waitUntil([&] { return third->state() == ZTZoomableImageView::State::shown; }))
        << third->failureText().toStdString();
    const QList<FileImageDownload> gets = m_served->images.downloads();
    // Pages are loaded as they are needed, so the test asks for no more than two downloads: one
    // with the header and one without.
    ASSERT_GE(gets.size(), 2);
    for (const FileImageDownload &get : gets) {
        SCOPED_TRACE(get.page);
        EXPECT_EQ(get.fileId, 2440);
        EXPECT_EQ(get.authorization.isEmpty(), get.page == 2) << "only the own origin's header";
    }

    // From here on the server has no link for a page. It is set before the notices, so that the
    // second round of fetches gets this answer.
    m_server.setAnswerSequence(u"corvaneStorage"_qs, u"getPreviewLink"_qs,
                               {HttpReply{200, QByteArrayLiteral("null")}});
    // A notice of file 819 goes first and must be ignored. The count below tells: three links at
    // the open and three for the own notice make 6, and reacting to both would make 9.
    CorvanePreviewChanged other;
    other.id = 819;
    other.className = u"CorvaneFile"_qs;
    m_bus.fire(other);
    CorvanePreviewChanged own = other;
    own.id = 2440;
    m_bus.fire(own);
    ASSERT_TRUE(waitUntil([&] { return editor->previews()->revision() == 2; }));
    EXPECT_EQ(calls(u"corvaneStorage"_qs, u"getPreviewLink"_qs), 6) << "once for the file's notice";
    EXPECT_EQ(editor->gallery()->currentPage(), 2) << "the pager's page stays";
    editor->pagingModel()->gotoPage(0);
    ASSERT_TRUE(waitUntil([&] { return editor->gallery()->currentPage() == 0; }));
    ZTZoomableImageView *first = editor->gallery()->pageView(0);
    ASSERT_TRUE(waitUntil([&] { return first->state() == ZTZoomableImageView::State::shown; }));
    // The size tells the placeholder from a real page, whose link is missing since the changed
    // answer.
    EXPECT_EQ(first->image().size(), QSize(160, 120)) << "the camera-off picture";

    // A file that is not a "blocks" file has no preview pane.
    dispose();
    // The previews object exists and loads for this file as well. What is left out is the gallery,
    // and with it the pager.
    auto *plain = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, u"819"_qs);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(waitUntil([&] { return plain->previews() && plain->previews()->revision() == 1; }));
    EXPECT_EQ(plain->gallery(), nullptr);
    EXPECT_TRUE(plain->pager()->isHidden());
}

// Refresh has the server render the form: busy until the pages it announces are fetched from
// the volatile storage (for good), or, when the server stays silent, until the time-out says so.
TEST_F(RecordEditorsTest, FileEditorRefreshEndsByTheNoticeOrTheTimeOut)
{
    signInAsAnna();
    provide();
    struct Case
    {
        const char *name;
        bool silent;
        QStringList errors;
    };
    const Case cases[] = {{"announced", false, {}}, {"silent", true, {u"No preview came back"_qs}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        errors.clear();
        // The two limits keep the endings apart: 100 ms lets the silent round run into its
        // time-out, while 60 seconds is so long that the announced round can end only by the
        // notice.
        ZTFileRecordEditorSlideout::fileWaits().previewTimeout =
            c.silent ? std::chrono::milliseconds(100) : std::chrono::milliseconds(60'000);
        if (c.silent) // in place of the server's answer, which announces the pages
            m_server.setResult(u"corvanePdflibBlocks"_qs, u"toVolatilePDF"_qs, JsonValue(true));
        auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, u"2440"_qs);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(
            waitUntil([&] { return editor->previews() && editor->previews()->revision() == 1; }));
        ASSERT_FALSE(editor->refreshButton()->isHidden());
        press(editor->refreshButton());
        // Checked directly after the press, before any answer can have come: Refresh makes the
        // editor busy at once, and that blocks Save.
        EXPECT_TRUE(editor->isRefreshing());
        EXPECT_TRUE(editor->saveButton()->isDisabledButton()) << "busy";
        ASSERT_TRUE(
            waitUntil([&] { return calls(u"corvanePdflibBlocks"_qs, u"toVolatilePDF"_qs) == 1; }));
        if (!c.silent) { // the server's notice, as the push connection hands it on
            CorvanePreviewChanged notice;
            notice.id = 2440;
            notice.className = u"CorvaneFile"_qs;
            m_bus.fire(notice);
        }
        ASSERT_TRUE(waitUntil([&] { return !editor->isRefreshing(); }));
        EXPECT_EQ(editor->previews()->storage(), CorvaneFileStorageEnum::volatile_);
        // One Refresh validates the form once and then has it rendered once. The later notice
        // fetches pages and must not start another rendering.
        EXPECT_EQ(calls(u"corvaneFilePersister"_qs, u"validate"_qs), 1);
        EXPECT_EQ(calls(u"corvanePdflibBlocks"_qs, u"toVolatilePDF"_qs), 1);
        // The revision rises when a set of pages has arrived: from 1 to 2 after the notice. In the
        // silent round it stays at 1, although the storage was switched there too.
        EXPECT_EQ(editor->previews()->revision(), c.silent ? 1 : 2);
        EXPECT_EQ(errors, c.errors);
        if (!c.silent) {
            const QList<RecordedRequest> links =
                m_server.calls(u"corvaneStorage"_qs, u"getPreviewLink"_qs);
            ASSERT_FALSE(links.isEmpty());
            // The last link was asked for with storage id 1, which shows that the new pages were
            // taken from the volatile storage.
            EXPECT_EQ(links.last().argument(u"storageId").toInt(), 1);
        }
        dispose();
    }
    ZTFileRecordEditorSlideout::fileWaits() = {};
}

// For a user who is not a manager an edit refreshes the pages by itself once the typing rests.
TEST_F(RecordEditorsTest, FileEditorRefreshesAfterAnEditOfAUserWhoIsNoManager)
{
    signInAs(u"bas@porvelt.example"_qs, u"demo-bas-103"_qs, 103);
    provide();
    // A short rest after typing, set before the editor opens, so that the refresh follows the edit
    // within the wait.
    ZTFileRecordEditorSlideout::fileWaits().refreshDebounce = std::chrono::milliseconds(10);
    auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, u"2440"_qs);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return editor->previews() && editor->previews()->revision() == 1; }));
    // The edit is the sole trigger here: neither Refresh nor Save is pressed, and still the server
    // has to be asked to render.
    editor->session()->setValue(u"name"_qs, u"etalage-blokken-2.pdf"_qs);
    ASSERT_TRUE(
        waitUntil([&] { return calls(u"corvanePdflibBlocks"_qs, u"toVolatilePDF"_qs) == 1; }));
    const QList<RecordedRequest> rendered =
        m_server.calls(u"corvanePdflibBlocks"_qs, u"toVolatilePDF"_qs);
    EXPECT_EQ(rendered.first().argument(u"file").mapIf()->value(u"name").toString(),
              u"etalage-blokken-2.pdf"_qs)
        << "the unsaved form";
    ZTFileRecordEditorSlideout::fileWaits() = {};
}

} // namespace
} // namespace zt
