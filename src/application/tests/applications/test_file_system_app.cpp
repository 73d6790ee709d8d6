// The Files application's screen over the demo tenant: its frame in the roles, the swapped
// search fields, and the record and content viewers it launches.
#include "file_system_app_window.h"

#include "application/applications/file_system/zt_dna_linked_users_icon.h"
#include "application/applications/file_system/zt_dna_region_selector.h"
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/applications/file_system/zt_file_system_file_pane.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/cells/zt_record_cell_states.h"
#include "core/file_system/zt_file_system_children.h"
#include "core/file_system/zt_file_system_state.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_component_table.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_choices.h"
#include "widgets/metadata/zt_metadata_frames.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/pickers/zt_help_dropdown.h"
#include "widgets/record_selection/zt_record_selector.h"
#include "zt_scope_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidgetAction>

namespace zt {
namespace {

constexpr qint64 kAppCampagnes = 401;
constexpr qint64 kAppVoorjaar = 402;
constexpr qint64 kAppNajaar = 403;
const QString kAppId = QStringLiteral("files-app-1");

class FileSystemAppTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        signInAsAnna();
        provideWindowWorld();
        // A launch with a push value first asks whether a matching one is open.
        m_requests = m_bus.listen<ZTApplicationInfoRequestEvent>(
            &m_context, [this](const ZTApplicationInfoRequestEvent &e) {
                if (e.info)
                    starts.append(ZTApplicationStartEvent{e.applicationId, *e.info});
            });
    }

