// The Files application's drawer over the demo tenant: the entries an administrator and a
// read-only user are offered in "Campagnes / Voorjaar 2027", the menu icon, and what a tapped
// entry or a fab does (the drawer closed first, the flow with the ids of that moment).
#include "file_system_app_window.h"
#include "file_system_drawer_taps.h"
#include "zt_context_at.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "application/dialogs/zt_dialog_makers.h"
#include "application/dialogs/zt_penrova_formatter_dialog.h"
#include "application/registry/zt_unknown_components.h"
#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/connectors/zt_connector_slideouts.h"
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "application/slideouts/file_records/zt_file_record_viewer_slideout.h"
#include "application/slideouts/imports/zt_spreadsheet_import_slideout.h"
#include "application/slideouts/imports/zt_template_replace_slideout.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_launchers.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_configuration_model.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/messages/push_messages.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_brand_list.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_tab_media.h"
#include "widgets/metadata/zt_metadata_tabs.h"
#include "widgets/metadata/zt_metadata_viewers.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/slideout/zt_slideout.h"
#include "widgets/tabs/zt_tabbed_application_container.h"
#include "zt_scope_window.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTreeView>
#include <algorithm>

namespace zt {
namespace {

constexpr qint64 kDrawerCampagnes = 401;
constexpr qint64 kDrawerVoorjaar = 402;
constexpr qint64 kLockedByBas = 819; // affiche-voorjaar.pdf
const QString kDrawerAppId = QStringLiteral("files-drawer-1");
constexpr qint64 kStore = 1240; // 1001.json in "DNA", in Noord, with a media folder
constexpr qint64 kHuisstijl = 404;
constexpr qint64 kTypesFile = 520; // typen-overzicht.pdf

class FilesDrawerTest : public FileSystemAppWindowTest
{
protected:
    // Signed in, the application placed and walked into Voorjaar 2027 with files focused.
    ZTFileSystemApp &open(bool asBas, const QList<qint64> &files)
    {
        if (asBas)
            signInAsBas();
        else
            signInAsAnna();
        provideWindowWorld();
        ZTFileSystemApp &app = showFiles(kDrawerAppId, u"{}"_qs);
        return walkIntoVoorjaar(app, files);
    }

