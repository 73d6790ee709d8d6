// The link editors over the demo server, signed in as anna: their values, Clear, the selection
// dialogs answered as a user would (a record chosen, or cancelled), the customer record's own
// stores, the content of a linked file, and the store-data folder's look-up.
#include "../signed_in_widget_test.h"

#include "core/apps/applications_store.h"
#include "core/apps/zt_application_events.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/events/app_events.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/dialogs/zt_selection_dialogs.h"
#include "widgets/metadata/zt_metadata_link_editors.h"
#include "widgets/metadata/zt_metadata_links.h"
#include "zt_until.h"

#include <QLabel>
#include <QTest>

namespace zt {
namespace metadata_link_editors_test {

using namespace Qt::StringLiterals;

// These ids must match the records the demo server holds; the tests rely on the relations noted
// beside them as well as on the numbers.
constexpr qint64 kDnaFolder = 1004;
constexpr qint64 kNoord = 1240;    // 1001.json
constexpr qint64 kZuid = 1244;     // 2001.json
constexpr qint64 kGuide = 506;     // huisstijlgids.pdf, stored
constexpr qint64 kNoContent = 530; // belongs to the guide
constexpr qint64 kCircleA = 531;   // kring-a.pdf and kring-b.pdf belong to each other

// Puts a full set of stores around the signed-in client and offers them in the scope from which
// the editors get their services. Tests make an editor with edit(), act on it, and read the
// outcome from getValue, from the change counter and from the gathered error and start events.
// Counter and lists belong to the fixture and carry on from one editor to the next, so a test with
// several cases resets what it compares.
class MetadataLinkEditorsTest : public SignedInWidgetTest
{
protected:
    // The base comes first because the stores are built on its client, bus and model. After that
    // the order follows the references: the folders store takes both the cache and the definitions
    // store, so those two exist before it.
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        m_cache = std::make_unique<SimpleCaching>(m_bus);
        // Made after the sign-in: bound to anna's customer from the start.
        m_definitions =
            std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model, kPorvelt);
        m_folders = std::make_unique<FoldersStore>(*m_client, m_bus, *m_cache, *m_model,
                                                   *m_definitions, kPorvelt);
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model, kPorvelt);
        m_users = std::make_unique<UsersStore>(*m_client, m_bus, *m_model);
        m_applications = std::make_unique<ApplicationsStore>(m_bus);
        // The scope gets plain pointers while the fixture keeps the ownership, so a store must not
        // be replaced or released while an editor or dialog may still use it.
        m_scope->provideExternal<SimpleCaching>(m_cache.get());
        m_scope->provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        m_scope->provideExternal<FoldersStore>(m_folders.get());
        m_scope->provideExternal<FilesStore>(m_files.get());
        m_scope->provideExternal<UsersStore>(m_users.get());
        m_scope->provideExternal<ZTCustomerConfiguration>(&m_customerConfiguration);
        m_scope->provideExternal<ZTApplicationsStore>(m_applications.get());
        m_scope->provideExternal<IUuidFactory>(&m_uuids);
        // Events are only gathered here. The bus delivers from the event loop, so tests wait for a
        // list to fill instead of reading it right after the action.
        m_errors = m_bus.listen<SimpleErrorEvent>(
            m_host.get(), [this](const SimpleErrorEvent &e) { errors.append(e.message); });
        m_starts = m_bus.listen<ZTApplicationStartEvent>(
            m_host.get(), [this](const ZTApplicationStartEvent &e) { starts.append(e.info); });
        m_host->resize(900, 600);
    }
    // The editor is a child of the host and is also held by a unique_ptr, so it goes first;
    // otherwise the host would delete it and the pointer would delete it again. Microtasks left by
    // the widgets are drained while the stores still exist. The stores then go in the reverse
    // order of their making, which releases the folders store before the definitions and the cache
    // it refers to.
    void TearDown() override
    {
        m_editor.reset();
        m_host.reset();
        drainMicrotasks();
        m_applications.reset();
        m_users.reset();
        m_files.reset();
        m_folders.reset();
        m_definitions.reset();
        m_cache.reset();
        SignedInWidgetTest::TearDown();
    }

    // An editor of one field "link" of that input type on a record, shown in the host.
    template <class Editor = ZTMetadataLinkEditorBase>
    Editor *edit(const QString &inputType, const FieldValue &stored, const QString &settings = {},
                 std::shared_ptr<IDatabaseObject> record = {}, bool disabled = false)
    {
        // Starts from an empty definition on every call, so no setting of an earlier editor
        // reaches the next one.
        m_definition = CorvaneMetadataDefinition::empty();
        m_definition.id = 990;
        m_definition.name = u"link"_s;
        m_definition.inputType = inputType;
        m_definition.active = true;
        if (!settings.isEmpty())
            m_definition.settings = JsonBlob::fromString(settings);
        // The flag is read only here: a test has to set it before calling edit(), and an editor
        // that already exists does not follow a later change.
        if (contentViewer)
            m_definition.setField(u"withFileContentViewer"_s, true);
        // Without a record of its own a test gets an active file of the signed-in customer.
        // Passing one is how a test gets an inactive record or a customer record.
        if (!record) {
            auto file = std::make_shared<CorvaneFile>(CorvaneFile::empty());
            file->id = 520;
            file->customerId = kPorvelt;
            file->active = true;
            record = file;
        }
        // No stored value leaves the field unset instead of writing an empty one, which is what
        // lets a "defaultValue" take effect.
        if (!isNone(stored))
            record->setField(u"link"_s, stored);
        m_record = record;
        JsonMap map;
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(m_definition));
        map.set(u"disabled"_s, disabled);
        // Counts every report and is never reset here. A test that goes through several editors
        // either sets the counter back or compares the running total.
        map.set(u"valueChangedCallback"_s,
                MetadataEditorParameters::callbackValue(
                    [this](IMetadataEditorComponent &, IMetadataEditorState &) { ++changes; }));
        // Destroys the previous editor before the next one is made, so pointers from an earlier
        // edit() are dangling from here on.
        m_editor.reset();
        // Makes the editor through the registration table, so the tests also cover which class is
        // registered for an input type. Rows without an editor are passed over; if several rows
        // matched, the last one would remain.
        for (const ZTMetadataTypeRegistration &row :
             ZTMetadataTypeRegistrations::instance().rows()) {
            if (row.inputType == inputType && row.editor)
                m_editor.reset(row.editor(context(), u"e"_s, map, m_host.get()));
        }
        if (m_editor)
            m_editor->show();
        // Null when no row matched, and also when the editor is not of the class asked for, so
        // callers assert the result before using it.
        return dynamic_cast<Editor *>(m_editor.get());
    }

    // Waits until a dialog of the class is visible and no longer processing, and gives null when
    // that does not happen in time. The dialog's model may still be missing then, so tests that
    // read it wait for it separately.
    template <class Dialog>
    Dialog *openedDialog()
    {
        Dialog *found = nullptr;
        const bool shown = waitUntil([&] {
            found = m_host->window()->findChild<Dialog *>();
            return found && found->isVisible() && !found->isProcessing();
        });
        return shown ? found : nullptr;
    }
    // Looks for the common base class, so it holds for file, folder and store-data dialogs alike.
    // A dialog closes from the event loop even with a delay of zero, hence the wait.
    bool dialogsGone()
    {
        return waitUntil([&] { return !m_host->findChild<ZTSelectionDialog *>(); });
    }

    std::unique_ptr<SimpleCaching> m_cache;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<FilesStore> m_files;
    std::unique_ptr<UsersStore> m_users;
    std::unique_ptr<ApplicationsStore> m_applications;
    // Offered to the scope by address, so a test can change a setting, such as the name of the DNA
    // folder, after the set-up.
    ZTCustomerConfiguration m_customerConfiguration;
    ZTUuidFactory m_uuids;
    ZTEventBusSubscription m_errors;
    ZTEventBusSubscription m_starts;
    CorvaneMetadataDefinition m_definition;
    // Shares the ownership of the record, so the caller's own pointer need not outlive the editor.
    std::shared_ptr<IDatabaseObject> m_record;
    std::unique_ptr<QWidget> m_editor;
    QStringList errors;
    QList<ZTApplicationInfo> starts;
    int changes = 0;
    bool contentViewer = false; // the definitions made get "withFileContentViewer"
};