    ZTFileSystemApp &place(const QString &payload)
    {
        ZTFileSystemApp *app = &showFiles(kAppId, payload);
        EXPECT_TRUE(waitUntil(
            [app] {
                const ZTFileSystemState &state = app->state();
                // A fixed folder is listed by the second navigation.
                // The help folder comes with the root folders and changes the file toolbar's
                // offers: a test looks at the toolbar once the help is in it.
                return state.settingsLoaded() && !state.busy() && state.navigations() > 0 &&
                       (!state.fixedFolder() || state.filesFolderId()) && app->fileToolbarBar() &&
                       app->fileToolbarBar()->isAncestorOf(app->filePane()->helpDropdown());
            },
            20'000)); // two navigations and their settings, on a loaded machine
        drainMicrotasks();
        return *app;
    }

    ZTEventBusSubscription m_requests;
};

// Each pane redraws for the aspects it shows: a navigation in the same root folder keeps the
// file toolbar, a change of fields alone keeps it and changes the list's columns, a change of
// view type makes it anew, and the folder list is set anew only for another parent.
TEST_F(FileSystemAppTest, EachPaneRedrawsOnlyForTheAspectsItShows)
{
    ZTFileSystemApp &app = place(u"{}"_qs);
    ZTRecordListWidget *folders = app.folderList();
    folders->runAction(ZTRecordListAction::childFolders, kAppCampagnes);
    ASSERT_TRUE(waitUntil([&] {
        return app.state().foldersParentId() == kAppCampagnes &&
               folders->pageIds().contains(kAppNajaar);
    }));
    const auto openFolder = [&](qint64 id) {
        folders->selectionUpdate(id, true);
        return waitUntil([&] {
            return app.state().filesFolderId() == id && !app.state().busy() &&
                   app.fileList()->params().parentId == id;
        });
    };
    ASSERT_TRUE(openFolder(kAppVoorjaar));
    QPointer<QWidget> toolbar = app.fileToolbarBar();
    ASSERT_TRUE(toolbar);
    const QPointer<ZTRecordListWidget> folderList = folders;
    const std::optional<qint64> folderParent = folders->params().parentId;

    ASSERT_TRUE(openFolder(kAppNajaar));
    drainMicrotasks();
    EXPECT_EQ(app.fileToolbarBar(), toolbar.data()) << "same root folder, same settings";
    ASSERT_TRUE(folderList);
    EXPECT_EQ(folderList->params().parentId, folderParent) << "the folder pane's parent stayed";

    app.state().setFields({u"name"_qs, u"title"_qs});
    EXPECT_EQ(app.fileToolbarBar(), toolbar.data()) << "fields alone keep the toolbar";
    EXPECT_TRUE(app.fileList()->params().fields.contains(u"title"_qs));

    app.state().ON_ViewTypeChanged(ViewType::grid);
    EXPECT_NE(app.fileToolbarBar(), toolbar.data()) << "the view type selector shows the new one";
    EXPECT_EQ(app.fileList()->params().viewType, ViewType::grid);
}

// The file toolbar is made anew only when what it offers changes: another root folder with the
// same offers keeps it, the shop folder (one more view type) makes a new one, and so does
// leaving it.
TEST_F(FileSystemAppTest, TheFileToolbarIsMadeAnewOnlyWhenItsOffersChange)
{
    constexpr qint64 kAppDocumenten = 1001;
    constexpr qint64 kAppShop = 1220;
    struct Step
    {
        const char *what;
        qint64 folder;
        bool newBar;
    };
    const Step steps[] = {
        {"a first root folder", kAppCampagnes, false},
        {"another root folder", kAppDocumenten, false},
        {"the shop folder offers its view", kAppShop, true},
        {"back to the same offers", kAppCampagnes, true},
    };
    ZTFileSystemApp &app = place(u"{}"_qs);
    ZTRecordListWidget *folders = app.folderList();
    QPointer<QWidget> bar = app.fileToolbarBar();
    ASSERT_TRUE(bar);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        folders->selectionUpdate(step.folder, true);
        ASSERT_TRUE(waitUntil([&] {
            return app.state().filesFolderId() == step.folder && !app.state().busy() &&
                   app.fileList()->params().parentId == step.folder;
        }));
        drainMicrotasks();
        EXPECT_EQ(app.fileToolbarBar() != bar.data(), step.newBar);
        bar = app.fileToolbarBar();
    }
}

TEST_F(FileSystemAppTest, TheTreeShowsTheFocusedPanesSearchFieldAndKeepsBothTexts)
{
    ZTFileSystemApp &app = place(u"{}"_qs);
    EXPECT_EQ(app.caption(&app)(), u"Files and folders"_qs);
    ASSERT_NE(app.splitView(), nullptr);
    EXPECT_FALSE(app.showsSettingsSpinner());
    EXPECT_FALSE(app.fileFocusBar()->parentWidget()->isVisible()) << "no folder listed";
    EXPECT_TRUE(app.folderFocusBar()->isFocused());
    EXPECT_TRUE(app.folderSearch()->isVisible());
    EXPECT_FALSE(app.fileSearch()->isVisible());
    EXPECT_FALSE(app.folderFab()->isVisible() || app.editFab()->isVisible());
    EXPECT_NEAR(app.splitView()->weights().value(0), 0.3, 0.02);

    app.folderSearch()->searchFor(u"camp"_qs);
    runTask(app.state().ON_FolderSelectionChanged({kAppCampagnes}));
    drainMicrotasks();
    EXPECT_TRUE(app.fileFocusBar()->parentWidget()->isVisible());
    EXPECT_TRUE(waitUntil([&] { return app.folderPath()->entryTexts().contains(u"Campagnes"_qs); }))
        << "the selected folder's name ends the breadcrumb";
    app.state().doUpdateFocus(FileSystemFocusMode::files);
    EXPECT_TRUE(app.fileSearch()->isVisible());
    EXPECT_FALSE(app.folderSearch()->isVisible());
    EXPECT_TRUE(app.fileFocusBar()->isFocused());
    app.fileSearch()->searchFor(u"flyer"_qs);
    app.state().doUpdateFocus(FileSystemFocusMode::folders);
    EXPECT_EQ(app.folderSearch()->text(), u"camp"_qs);
    EXPECT_EQ(app.fileSearch()->text(), u"flyer"_qs);
    EXPECT_TRUE(app.fileSearch()->isDisabledFilter());
}

// The two lists follow the navigation the user makes in them; the file list's page size and
// pager stay with it from folder to folder and through a new toolbar.
TEST_F(FileSystemAppTest, TheListsFollowTheNavigationAndKeepTheirToolbar)
{
    // The child-folder indicator of a folder with folders below it counts them, and the row
    // is painted again once the count came (not only when the pointer passes over it). The
    // count may come while the screen is still being placed: every paint of the folder list
    // after it counts, from the start.
    const auto countKnown = [](const ZTRecordListWidget &list) {
        const ZTRecordCellState *cell = list.cellStates()->state(
            {ZTCellKind::childItems, QStringLiteral("CorvaneFolder"), kAppCampagnes});
        const auto *items = cell ? std::get_if<ZTChildItemsCellState>(&cell->value) : nullptr;
        return items && items->count == 4;
    };
    struct PaintCounter : QObject
    {
        std::function<bool(QObject *)> counts;
        int paints = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && counts(watched))
                ++paints;
            return false;
        }
    } counter;
    counter.counts = [&countKnown](QObject *watched) {
        for (QObject *up = watched; up; up = up->parent()) {
            if (const auto *list = dynamic_cast<const ZTRecordListWidget *>(up))
                return list->view() && watched == list->view()->viewport() && countKnown(*list);
        }
        return false;
    };
    qApp->installEventFilter(&counter);
    ZTFileSystemApp &app = place(u"{}"_qs);
    ZTRecordListWidget *folders = app.folderList();
    ZTRecordListWidget *files = app.fileList();
    ASSERT_TRUE(folders && files);
    ASSERT_TRUE(waitUntil([&] { return folders->pageIds().contains(kAppCampagnes); }));
    EXPECT_TRUE(waitUntil([&] { return countKnown(*folders); }));
    EXPECT_TRUE(waitUntil([&] { return counter.paints > 0; }));
    qApp->removeEventFilter(&counter);

    folders->runAction(ZTRecordListAction::childFolders, kAppCampagnes);
    ASSERT_TRUE(waitUntil([&] {
        return app.state().foldersParentId() == kAppCampagnes &&
               folders->pageIds().contains(kAppVoorjaar);
    }));
    EXPECT_TRUE(folders->selection()->selectedIds().isEmpty()) << "child folders select nothing";

    folders->selectionUpdate(kAppVoorjaar, true);
    ASSERT_TRUE(waitUntil([&] {
        return app.state().filesFolderId() == kAppVoorjaar && !app.state().busy() &&
               files->filteredIds().size() > 25; // the active ones of its sixty
    }));
    EXPECT_EQ(app.state().selectedFolderIds(), QList<qint64>{kAppVoorjaar});
    EXPECT_EQ(files->params().parentId, std::optional<qint64>(kAppVoorjaar));
    EXPECT_EQ(files->pageIds().size(), 10);

    ZTDataPagerLimitSelect *pageSize = nullptr;
    for (auto *select : app.findChildren<ZTDataPagerLimitSelect *>()) {
        if (select->cookieSettingsName().endsWith(u"-files"))
            pageSize = select;
    }
    ASSERT_NE(pageSize, nullptr);
    ASSERT_TRUE(waitUntil([&] { return pageSize->isRestored(); }));
    pageSize->select(u"25"_qs);
    ASSERT_TRUE(waitUntil([&] { return files->pageIds().size() == 25; }));

    // Another folder makes the list a fresh paging model: the size and the pager follow it.
    folders->selectionUpdate(kAppNajaar, true);
    ASSERT_TRUE(waitUntil([&] {
        return app.state().filesFolderId() == kAppNajaar && !app.state().busy() &&
               files->params().parentId == kAppNajaar;
    }));
    EXPECT_TRUE(waitUntil([&] { return files->paging() && files->paging()->take() == 25; }));
    auto *pager = app.fileToolbarBar()->findChild<ZTDataPager *>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->model(), files->paging());

    // The multiple-select option makes a new toolbar with or without the selector; the pager
    // goes along.
    const bool multiple = app.state().multipleSelect();
    const auto hasSelector = [&] {
        return app.fileToolbarBar()->findChild<ZTRecordSelectorCore *>() != nullptr;
    };
    EXPECT_EQ(hasSelector(), multiple);
    app.state().ON_OptionToggled(ZTFileSystemOption::multipleSelect);
    EXPECT_TRUE(waitUntil(
        [&] { return hasSelector() == !multiple && files->params().multipleSelect == !multiple; }));
    EXPECT_EQ(app.fileToolbarBar()->findChild<ZTDataPager *>(), pager);
}