    // Once its settings came: Campagnes / Voorjaar 2027 listed, those files selected and
    // focused.
    ZTFileSystemApp &walkIntoVoorjaar(ZTFileSystemApp &app, const QList<qint64> &files)
    {
        EXPECT_TRUE(waitUntil(
            [&app] { return app.state().settingsLoaded() && !app.state().busy(); }, 20'000));
        runTask(app.state().ON_ChildFolderClick(kDrawerCampagnes));
        runTask(app.state().ON_FolderSelectionChanged({kDrawerVoorjaar}));
        EXPECT_TRUE(waitUntil([&] { return m_files->hasRecordsWithParent(kDrawerVoorjaar); }));
        app.state().ON_FileSelectionChanged(files);
        app.state().doUpdateFocus(FileSystemFocusMode::files);
        drainMicrotasks();
        return app;
    }

    // The menu's entries, a group's entries indented below it.
    static QStringList shownEntries(ZTFileSystemApp &app)
    {
        QStringList shown;
        const FileSystemDrawerContent content = app.state().drawer().build(
            app.drawerSnapshot(), SharedText::of(SharedText::Language::en));
        for (const FileSystemDrawerItem &item : content.items) {
            shown << item.caption;
            for (const FileSystemDrawerItem &child : item.children)
                shown << u"  "_qs + child.caption;
        }
        return shown;
    }

    static bool tap(ZTFileSystemApp &app, const QString &group, const QString &entry = {})
    {
        return tapDrawerEntry(app, group, entry);
    }
};

struct DrawerRoleCase
{
    const char *who;
    bool bas;
    QStringList entries;
    bool iconEnabled;
};

class FilesDrawerRolesTest : public FilesDrawerTest,
                             public ::testing::WithParamInterface<DrawerRoleCase>
{};

// The same place for both users: the administrator's roles open every group that has its
// handlers; the read-only roles keep the plain record actions, and the menu icon stays off.
TEST_P(FilesDrawerRolesTest, TheDrawerShowsTheEntriesTheRolesAllowWithTheirHandlers)
{
    const DrawerRoleCase &c = GetParam();
    ZTFileSystemApp &app = open(c.bas, {501});
    EXPECT_EQ(shownEntries(app), c.entries);
    ASSERT_NE(app.drawerMenu(), nullptr);
    EXPECT_EQ(app.drawerMenu()->rows().size(),
              std::count_if(c.entries.begin(), c.entries.end(),
                            [](const QString &e) { return !e.startsWith(u' '); }));
    auto *icon = qobject_cast<ZTIconButton *>(app.scaffold()->menuIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->isDisabledButton(), !c.iconEnabled);
    EXPECT_TRUE(app.editFab()->isVisible()) << "one file selected";
    EXPECT_FALSE(app.folderFab()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(AnnaAndBas, FilesDrawerRolesTest,
                         ::testing::Values(DrawerRoleCase{"anna",
                                                          false,
                                                          {u"Edit"_qs,
                                                           u"Add file"_qs,
                                                           u"Duplicate"_qs,
                                                           u"Move/Copy"_qs,
                                                           u"  Copy to ..."_qs,
                                                           u"  Move to ..."_qs,
                                                           u"Transfer"_qs,
                                                           u"  Upload"_qs,
                                                           u"  Download"_qs,
                                                           u"Import/Export"_qs,
                                                           u"  JSON import"_qs,
                                                           u"  JSON export (Files)"_qs,
                                                           u"Delete"_qs,
                                                           u"  Delete file"_qs,
                                                           u"Management"_qs,
                                                           u"  Metadata"_qs,
                                                           u"  Users"_qs,
                                                           u"  User-groups"_qs,
                                                           u"  Touch-up formulas"_qs,
                                                           u"PDF templates"_qs,
                                                           u"  Format"_qs,
                                                           u"  Replace template"_qs},
                                                          true},
                                           DrawerRoleCase{"bas",
                                                          true,
                                                          {u"Edit"_qs, u"Add file"_qs,
                                                           u"Duplicate"_qs, u"Transfer"_qs,
                                                           u"  Upload"_qs, u"  Download"_qs},
                                                          false}),
                         [](const ::testing::TestParamInfo<DrawerRoleCase> &info) {
                             return std::string(info.param.who);
                         });

// A closed drawer makes its menu when it opens: the menu it shows then has the entries of that
// moment, whatever the navigations before changed while it was closed.
TEST_F(FilesDrawerTest, AClosedDrawerShowsTheEntriesOfTheMomentItOpens)
{
    ZTFileSystemApp &app = open(false, {501});
    const FileSystemDrawerContent content =
        app.state().drawer().build(app.drawerSnapshot(), SharedText::of(SharedText::Language::en));
    ASSERT_FALSE(content.items.empty());
    app.scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app.scaffold()->isDrawerOpen(); }));
    const auto shownMenus = [&] {
        QList<ZTDrawerMenu *> shown;
        for (ZTDrawerMenu *menu : app.drawerPanel()->findChildren<ZTDrawerMenu *>()) {
            if (menu->isVisible())
                shown.append(menu);
        }
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] { return shownMenus().size() == 1; }));
    EXPECT_EQ(shownMenus().first()->rows().size(), qsizetype(content.items.size()));
}

// A tapped entry closes the drawer, then runs: the file bas holds is not deleted; Copy to
// launches the slideout with the ids selected at the tap, whatever is selected afterwards.
TEST_F(FilesDrawerTest, ATappedEntryClosesTheDrawerAndRunsItsFlowWithTheIdsOfThatMoment)
{
    ZTFileSystemApp &app = open(false, {kLockedByBas});
    app.scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app.scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(app, u"Delete"_qs, u"Delete file"_qs));
    EXPECT_FALSE(app.scaffold()->isDrawerOpen());
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList{u"Item is locked"_qs});
    EXPECT_TRUE(m_files->findById(kLockedByBas)) << "still there";

    app.state().ON_FileSelectionChanged({501, 503});
    drainMicrotasks();
    app.scaffold()->openDrawer();
    ASSERT_TRUE(tap(app, u"Move/Copy"_qs, u"Copy to ..."_qs));
    app.state().ON_FileSelectionChanged({502});
    ASSERT_TRUE(waitUntil([&] { return !starts.isEmpty(); }));
    const ZTApplicationInfo &copy = starts.first().info;
    EXPECT_EQ(copy.componentTag, ZTComponentTags::fileCopyToSlideout);
    EXPECT_EQ(copy.parentId, std::optional(kDrawerAppId));
    EXPECT_TRUE(copy.modal);
    const QJsonObject payload = QJsonDocument::fromJson(copy.payload.toUtf8()).object();
    EXPECT_EQ(payload.value(u"mode"_qs).toString(), u"copy"_qs);
    EXPECT_EQ(payload.value(u"recordIds"_qs).toArray(), (QJsonArray{501, 503}));

    // The edit fab: the one selected file's editor, on a copy with the system fields.
    starts.clear();
    QTest::mouseClick(app.editFab(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !starts.isEmpty(); }));
    EXPECT_EQ(starts.first().info.componentTag, ZTComponentTags::fileRecordEditorSlideout);
    const JsonObjectV2 edited = JsonObjectV2::fromJsonString(starts.first().info.payload);
    EXPECT_EQ(edited.getInteger(u"id"), 502);
    EXPECT_TRUE(edited.getIntegers(u"metadataDefinitionIds").contains(301)) << "the name field";
}