// The texts an editor's row shows.
QString linkEditorShownTexts(const QWidget &editor)
{
    // Takes in labels at any depth and also those not visible at the moment, so a "-1" in a hidden
    // label would be found too.
    QStringList texts;
    for (const QLabel *label : editor.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(u'|');
}

// What each editor reads of its stored value or default, what it gives back, and Clear; an
// unset link shows "--" (a store link nothing), never the -1 it gives back.
TEST_F(MetadataLinkEditorsTest, ValuesDefaultsAndClear)
{
    struct Case
    {
        const char *name;
        QString inputType;
        FieldValue stored;
        QString settings;
        FieldValue value; // getValue before any change
        bool clearShown;
        FieldValue cleared; // getValue after Clear
    };
    const FieldValue none;
    const QList<qint64> noIds;
    // Ids are accepted as numbers or as digits in text; "abc" and "0" count as no link. For no
    // link the file editor gives -1, while template, shop and single store links give none. In the
    // mixed list only 1240 survives of "a", 1240 and null. After Clear the file editor with
    // default "123" gives -1 and does not fall back to 123.
    const std::vector<Case> cases = {
        {"file text", u"FileLink"_s, u"abc"_s, {}, qint64(-1), false, none},
        {"file zero", u"FileLink"_s, u"0"_s, {}, qint64(-1), false, none},
        {"file default", u"FileLink"_s, none, u"{\"defaultValue\":\"123\"}"_s, qint64(123), true,
         qint64(-1)},
        {"template text", u"PdflibBlocksTemplateLink"_s, u"abc"_s, {}, none, false, none},
        {"template", u"PdflibBlocksTemplateLink"_s, qint64(522), {}, qint64(522), true, none},
        {"folder", u"FolderLink"_s, u"404"_s, {}, qint64(404), true, qint64(-1)},
        // The shop's folder fields give none, never -1, without a folder.
        {"trunk", u"ShopTrunkOrderButton"_s, qint64(404), {}, qint64(404), true, none},
        {"trunk text", u"ShopTrunkOrderButton"_s, u"abc"_s, {}, none, false, none},
        {"user item zero", u"ShopUserItemOrderButton"_s, qint64(0), {}, none, false, none},
        {"store link text", u"DnaLink"_s, u"#dna:5;"_s, {}, none, false, none},
        {"store link", u"DnaLink"_s, u"1240"_s, {}, qint64(kNoord), true, none},
        {"store list mixed",
         u"DnaLinks"_s,
         u"[\"a\", 1240, null]"_s,
         {},
         QList<qint64>{kNoord},
         true,
         noIds},
        {"store list none", u"DnaLinks"_s, none, {}, noIds, false, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter runs on across editors, so it is set back here for the check that Clear
        // reports exactly once.
        changes = 0;
        auto *editor = edit(c.inputType, c.stored, c.settings);
        ASSERT_TRUE(editor);
        auto *state = dynamic_cast<IMetadataEditorState *>(editor);
        EXPECT_TRUE(sameFieldValue(state->getValue(), c.value));
        EXPECT_EQ(editor->clearButton()->isVisible(), c.clearShown);
        EXPECT_FALSE(linkEditorShownTexts(*editor).contains(u"-1"_s))
            << linkEditorShownTexts(*editor).toStdString();
        // Without a link there is no visible Clear button, so the rest of the case does not apply.
        if (!c.clearShown)
            continue;
        QTest::mouseClick(editor->clearButton(), Qt::LeftButton);
        EXPECT_TRUE(sameFieldValue(state->getValue(), c.cleared));
        EXPECT_FALSE(editor->clearButton()->isVisible());
        const QString shown = linkEditorShownTexts(*editor);
        EXPECT_FALSE(shown.contains(u"-1"_s)) << shown.toStdString();
        // File and folder links must show exactly "--". The other types are held only to not
        // showing "-1".
        if (c.inputType == u"FileLink" || c.inputType == u"FolderLink")
            EXPECT_EQ(shown, u"--"_s);
        EXPECT_EQ(changes, 1) << "Clear reports the change";
    }
}

// The store-data editors with the parameter "disabled" show the ids' text alone; an inactive
// record greys the row and disables both buttons.
TEST_F(MetadataLinkEditorsTest, DisabledFormsAndInactiveRecords)
{
    struct Case
    {
        QString inputType;
        FieldValue stored;
        QString text;
    };
    // The text is that of the ids, not of the records they point to: an unset single link reads
    // "0", an unset list "[]", and a stored list appears as it was written.
    for (const Case &c : {Case{u"DnaLink"_s, FieldValue(), u"0"_s},
                          Case{u"DnaLinks"_s, u"[1240, 1244]"_s, u"[1240, 1244]"_s},
                          Case{u"DnaLinks"_s, FieldValue(), u"[]"_s}}) {
        // The last argument is the "disabled" parameter; the record itself is the default active
        // one, so only the parameter can cause the difference.
        auto *editor = edit<ZTMetadataDnaLinkEditorBase>(c.inputType, c.stored, {}, {}, true);
        ASSERT_TRUE(editor && editor->disabledText());
        EXPECT_EQ(editor->disabledText()->text(), c.text);
        EXPECT_FALSE(editor->browseButton()->isVisible());
    }
    // Here the parameter stays false and the record's active flag alone disables the editor. The
    // buttons still exist, but as disabled ones.
    auto inactive = std::make_shared<CorvaneFile>(CorvaneFile::empty());
    inactive->id = 520;
    inactive->customerId = kPorvelt;
    inactive->active = false;
    auto *editor = edit(u"FileLink"_s, qint64(kGuide), {}, inactive);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->browseButton()->isDisabledButton());
    EXPECT_TRUE(editor->clearButton()->isDisabledButton());
    // Called directly, past the disabled button, so that the handler itself has to refuse.
    editor->ON_Clear();
    EXPECT_EQ(changes, 0) << "a disabled editor changes nothing";
}

// Browse: Cancel changes nothing and reports nothing; a chosen record becomes the link and is
// reported; the path viewer is made anew for it.
TEST_F(MetadataLinkEditorsTest, BrowseChoosesOrCancels)
{
    // Nothing is stored, so 506 comes from the settings alone; the dialog and, after Cancel, the
    // value must both use it.
    auto *file = edit<ZTMetadataRecordLinkEditor>(u"FileLink"_s, FieldValue(),
                                                  u"{\"defaultValue\":\"506\"}"_s);
    ASSERT_TRUE(file);
    QTest::mouseClick(file->browseButton(), Qt::LeftButton);
    auto *dialog = openedDialog<ZTFileSelectDialog>();
    ASSERT_TRUE(dialog);
    // The dialog can be visible before its model exists, and its parameters can be read only
    // through the model.
    ASSERT_TRUE(waitUntil([&] { return dialog->model() != nullptr; }));
    EXPECT_EQ(dialog->model()->params().fileRecordId, kGuide) << "the default is preselected";
    // An empty answer stands for Cancel, an id for a choice; a delay of zero closes without a
    // pause.
    dialog->answer().closeAfter(std::nullopt, std::chrono::milliseconds(0));
    ASSERT_TRUE(dialogsGone());
    EXPECT_TRUE(sameFieldValue(file->getValue(), FieldValue(qint64(kGuide))))
        << "it started from the default";
    EXPECT_EQ(changes, 0);

    QTest::mouseClick(file->browseButton(), Qt::LeftButton);
    dialog = openedDialog<ZTFileSelectDialog>();
    ASSERT_TRUE(dialog);
    dialog->answer().closeAfter(qint64(kNoContent), std::chrono::milliseconds(0));
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_EQ(file->link(), kNoContent);
    // Asked for after the change, because a viewer fetched earlier would be the one that was
    // replaced.
    const auto *viewer = dynamic_cast<const ZTMetadataLinkViewerBase *>(file->pathViewer());
    ASSERT_TRUE(viewer);
    // The path is put together from records that are still being loaded, so the text is waited
    // for.
    ASSERT_TRUE(waitUntil([&] {
        return viewer->shownValue() == u"Huisstijl/_Systeem/zonder-inhoud.pdf"_s;
    })) << viewer->shownValue().toStdString();

    // A folder link cleared, with only its default, opens inside the default folder.
    auto *folder = edit<ZTMetadataRecordLinkEditor>(u"FolderLink"_s, FieldValue(),
                                                    u"{\"defaultValue\":\"404\"}"_s);
    ASSERT_TRUE(folder);
    // Clearing first separates the two roles of the default: the link is gone, yet 404 still
    // decides where the dialog opens.
    QTest::mouseClick(folder->clearButton(), Qt::LeftButton);
    QTest::mouseClick(folder->browseButton(), Qt::LeftButton);
    auto *folders = openedDialog<ZTFolderSelectDialog>();
    ASSERT_TRUE(folders);
    ASSERT_TRUE(waitUntil([&] { return folders->model() != nullptr; }));
    EXPECT_TRUE(folders->model()->params().openFolder);
    EXPECT_EQ(folders->model()->params().folderRecordId, 404);
    folders->answer().closeAfter(std::nullopt, std::chrono::milliseconds(0));
    ASSERT_TRUE(dialogsGone());
    // Cancel leaves the cleared link as it was, so -1 remains and the default 404 does not return
    // as a value.
    EXPECT_TRUE(sameFieldValue(folder->getValue(), FieldValue(qint64(-1))));
}

// A customer record links one of that customer's files: the dialog's stores are its own, asking
// the server for that customer, and they go with the dialog.
TEST_F(MetadataLinkEditorsTest, ACustomerRecordBrowsesItsOwnFiles)
{
    // The record's own id is what counts here: the editor has to browse the files of customer 3,
    // not those of the customer anna is signed in for.
    auto customer = std::make_shared<CorvaneCustomer>(CorvaneCustomer::empty());
    customer->id = 3;
    customer->active = true;
    auto *editor = edit(u"FileLink"_s, FieldValue(), {}, customer);
    ASSERT_TRUE(editor);
    QTest::mouseClick(editor->browseButton(), Qt::LeftButton);
    auto *dialog = openedDialog<ZTFileSelectDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->model() != nullptr; }));
    // A QPointer turns null when its object is destroyed, so it can tell later whether the store
    // went with the dialog without keeping it alive.
    const QPointer<FoldersStore> own = dialog->model()->services().folders;
    EXPECT_NE(own.data(), m_folders.get());
    // The calls for top folders may include some made for the signed-in customer, so one request
    // carrying customerId 3 among them is enough.
    ASSERT_TRUE(waitUntil([&] {
        for (const RecordedRequest &r :
             m_server.calls(u"corvaneFolderPersister"_s, u"findIdsByParentId"_s))
            if (r.argument(u"customerId").toInt() == 3)
                return true;
        return false;
    })) << "the top folders are asked for customer 3";
    dialog->answer().closeAfter(std::nullopt, std::chrono::milliseconds(0));
    ASSERT_TRUE(dialogsGone());
    EXPECT_TRUE(waitUntil([&] { return own.isNull(); })) << "the stores go with the dialog";
}