// While a folder's ids are on their way the spinner shows alone, not the last folder's files
// over it; the answer brings the new folder's files.
TEST_F(FileSystemAppTest, TheSpinnerShowsAloneWhileAFolderOpens)
{
    ZTFileSystemApp &app = place(u"{}"_qs);
    ZTRecordListWidget *folders = app.folderList();
    folders->runAction(ZTRecordListAction::childFolders, kAppCampagnes);
    ASSERT_TRUE(waitUntil([&] { return folders->pageIds().contains(kAppNajaar); }));
    folders->selectionUpdate(kAppVoorjaar, true);
    ASSERT_TRUE(waitUntil([&] {
        return app.state().filesFolderId() == kAppVoorjaar && !app.state().busy() &&
               !app.fileList()->pageIds().isEmpty();
    }));
    std::function<void()> sendHeld;
    HttpReply held;
    held.body = QByteArrayLiteral("[]");
    held.hold = [&sendHeld](std::function<void()> send) { sendHeld = std::move(send); };
    m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"findIdsByParentId"_qs, {held});
    folders->selectionUpdate(kAppNajaar, true);
    ASSERT_TRUE(waitUntil([&] { return bool(sendHeld) && app.filePane()->showsSpinner(); }));
    EXPECT_FALSE(app.fileList()->isVisible()) << "the old folder's files stay hidden";
    sendHeld();
    EXPECT_TRUE(waitUntil([&] {
        return app.state().filesFolderId() == kAppNajaar && !app.state().busy() &&
               app.fileList()->isVisible();
    }));
}