// The Files application as the desktop opens it: the real registry builds it and its slideouts
// in a tab of the container over the real applications store.
// The program's registry without the layout-template editor, so that Edit of a layout file
// stands for an editor that has no component.
class RegistryWithoutLayoutEditor final : public IWidgetFactory
{
public:
    static inline const QString kLeftOut = u"zt-file-record-editor-penrova-slideout"_qs;

    std::optional<Constructor> factory(const QString &tag) const override
    {
        return tag == kLeftOut ? std::nullopt : m_all.factory(tag);
    }
    QWidget *create(const QString &tag, const ZTComponentContext &context,
                    const std::optional<QString> &key = {},
                    const std::optional<JsonMap> &parameters = {},
                    QWidget *parent = nullptr) const override
    {
        return tag == kLeftOut ? nullptr : m_all.create(tag, context, key, parameters, parent);
    }
    bool isRegistered(const QString &tag) const override
    {
        return tag != kLeftOut && m_all.isRegistered(tag);
    }

private:
    ZTWidgetFactory m_all;
};

class FilesInTabTest : public FilesDrawerTest
{
protected:
    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        m_store.reset();
        FilesDrawerTest::TearDown();
    }

    // The store records' label tree, as the program loads it at sign-in from its assets.
    bool loadStoreLabels()
    {
        const auto read = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly)
                       ? parseJson(QByteArrayView(file.readAll())).toMap()
                       : JsonMapPtr();
        };
        const JsonMapPtr tree = read(u":/assets/configuration/labels/porvelt/dna_labels.json"_qs);
        const JsonMapPtr noord =
            read(u":/assets/configuration/labels/porvelt/dna_Noord_labels.json"_qs);
        if (!tree || !noord)
            return false;
        for (const auto &[key, value] : *tree)
            m_application->labels().set(key, value);
        m_application->labels().set(u"rsNoord"_qs, noord->value(u"rs"));
        m_application->labels().set(
            u"ff"_qs, parseJson(QByteArrayView(R"({"_text":"Media","_sortKey":"#2"})")));
        return true;
    }

    // The record viewer shown last, of the record with that caption when one is given.
    ZTFileRecordViewerSlideout *shownRecordViewer(const QString &caption = {})
    {
        for (auto *shown : m_window->findChildren<ZTFileRecordViewerSlideout *>()) {
            if (shown->isVisible() && (caption.isEmpty() || shown->caption(shown)() == caption))
                return shown;
        }
        return nullptr;
    }

    // The Files application in Huisstijl with the info of "typen-overzicht.pdf" opened.
    bool openTypesFileInfo()
    {
        ZTFileSystemApp *app = startFiles(u"{}"_qs);
        if (!app ||
            !waitUntil([&] { return app->state().settingsLoaded() && !app->state().busy(); },
                       20'000))
            return false;
        runTask(app->state().ON_FolderSelectionChanged({kHuisstijl}));
        if (!waitUntil([&] { return m_files->findById(kTypesFile) != nullptr; }))
            return false;
        app->ON_FileItemInfo(kTypesFile);
        return true;
    }

    ZTFileSystemApp *openTab(const QList<qint64> &files)
    {
        ZTFileSystemApp *app = startFiles(u"{}"_qs);
        return app ? &walkIntoVoorjaar(*app, files) : nullptr;
    }

    // The Files application of the payload in a tab, as the desktop's drawer starts it.
    ZTFileSystemApp *startFiles(const QString &payload)
    {
        signInAsAnna();
        provideWindowWorld();
        m_root.provideExternal<IWidgetFactory>(&m_registry);
        m_store = std::make_unique<ZTApplicationsStoreImpl>(m_bus);
        m_root.provideExternal<ZTApplicationsStore>(m_store.get());
        m_notFound = m_bus.listen<ZTApplicationNotFoundEvent>(
            &m_context, [this](const ZTApplicationNotFoundEvent &e) { errors.append(e.message); });
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        m_window->place<ZTTabbedApplicationContainer>(testing::contextAt(m_window.get()),
                                                      ZTTabbedApplicationContainer::Params{});
        m_window->resize(1400, 800);
        m_window->show();
        ZTApplicationInfo info;
        info.componentId = kDrawerAppId;
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.payload = payload;
        m_bus.fire(ZTApplicationStartEvent{kDrawerAppId, info});
        const auto app = [this] {
            const ZTTabbedApplicationPtr tab = m_store->fetch(kDrawerAppId);
            return tab ? qobject_cast<ZTFileSystemApp *>(tab->info.componentRef.data()) : nullptr;
        };
        if (!waitUntil([&] { return app() != nullptr; }))
            return nullptr;
        return app();
    }

    ZTUnknownSlideout *shownPlaceholder() const
    {
        for (ZTUnknownSlideout *shown : m_window->findChildren<ZTUnknownSlideout *>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    }

    // The question open anywhere (an overlay of the window or a window of its own).
    static ZTYesNoDialog *openQuestion()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *dialog = qobject_cast<ZTYesNoDialog *>(widget);
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Whether the server holds a lock on the file (the demo holds other users' locks too).
    bool isHeld(qint64 fileId) const
    {
        const QList<EntityLocks::Lock> &held = m_served->locks.locks();
        return std::any_of(held.begin(), held.end(), [fileId](const EntityLocks::Lock &lock) {
            return lock.className == u"CorvaneFile"_qs && lock.recordId == fileId;
        });
    }

    bool isHeldFolder(qint64 folderId) const
    {
        const QList<EntityLocks::Lock> &held = m_served->locks.locks();
        return std::any_of(held.begin(), held.end(), [folderId](const EntityLocks::Lock &lock) {
            return lock.className == u"CorvaneFolder"_qs && lock.recordId == folderId;
        });
    }

    QList<qint64> unlockedIds() const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.unlocked())
            ids << lock.recordId;
        return ids;
    }

    RegistryWithoutLayoutEditor m_registry;
    std::unique_ptr<ZTApplicationsStoreImpl> m_store;
    ZTEventBusSubscription m_notFound;
};

// Edit of a file whose editor has no component yet opens the placeholder as an ordinary,
// opaque slideout without an error popup and keeps no lock: once it is closed, Delete deletes
// the file, and the server saw the file released exactly once.
TEST_F(FilesInTabTest, AnEditorWithoutComponentKeepsNoLockAndTheFileCanBeDeleted)
{
    // A layout template's editor has no component yet.
    m_served->records.record(u"CorvaneFile"_qs, 501)->set(u"fileType"_qs, JsonValue(u"penrova"_qs));
    ASSERT_FALSE(m_registry.isRegistered(u"zt-file-record-editor-penrova-slideout"_qs))
        << "the editor got its component: pick another without one";
    ZTFileSystemApp *app = openTab({501});
    ASSERT_NE(app, nullptr);
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(*app, u"Edit"_qs));
    ASSERT_TRUE(waitUntil([&] { return shownPlaceholder() && app->scaffold()->isSlideoutOpen(); }));
    ZTUnknownSlideout *placeholder = shownPlaceholder();
    EXPECT_EQ(placeholder->messageLabel()->text(),
              u"Application not found (zt-file-record-editor-penrova-slideout)"_qs);
    ASSERT_NE(placeholder->frame(), nullptr);
    EXPECT_TRUE(placeholder->frame()->panel()->isVisible()) << "drawn on the slideout's panel";
    EXPECT_TRUE(placeholder->frame()->panel()->geometry().contains(
        placeholder->parametersView()->mapTo(placeholder->frame(), QPoint(0, 0))));
    ASSERT_TRUE(waitUntil([&] { return unlockedIds() == QList<qint64>{501}; }))
        << "released at once, as the placeholder takes nothing over";
    EXPECT_FALSE(isHeld(501));

    QTest::mouseClick(placeholder->closeButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !app->scaffold()->isSlideoutOpen(); }));

    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(*app, u"Delete"_qs, u"Delete file"_qs));
    ASSERT_TRUE(waitUntil([] { return openQuestion() != nullptr; }));
    QTest::mouseClick(openQuestion()->yesButton()->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !m_served->records.record(u"CorvaneFile"_qs, 501); }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(unlockedIds(), QList<qint64>{501}) << "released once; the deleted file needs none";
}