// The content icon opens the stored content of the linked file or of the file it belongs to;
// files that belong to each other end in the missing-file error.
TEST_F(MetadataLinkEditorsTest, ContentOpensThroughTheOwnerOrReportsTheMissingFile)
{
    // An active application has to exist before the click, as the start event is expected to name
    // it as its parent.
    ZTApplicationInfo files;
    files.componentId = u"files-1"_s;
    m_applications->add(std::make_shared<ZTTabbedApplication>(u"files-1"_s, files));
    m_applications->activate(u"files-1"_s);
    // Puts the two linked files in the store. The files they belong to are not fetched here, so
    // following that relation is left to the editor.
    for (const qint64 id : {kNoContent, kCircleA})
        ASSERT_TRUE(runTask(m_files->fetchById(id)));
    struct Case
    {
        qint64 link;
        QString payload; // the content viewer's payload; empty: the error below
        QString error;
    };
    // File 530 has no content of its own and belongs to 506, so the viewer is started with payload
    // "506". File 531 belongs to kring-b.pdf, which belongs back to kring-a.pdf; the search must
    // end there, and the error names kring-b.pdf instead of the linked file.
    for (const Case &c : {Case{kNoContent, QString::number(kGuide), {}},
                          Case{kCircleA, {}, u"Physical file 'kring-b.pdf' does not exist"_s}}) {
        // Both cases share the lists, and the waits below end as soon as a list is not empty, so
        // leftovers would satisfy them too early.
        starts.clear();
        errors.clear();
        // The same link is edited twice, first without and then with the flag, because the
        // definition is fixed when the editor is made.
        contentViewer = false;
        auto *editor = edit<ZTMetadataRecordLinkEditor>(u"FileLink"_s, c.link);
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->contentIcon()) << "only with withFileContentViewer";
        contentViewer = true;
        editor = edit<ZTMetadataRecordLinkEditor>(u"FileLink"_s, c.link);
        ASSERT_TRUE(editor && editor->contentIcon());
        // The task's own result is not looked at; the outcome shows in the events, one start or
        // one error.
        runTask(editor->ON_FileContentClick());
        if (c.payload.isEmpty()) {
            // The bus hands the error on from the event loop.
            ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
            EXPECT_EQ(errors, QStringList{c.error});
            EXPECT_TRUE(starts.isEmpty());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !starts.isEmpty(); }));
        EXPECT_EQ(starts.first().componentTag, u"zt-file-content-viewer-pdf-slideout"_s);
        EXPECT_EQ(starts.first().payload, c.payload);
        EXPECT_EQ(starts.first().parentId, u"files-1"_s);
        EXPECT_EQ(starts.first().componentId.size(), 36);
    }
}