TEST_F(FileSystemAppTest, AFixedFolderShowsTheFilePaneAloneWithOneSearchField)
{
    ZTFileSystemApp &app = place(uR"({"path":"Beeldbank","viewtype":"tile"})"_qs);
    EXPECT_EQ(app.caption(&app)(), u"Imagebank"_qs);
    EXPECT_EQ(app.splitView(), nullptr);
    EXPECT_EQ(app.folderSearch(), nullptr);
    EXPECT_EQ(app.folderPath(), nullptr);
    EXPECT_TRUE(app.fileSearch()->isVisible());
    EXPECT_FALSE(app.fileSearch()->isDisabledFilter());
    EXPECT_TRUE(app.fileFocusBar()->parentWidget()->isVisible());
    EXPECT_TRUE(app.fileFocusBar()->isFocused());
    EXPECT_EQ(ZTFileSystemChildren::componentTags().size(), 17u);
}

// The content viewer of a file with stored content opens under this application; the record
// viewer gets a copy with the system fields, the stored record stays as it was.
TEST_F(FileSystemAppTest, LaunchesTheViewersWithTheirPayloads)
{
    ZTFileSystemApp &app = place(uR"({"path":"Documenten"})"_qs);
    runTask(app.ON_FileItemContent(1010, u"leesmij.txt"_qs));
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 1; }));
    EXPECT_EQ(starts[0].info.componentTag, u"zt-file-content-viewer-txt-slideout"_qs);
    EXPECT_EQ(starts[0].info.payload, u"1010"_qs);
    EXPECT_EQ(starts[0].info.parentId, std::optional(kAppId));
    EXPECT_EQ(starts[0].applicationId, kAppId);

    const RecordPtr<CorvaneFile> stored = m_files->findById(1010);
    ASSERT_TRUE(stored);
    const std::optional<QList<qint64>> before = stored->metadataDefinitionIds;
    app.ON_FileItemInfo(1010);
    ASSERT_TRUE(waitUntil([&] { return starts.size() == 2; }));
    EXPECT_EQ(starts[1].info.componentTag, ZTComponentTags::fileRecordViewerSlideout);
    EXPECT_EQ(starts[1].info.pushValue, u"{\"readOnly\":true}"_qs);
    const JsonObjectV2 shown = JsonObjectV2::fromJsonString(starts[1].info.payload);
    EXPECT_TRUE(shown.getIntegers(u"metadataDefinitionIds").contains(301)) << "the name field";
    EXPECT_EQ(m_files->findById(1010)->metadataDefinitionIds, before);
    app.ON_FileItemInfo(999999); // not cached: nothing
    QTest::qWait(600);
    EXPECT_EQ(starts.size(), 2);
}