// Anna edits "Voorjaar 2027" through the drawer: the folder editor opens on the locked folder
// with its context, saves it, closes, releases the lock once, and the folder list follows the
// server's push.
TEST_F(FilesInTabTest, TheFolderEditorSavesAndTheListFollowsThePush)
{
    ZTRecordEditorSlideout::waits().delay = std::chrono::milliseconds(0);
    const ZTStreamSubscription pushes =
        m_client->corvaneFolderPersister.notifications().listen([this](const std::any &item) {
            if (const auto *changed = std::any_cast<CorvaneEntityChanged>(&item))
                m_bus.fire(*changed);
        });
    ZTFileSystemApp *app = openTab({});
    ASSERT_NE(app, nullptr);
    app->state().doUpdateFocus(FileSystemFocusMode::folders);
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(*app, u"Edit"_qs));
    const auto editor = [&]() -> ZTFolderRecordEditorSlideout * {
        for (auto *shown : m_window->findChildren<ZTFolderRecordEditorSlideout *>())
            if (shown->isVisible())
                return shown;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return editor() && app->scaffold()->isSlideoutOpen(); }));
    ASSERT_TRUE(isHeldFolder(kDrawerVoorjaar)) << "the editor took the lock over";
    EXPECT_EQ(editor()->parent().getString(u"context"_qs), u"/Campagnes"_qs);
    EXPECT_EQ(editor()->caption(editor())(), u"Folder 'Voorjaar 2027'"_qs);

    editor()->session()->setValue(u"name"_qs, u"Voorjaar 2027 herzien"_qs);
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !app->scaffold()->isSlideoutOpen(); }));
    ASSERT_TRUE(waitUntil([&] {
        const RecordPtr<CorvaneFolder> shown = m_folders->findById(kDrawerVoorjaar);
        return shown && shown->name == u"Voorjaar 2027 herzien"_qs;
    }));
    ASSERT_TRUE(waitUntil([&] { return unlockedIds() == QList<qint64>{kDrawerVoorjaar}; }));
    EXPECT_FALSE(isHeldFolder(kDrawerVoorjaar));
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_qs, u"update"_qs).size(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The drawer's Management entries open the connectors on the files they locked: one file's
// metadata connector, several files' batch user-group connector; Cancel releases the locks once.
TEST_F(FilesInTabTest, TheDrawerOpensTheConnectorsOnTheLockedFiles)
{
    struct Case
    {
        const char *what;
        QString entry;
        QList<qint64> files;
        QString caption;
    };
    const Case cases[] = {
        {"one file", u"Metadata"_qs, {602}, u"Edit file 'poster-b2.pdf' metadata"_qs},
        {"three files", u"User-groups"_qs, {601, 602, 603}, u"User-group"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_window.reset();
        m_served->locks.clear();
        ZTFileSystemApp *app = openTab(c.files);
        ASSERT_NE(app, nullptr);
        app->scaffold()->openDrawer();
        ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
        ASSERT_TRUE(tap(*app, u"Management"_qs, c.entry));
        const auto connector = [&]() -> ZTConnectorSlideoutBase * {
            for (auto *shown : m_window->findChildren<ZTConnectorSlideoutBase *>())
                if (shown->isVisible())
                    return shown;
            return nullptr;
        };
        ASSERT_TRUE(waitUntil([&] { return connector() && app->scaffold()->isSlideoutOpen(); }));
        EXPECT_EQ(connector()->caption(connector())(), c.caption);
        EXPECT_EQ(connector()->ids(), c.files);
        for (const qint64 id : c.files)
            EXPECT_TRUE(isHeld(id)) << id;
        QTest::mouseClick(connector()->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !app->scaffold()->isSlideoutOpen(); }));
        ASSERT_TRUE(waitUntil([&] { return unlockedIds() == c.files; }));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

// Anna edits "folder-voorjaar.pdf" through the drawer: the file editor opens on the locked file
// with its folder as context, saves it with the server's derivation of its fields, closes and
// releases the lock once.
TEST_F(FilesInTabTest, TheFileEditorOpensFromEditAndSaves)
{
    ZTRecordEditorSlideout::waits().delay = std::chrono::milliseconds(0);
    ZTFileSystemApp *app = openTab({501});
    ASSERT_NE(app, nullptr);
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(*app, u"Edit"_qs));
    const auto editor = [&]() -> ZTFileRecordEditorSlideout * {
        for (auto *shown : m_window->findChildren<ZTFileRecordEditorSlideout *>())
            if (shown->isVisible())
                return shown;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return editor() && app->scaffold()->isSlideoutOpen(); }));
    ASSERT_TRUE(isHeld(501)) << "the editor took the lock over";
    EXPECT_EQ(editor()->caption(editor())(), u"File 'folder-voorjaar.pdf'"_qs);
    EXPECT_EQ(editor()->parent().getString(u"context"_qs), u".../Voorjaar 2027"_qs);

    editor()->session()->setValue(u"name"_qs, u"folder-voorjaar-2.pdf"_qs);
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !app->scaffold()->isSlideoutOpen(); }));
    ASSERT_TRUE(waitUntil([&] { return unlockedIds() == QList<qint64>{501}; }));
    EXPECT_EQ(m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs).size(), 1);
    EXPECT_EQ(m_server.calls(u"corvaneFilePersister"_qs, u"syncFieldsById"_qs).size(), 1);
    EXPECT_EQ(m_served->records.record(u"CorvaneFile"_qs, 501)->value(u"name").toString(),
              u"folder-voorjaar-2.pdf"_qs);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Anna opens a store's record from "Shop DNA": the record viewer shows the store's fields in the