// Browse of a store-data link opens the DNA folder with the branch fields; without the folder
// it reports so and opens nothing. Cancel keeps the ids; a choice is reported.
TEST_F(MetadataLinkEditorsTest, StoreDataBrowseFindsTheFolderOrReportsIt)
{
    auto *list = edit<ZTMetadataEditorDnaLinks>(u"DnaLinks"_s, u"[1240]"_s);
    ASSERT_TRUE(list);
    QTest::mouseClick(list->browseButton(), Qt::LeftButton);
    auto *dialog = openedDialog<ZTFixedFolderFilesSelectDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->model() != nullptr; }));
    // The folder's id is not in the settings or the record; the editor has to find it from the
    // configured folder name before it can open the dialog.
    EXPECT_EQ(dialog->model()->params().folderRecordId, kDnaFolder);
    EXPECT_EQ(dialog->model()->params().fileRecordIds, QList<qint64>{kNoord});
    EXPECT_FALSE(dialog->model()->params().listFilter) << "anna has no region of her own";
    // The answer replaces the whole list instead of adding to it, so it holds the link already
    // present, 1240, next to the new 1244.
    dialog->answer().closeAfter(QList<qint64>{kNoord, kZuid}, std::chrono::milliseconds(0));
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_TRUE(sameFieldValue(list->getValue(), FieldValue(QList<qint64>{kNoord, kZuid})));
    EXPECT_EQ(list->dnaFolderId(), kDnaFolder);

    // Replaces the configured name by one that no folder has. It is done before the second editor
    // is made, so its look-up can only fail.
    m_customerConfiguration.folderDna = [] { return u"Geen-DNA"_s; };
    auto *single = edit<ZTMetadataEditorDnaLink>(u"DnaLink"_s, qint64(kNoord));
    ASSERT_TRUE(single);
    QTest::mouseClick(single->browseButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{u"No DNA folder found"_s});
    EXPECT_FALSE(m_host->window()->findChild<ZTSelectionDialog *>());
    // Looking for the folder must not create it. The count covers the whole test, so the first,
    // successful browse is held to this as well.
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_s, u"createByPathFragment"_s).size(), 0);
    EXPECT_TRUE(sameFieldValue(single->getValue(), FieldValue(qint64(kNoord))));
    // Still the one change of the list editor above: the failed browse added none.
    EXPECT_EQ(changes, 1);
}