// The shop DNA root folder's region field is the region's combo box: anna picks "Zuid" through
// the drop-down, the list shows only the Zuid stores, and the field stays while it is used.
TEST_F(FileSystemAppTest, PickingARegionShowsOnlyItsStores)
{
    ZTComponentRegistrar registrar;
    registerMetadataComponents(registrar);
    ZTComponentTable factory(registrar.rows());
    m_root.provideExternal<IWidgetFactory>(&factory);
    ZTFileSystemApp &app = place(uR"({"path":"DNA"})"_qs);
    QPointer<ZTDnaRegionSelector> field = app.fileToolbarBar()->findChild<ZTDnaRegionSelector *>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->findChild<ZTTextInput *>(), nullptr) << "the region's own editor";
    // The editors are no QObject subclasses of their own: found by their C++ type.
    ZTMetadataEditorComboBox *combo = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        combo = nullptr;
        for (QWidget *child : field->findChildren<QWidget *>()) {
            if (auto *editor = dynamic_cast<ZTMetadataEditorComboBox *>(child))
                combo = editor;
        }
        return combo && combo->isLoaded();
    }));
    QTest::mouseClick(combo->dropdown()->ink(), Qt::LeftButton);
    QMenu *menu = combo->dropdown()->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    ZTDropdownEntry *zuid = nullptr;
    QStringList offered;
    for (QAction *action : menu->actions()) {
        auto *shown = qobject_cast<QWidgetAction *>(action);
        auto *entry = shown ? qobject_cast<ZTDropdownEntry *>(shown->defaultWidget()) : nullptr;
        if (!entry)
            continue;
        offered.append(entry->option().value.toString());
        if (entry->option().value == u"Zuid"_qs)
            zuid = entry;
    }
    EXPECT_EQ(offered, (QStringList{u"Noord"_qs, u"Zuid"_qs, u"West"_qs}))
        << "the inactive Oost is not offered";
    ASSERT_NE(zuid, nullptr);
    QApplication::processEvents();
    QTest::mouseClick(zuid->ink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return app.state().dnaRegio() == u"Zuid"_qs; }));
    ZTRecordListWidget *files = app.fileList();
    const QList<qint64> zuidStores{1244, 1245, 1246, 1247};
    ASSERT_TRUE(waitUntil([&] {
        QList<qint64> ids = files->filteredIds();
        std::sort(ids.begin(), ids.end());
        return ids == zuidStores;
    })) << files->filteredIds().size();
    drainMicrotasks();
    EXPECT_EQ(app.fileToolbarBar()->findChild<ZTDnaRegionSelector *>(), field.data());
    m_window.reset();
    drainMicrotasks();
}