// label tree's tabs and its media folder's files, and viewing makes or changes no folder.
TEST_F(FilesInTabTest, AStoreOpensFromShopDnaAsTabsWithItsFilesAndCreatesNoFolder)
{
    ZTFileSystemApp *app = startFiles(ZTFileSystemLaunchers::shopDnaPayload(nullptr, false));
    ASSERT_TRUE(app);
    ASSERT_TRUE(loadStoreLabels());

    ASSERT_TRUE(waitUntil([&] { return m_files->findById(kStore) != nullptr; }));
    app->ON_FileItemInfo(kStore);
    const auto viewer = [this] { return shownRecordViewer(); };
    ASSERT_TRUE(waitUntil([&] { return viewer() != nullptr; }));
    EXPECT_EQ(viewer()->caption(viewer())(), u"1001.json"_qs);
    const auto tabs = [&] { return viewer()->findChild<ZTMetadataTabs *>(); };
    ASSERT_TRUE(waitUntil([&] { return tabs() && tabs()->tabs(); }));
    QStringList captions;
    for (const ZTMetadataTabsPage &page : tabs()->plan().tabs)
        captions.append(page.caption);
    EXPECT_EQ(captions, (QStringList{u"ALGEMEEN"_qs, u"MEDIA"_qs, u"ADRES"_qs, u"OPENINGSTIJDEN"_qs,
                                     u"REGIO NOORD"_qs}))
        << "the Noord store's region tab among them";
    auto *media = tabs()->findChild<ZTMetadataTabMedia *>();
    ASSERT_TRUE(media && media->list());
    ASSERT_TRUE(waitUntil([&] { return media->list()->model()->rowCount() == 3; }));
    EXPECT_TRUE(media->state().readOnly());
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_qs, u"createByPathFragment"_qs).size(), 0);
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_qs, u"update"_qs).size(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Anna opens a store's record from "Shop DNA" and reads its brands in their section: the table
// in stored order under the active columns; a store whose value is no brand list shows "--".
TEST_F(FilesInTabTest, AStoreFromShopDnaShowsItsBrands)
{
    ZTFileSystemApp *app = startFiles(ZTFileSystemLaunchers::shopDnaPayload(nullptr, false));
    ASSERT_TRUE(app);
    ASSERT_TRUE(loadStoreLabels());
    ASSERT_TRUE(waitUntil([&] { return m_files->findById(1241) != nullptr; }));
    const auto brands = [&](const QString &caption) -> ZTMetadataViewerBrandList * {
        ZTFileRecordViewerSlideout *viewer = shownRecordViewer(caption);
        return viewer ? viewer->findChild<ZTMetadataViewerBrandList *>() : nullptr;
    };

    app->ON_FileItemInfo(kStore);
    ASSERT_TRUE(
        waitUntil([&] { return brands(u"1001.json"_qs) && brands(u"1001.json"_qs)->table(); }));
    const ZTBrandListTable *table = brands(u"1001.json"_qs)->table();
    QStringList header;
    QStringList names;
    for (int column = 0; column < table->columnCount(); ++column)
        header.append(table->cellText(0, column));
    for (int line = 1; line < table->lineCount(); ++line)
        names.append(table->cellText(line, 0));
    EXPECT_EQ(header,
              (QStringList{u"Name"_qs, u"Total"_qs, u"Voorraad"_qs, u"Besteld"_qs, u"--"_qs}));
    EXPECT_EQ(names, (QStringList{u"Zuiderzon"_qs, u"Café Noir"_qs, u"Anker"_qs, u"Émile"_qs,
                                  u"Molenwiek"_qs}));
    EXPECT_EQ(table->cellText(2, 1), u"12"_qs);

    app->ON_FileItemInfo(1241);
    ASSERT_TRUE(waitUntil([&] { return brands(u"1002.json"_qs) != nullptr; }));
    EXPECT_EQ(brands(u"1002.json"_qs)->table(), nullptr);
    QStringList texts; // ZTText has no meta-object of its own: findChild would take any widget
    for (QWidget *child : brands(u"1002.json"_qs)->findChildren<QWidget *>()) {
        if (auto *text = dynamic_cast<ZTText *>(child))
            texts.append(text->text());
    }
    EXPECT_EQ(texts, QStringList{u"--"_qs});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// What one field's viewer shows: its labels' texts, one per line, and its check mark ("[x]" or
// "[ ]").
QString shownByViewer(const QWidget &viewer)
{
    QStringList parts;
    const auto walk = [&parts](const auto &self, const QWidget &widget) -> void {
        for (QObject *child : widget.children()) {
            auto *shown = qobject_cast<QWidget *>(child);
            if (!shown || shown->isHidden())
                continue;
            if (const auto *label = dynamic_cast<const ZTLabel *>(shown)) {
                parts.append(label->shownText());
                continue;
            }
            if (const auto *mark = qobject_cast<const ZTBooleanViewer *>(shown)) {
                parts.append(mark->checked() ? u"[x]"_qs : u"[ ]"_qs);
                continue;
            }
            self(self, *shown);
        }
    };
    walk(walk, viewer);
    return parts.join(u'\n');
}

// Anna opens the info of "typen-overzicht.pdf" in Huisstijl: the record viewer shows its
// scalar fields as their viewers write them.
TEST_F(FilesInTabTest, TheTypesFileShowsItsScalarFieldsInTheRecordViewer)
{
    ASSERT_TRUE(openTypesFileInfo());
    const auto shown = [this] {
        QHash<QString, QString> byField;
        for (auto *viewer : m_window->findChildren<ZTFileRecordViewerSlideout *>()) {
            if (!viewer->isVisible())
                continue;
            for (auto *field : viewer->findChildren<QWidget *>()) {
                if (const auto *base = dynamic_cast<const ZTMetadataViewerBase *>(field))
                    byField.insert(base->metadataDefinition().name, shownByViewer(*field));
            }
        }
        return byField;
    };
    ASSERT_TRUE(waitUntil([&] { return shown().contains(u"typeLocaleTextThreeKeys"_qs); }));
    const QHash<QString, QString> fields = shown();
    const auto day = [](qint64 ms, const char *format) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QString::fromLatin1(format));
    };
    const QList<std::pair<const char *, QString>> expected = {
        {"typeTextInput", u"Typen-overzicht"_qs},
        {"typeIntegerInput", u"42"_qs},
        {"typeFloatInput", u"3.25"_qs},
        {"typeCurrencyInput", u"12.50"_qs},
        {"typeDateInput", day(1798761600000, "yyyy-MM-dd")},
        {"typeDateTimeInput", day(1798794000000, "yyyy-MM-dd - HH:mm:ss")},
        {"typeEMailInvalid", u"anna.porvelt.example"_qs},
        {"typeTextArea", u"Regel een\nRegel twee"_qs},
        {"typeDummy", u"--"_qs},
        {"typeUserLink", u"#user:703;"_qs}, // a form shows the text; lists show the name
        {"typeCheckBox", u"[x]"_qs},
        {"typeIntegerCheckBox", u"[x]"_qs},
        {"active", u"[x]"_qs},
    };
    for (const auto &[field, text] : expected)
        EXPECT_EQ(fields.value(QString::fromLatin1(field)), text) << field;
    for (const char *text : {"Huisstijl", "House style"})
        EXPECT_TRUE(fields.value(u"typeLocaleTextInput"_qs).contains(QLatin1String(text))) << text;
    EXPECT_TRUE(fields.value(u"typeLocaleTextThreeKeys"_qs).contains(u"Drei"_qs))
        << "a third language is shown too";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Anna opens the info of "typen-overzicht.pdf": its link fields show the paths of what they
// link, the store-data link with the store's branch name; the file link offers its download.
TEST_F(FilesInTabTest, TheTypesFileShowsThePathsOfItsLinks)
{
    ASSERT_TRUE(openTypesFileInfo());
    const auto viewerOf = [this](const QString &field) -> QWidget * {
        for (auto *slideout : m_window->findChildren<ZTFileRecordViewerSlideout *>()) {
            if (!slideout->isVisible())
                continue;
            for (auto *widget : slideout->findChildren<QWidget *>()) {
                const auto *base = dynamic_cast<const ZTMetadataViewerBase *>(widget);
                if (base && base->metadataDefinition().name == field)
                    return widget;
            }
        }
        return nullptr;
    };
    const QList<std::pair<const char *, QString>> expected = {
        {"typeFolderLink", u"Huisstijl/"_qs},
        {"typeFileLink", u"Huisstijl/huisstijlgids.pdf"_qs},
        {"typePdflibBlocksTemplateLink", u"Huisstijl/typen-leeg.pdf"_qs},
        {"typeDnaLink", u"DNA/1001.json, Porvelt Noord-Oost"_qs},
    };
    for (const auto &[field, path] : expected) {
        const QString name = QString::fromLatin1(field);
        ASSERT_TRUE(waitUntil([&] {
            const QWidget *viewer = viewerOf(name);
            return viewer && shownByViewer(*viewer) == path;
        })) << field
            << ": " << (viewerOf(name) ? shownByViewer(*viewerOf(name)).toStdString() : "");
    }
    EXPECT_TRUE(viewerOf(u"typeFileLink"_qs)->findChild<ZTFileDownloadButton *>())
        << "the file link's definition allows downloads";
    EXPECT_FALSE(viewerOf(u"typeFolderLink"_qs)->findChild<ZTFolderDownloadButton *>());
    ASSERT_TRUE(waitUntil([&] {
        const QWidget *list = viewerOf(u"typeDnaLinks"_qs);
        return list && shownByViewer(*list).count(u", Porvelt"_qs) == 2;
    })) << "one line per linked store";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The folder's "Import spreadsheet" opens the import on the folder it locked, with the Files
// application as the opener; Close releases the lock once.
TEST_F(FilesInTabTest, TheDrawerOpensTheSpreadsheetImportOnTheLockedFolder)
{
    ZTFileSystemApp *app = openTab({});
    ASSERT_NE(app, nullptr);
    app->state().doUpdateFocus(FileSystemFocusMode::folders);
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(*app, u"Import/Export"_qs, u"Import spreadsheet"_qs));
    const auto shown = [&]() -> ZTSpreadsheetImportSlideout * {
        for (auto *slideout : m_window->findChildren<ZTSpreadsheetImportSlideout *>())
            if (slideout->isVisible())
                return slideout;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return shown() && app->scaffold()->isSlideoutOpen(); }));
    EXPECT_EQ(shown()->targetId(), kDrawerVoorjaar);
    EXPECT_TRUE(isHeldFolder(kDrawerVoorjaar)) << "the import took the lock over";
    QTest::mouseClick(shown()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !app->scaffold()->isSlideoutOpen(); }));
    ASSERT_TRUE(waitUntil([&] { return unlockedIds() == QList<qint64>{kDrawerVoorjaar}; }));
    EXPECT_FALSE(isHeldFolder(kDrawerVoorjaar));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Anna gives three files of Voorjaar 2027 the layout template through the drawer: the template