// bas's own record holds the region Noord: his store-data dialog keeps to Noord's stores.
TEST_F(MetadataLinkEditorsTest, AUserWithARegionSeesThatRegionOnly)
{
    // The set-up signed in as anna, so the user has to be changed everywhere it is held: the
    // client's session, then the user model, then the definitions. The users store is given bas's
    // record last, since the region is read from it.
    ASSERT_TRUE(signIn(u"bas@porvelt.example"_s, u"demo-bas-103"_s));
    const std::optional<CorvaneUser> bas =
        runTask(m_client->corvaneUserPersister.findByAuthId(103));
    ASSERT_TRUE(bas);
    runTask(m_model->set(std::make_shared<const CorvaneUser>(*bas)));
    runTask(m_definitions->fetch());
    ASSERT_TRUE(runTask(m_users->fetchById(bas->id)));
    auto *editor = edit<ZTMetadataEditorDnaLink>(u"DnaLink"_s, FieldValue());
    ASSERT_TRUE(editor);
    // The region is found after the editor is made. Clicking before it is known could open the
    // dialog without the filter under test.
    ASSERT_TRUE(waitUntil([&] { return editor->fixedRegion() == u"Noord"_s; }));
    QTest::mouseClick(editor->browseButton(), Qt::LeftButton);
    auto *dialog = openedDialog<ZTFixedFolderFileSelectDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->model() != nullptr; }));
    // The files fetch that follows the dialog's settling wait: loading, then done.
    bool loading = false;
    bool fetched = false;
    // Two steps are needed because busyChanged may also fire before the fetch begins: "not
    // loading" counts as done only once loading has been seen. The dialog is the context object,
    // so the connection ends with it, and the local flags outlive it because the test waits for
    // the dialog to go.
    QObject::connect(dialog->model(), &ZTFixedFolderSelectModel::busyChanged, dialog, [&] {
        if (dialog->model()->isLoadingFiles())
            loading = true;
        else if (loading)
            fetched = true;
    });
    // A reference into the dialog's parameters, so it may be used only until the dialog closes.
    const ZTListFilter<CorvaneFile> &filter = dialog->model()->params().listFilter;
    ASSERT_TRUE(filter);
    ASSERT_TRUE(runTask(m_files->fetchById(kNoord)) && runTask(m_files->fetchById(kZuid)));
    // The filter is run by hand on one store of each region: 1240 from Noord stays and 1244 is
    // dropped.
    const QList<RecordPtr<CorvaneFile>> kept =
        filter({m_files->findById(kNoord), m_files->findById(kZuid)});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first()->id, kNoord);
    // The dialog has settled and listed its stores before it closes, so no wait of it is left
    // pending when the test ends.
    ASSERT_TRUE(waitUntil([&] { return fetched; }));
    dialog->answer().closeAfter(std::nullopt, std::chrono::milliseconds(0));
    ASSERT_TRUE(dialogsGone());
    // Opening, filtering and cancelling leave the unset link alone, so nothing was reported.
    EXPECT_EQ(changes, 0);
}

} // namespace metadata_link_editors_test
} // namespace zt