// The users column of the DNA list: a count per store, an empty box for the template, grey for
// a closed store, nothing for any other cell.
TEST_F(FileSystemAppTest, TheDnaUsersColumnCountsEachStoresUsers)
{
    ZTFileSystemApp &app = place(uR"({"path":"DNA","fields":["filiaalnaam"]})"_qs);
    const QString column = ZTFileSystemState::kUsersColumn;
    const auto cell = [&](qint64 id, const QString &name = ZTFileSystemState::kUsersColumn,
                          const QString &viewer = u"zt-metadata-viewer-text-input"_qs) {
        const RecordPtr<CorvaneFile> record = m_files->findById(id);
        return record ? app.ON_InstantiateComponentForDnaFileList(*record, name, viewer,
                                                                  m_window.get())
                      : nullptr;
    };
    struct Row
    {
        qint64 store;
        ZTIcons icon;
        const char *tooltip;
    };
    for (const Row &row :
         {Row{1240, ZTAppIcons::users, "5 Users"}, Row{1241, ZTAppIcons::user, "1 User"},
          Row{1242, ZTAppIcons::user, "0 Users"}}) {
        SCOPED_TRACE(row.store);
        auto *icon = qobject_cast<ZTDnaLinkedUsersIcon *>(cell(row.store));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->tooltipText(), QString()) << "grey until counted";
        ASSERT_TRUE(waitUntil([icon] { return icon->userIds().has_value(); }));
        EXPECT_EQ(icon->shownIcon(), row.icon);
        EXPECT_EQ(icon->tooltipText(), QString::fromUtf8(row.tooltip));
        EXPECT_EQ(icon->shownColor().alphaF() < 0.5, row.store == 1242);
    }
    QWidget *box = cell(1252);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(qobject_cast<ZTDnaLinkedUsersIcon *>(box), nullptr);
    EXPECT_EQ(box->size(), QSize(0, 0));
    auto *closed = qobject_cast<ZTDnaLinkedUsersIcon *>(cell(1253));
    ASSERT_NE(closed, nullptr);
    ASSERT_TRUE(waitUntil([closed] { return closed->userIds().has_value(); }));
    EXPECT_EQ(closed->tooltipText(), QString()) << "a closed store stays grey";
    EXPECT_EQ(cell(1240, u"filiaalnaam"_qs), nullptr);
    EXPECT_EQ(cell(1240, column, u"zt-metadata-viewer-text-area"_qs), nullptr);

    // The painted list's cell: grey until the count came, then the count as tooltip.
    const auto paintedRecord = [&](std::shared_ptr<const CorvaneFile> record) {
        ZTMetadataSettings settings;
        settings.setEntity(std::static_pointer_cast<const IDatabaseObject>(std::move(record)));
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.name = column;
        return app.dnaUsersCell(settings, definition, u"zt-metadata-viewer-text-input"_qs);
    };
    const auto painted = [&](qint64 id) { return paintedRecord(m_files->findById(id)); };
    // The shown list may have had its stores counted already: the grey cell is one of a store
    // that only this test paints (and, as no row shows it, nobody asks for).
    auto unlisted = std::make_shared<CorvaneFile>(*m_files->findById(1240));
    unlisted->id = 91240;
    std::optional<ZTMetadataCell> face = paintedRecord(unlisted);
    ASSERT_TRUE(face.has_value());
    EXPECT_TRUE(face->tooltip.isEmpty()) << "grey until counted";
    EXPECT_FALSE(face->onTap) << "a grey cell opens nothing";
    EXPECT_TRUE(waitUntil([&] { return painted(1240)->tooltip == u"5 Users"_qs; }));
    EXPECT_TRUE(painted(1240)->onTap) << "a click on the counted cell opens the users dialog";
    EXPECT_TRUE(painted(1252)->tooltip.isEmpty() && !painted(1252)->paint) << "the template";
    ASSERT_NE(app.fileList(), nullptr);
    EXPECT_TRUE(app.fileList()->params().fields.contains(column));
}

} // namespace
} // namespace zt