// replace opens on the locked files, Process makes each a layout, the server rebuilds them (the
// snackbar), the slideout closes and the locks go back once.
TEST_F(FilesInTabTest, TheTemplateReplaceOpensFromTheDrawerAndRebuildsOnTheServer)
{
    ZTPenrovaDefinitionReplaceSlideout::stepDelay = std::chrono::milliseconds(1);
    const QList<qint64> files{501, 502, 503};
    // The sign-in found the generator's queue served.
    ZTConfigurationModel configuration(m_bus, ZTCommandLineOptions{});
    m_root.provideExternal<ZTConfigurationModel>(&configuration);
    ZTFileSystemApp *app = openTab(files);
    ASSERT_NE(app, nullptr);
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(*app, u"PDF templates"_qs, u"Replace template"_qs));
    const auto replace = [&]() -> ZTPenrovaDefinitionReplaceSlideout * {
        for (auto *shown : m_window->findChildren<ZTPenrovaDefinitionReplaceSlideout *>())
            if (shown->isVisible())
                return shown;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return replace() && app->scaffold()->isSlideoutOpen(); }));
    EXPECT_EQ(replace()->ids(), files);
    for (const qint64 id : files)
        EXPECT_TRUE(isHeld(id)) << id;
    ASSERT_TRUE(waitUntil([&] { return replace()->container()->session() != nullptr; }));
    replace()->container()->session()->setValue(u"templateId"_qs, qint64(821));
    replace()->container()->session()->setValue(u"fileType"_qs, false);
    replace()->onValueChanged();
    ASSERT_TRUE(waitUntil([&] { return replace()->processButton()->isEnabled(); }));
    EXPECT_EQ(replace()->kindText()->text(), u"penrova"_qs);
    QTest::mouseClick(replace()->processButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !app->scaffold()->isSlideoutOpen(); }));
    ASSERT_NE(ZTSnackbar::current(m_window.get()), nullptr);
    EXPECT_EQ(ZTSnackbar::current(m_window.get())->text(),
              u"Rebuilding PDF files on the server..."_qs);
    for (const qint64 id : files)
        EXPECT_EQ(m_served->records.record(u"CorvaneFile"_qs, id)->value(u"fileType").toString(),
                  u"penrova"_qs)
            << id;
    ASSERT_TRUE(waitUntil([&] { return unlockedIds() == files; }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    ZTPenrovaDefinitionReplaceSlideout::stepDelay = std::chrono::milliseconds(50);
    m_window.reset(); // before the configuration goes
    drainMicrotasks();
}

} // namespace

// Format on a layout file without a running generator opens the program's PDF formatter over
// the window, as the screen's "formatter" with the Files tab as caller and Cancel and Close; the
// file has no layout, so the run stores nothing and the dialog closes by itself, and the lock
// taken for it goes back.
TEST_F(FilesInTabTest, FormatWithoutAGeneratorOpensTheFormatterOnTheLayoutFile)
{
    m_served->records.record(u"CorvaneFile"_qs, 501)->set(u"fileType"_qs, JsonValue(u"penrova"_qs));
    ZTComponentContext dialogContext;
    ZTDialogFactories factories = makeDialogFactories(dialogContext);
    m_root.provideExternal<ZTDialogFactories>(&factories);
    ZTFileSystemApp *app = openTab({501});
    ASSERT_NE(app, nullptr);
    dialogContext = componentContextOf(m_root);
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }));
    ASSERT_TRUE(tap(*app, u"PDF templates"_qs, u"Format"_qs));
    const auto formatter = [&]() -> ZTPenrovaFormatterDialog * {
        const auto shown = m_window->findChildren<ZTPenrovaFormatterDialog *>();
        return shown.isEmpty() ? nullptr : shown.first();
    };
    ASSERT_TRUE(waitUntil([&] { return formatter() != nullptr; }));
    EXPECT_EQ(formatter()->componentId(), u"formatter"_qs);
    EXPECT_EQ(formatter()->payload(), (PenrovaFormatterDialogPayload{kDrawerAppId, {501}, true}));
    ASSERT_TRUE(waitUntil([&] { return formatter() == nullptr; }, 20'000));
    EXPECT_EQ(m_served->renders.renders().size(), 0) << "no layout, no render";
    ASSERT_TRUE(waitUntil([&] { return unlockedIds().contains(501); }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    m_window.reset(); // before the factories go
    drainMicrotasks();
}

} // namespace zt
