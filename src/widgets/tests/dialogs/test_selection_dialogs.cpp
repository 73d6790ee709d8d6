/*
 * These tests open the file, folder and fixed-folder selection dialogs over a host widget, drive
 * them through their models, lists and buttons, and check the answer each one hands back. A run
 * helper starts the awaited pick, finds the dialog it opened, and keeps the answer in state shared
 * with the coroutine. The fixture puts real stores into the host's scope, and the dialogs take
 * their context from there. Loading is asynchronous, so the tests wait for a model's state before
 * they touch its lists or buttons. Other tests replace the cookie store to control when settings
 * are read, or check the size rules without opening a dialog.
 */
#include "../lists_test_support.h"

#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_core/zt_detach.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/dialogs/zt_selection_dialogs.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/penrova/zt_penrova_image_browser.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "zt_until.h"

#include <QStackedWidget>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The persister names select which server calls a test makes fail, so they must match the names
// the stores send their look-ups under.
const QString kSelectionFilePersister = QStringLiteral("corvaneFilePersister");
const QString kSelectionFolderPersister = QStringLiteral("corvaneFolderPersister");
// Huisstijl is a top-level folder, Logos lies inside it, and the logo file lies in Logos. The
// expected levels below follow from this nesting.
constexpr qint64 kHuisstijl = 404;
constexpr qint64 kLogos = 405;
constexpr qint64 kLogoFile = 507;
constexpr qint64 kDnaFolder = 1004;

// With every delay at zero no test sits out a real pause. Results can still arrive in a later turn
// of the event loop, so checks go through waitUntil.
constexpr ZTSelectionWaits kNoWaits{
    .settle = 0ms, .lookup = 0ms, .close = 0ms, .splitterSave = 0ms};

// Stands in for the metadata definitions the folders store is built with: no definition is ever
// found, by input type or by id.
struct NoSelectionDefinitions final : IMetadataDefinitionLookup
{
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64) const override { return {}; }
};

// Opens a dialog over the host and keeps what it answered. The answer lands in shared state:
// a dialog still open when the run leaves its scope answers later, into state that still lives.
template <class Dialog, class T>
struct SelectionRun
{
    // An empty answer alone is ambiguous, since it means both cancelled and not answered yet. The
    // flag tells the two apart, so tests wait on it before they read the answer.
    struct Outcome
    {
        std::optional<T> answer;
        bool answered = false;
    };
    // Opening happens in the constructor, so server failures have to be set up before a run is
    // created. The two references are bound into the shared outcome, which is therefore
    // initialised first.
    SelectionRun(QWidget *host, typename Dialog::Params params)
        : outcome(std::make_shared<Outcome>())
        , answer(outcome->answer)
        , answered(outcome->answered)
    {
        // The coroutine runs up to its first suspension inside this call, so the dialog can be
        // looked up straight afterwards. The search covers the host's whole window, because a
        // dialog lies over the window and not inside the host. It returns a single match and
        // cannot tell two dialogs of one type apart.
        task = run(outcome, host, std::move(params));
        dialog = host->window()->findChild<Dialog *>();
    }
    // Static and fed by value, so the coroutine's frame holds its own share of the outcome and
    // never touches the run object, which may be gone when the answer comes.
    static QCoro::Task<> run(std::shared_ptr<Outcome> outcome, QWidget *host,
                             typename Dialog::Params params)
    {
        // The context of what the host's scope holds, as the screen opening it is handed.
        const ZTProvider *scope = ZTProvider::scopeOf(host);
        // A host outside any scope opens the dialog with an empty context instead of dereferencing
        // null.
        std::optional<T> answer = co_await Dialog::pick(
            host, scope ? componentContextOf(*scope) : ZTComponentContext{}, std::move(params));
        // The answer is stored before the flag is raised, so whoever sees the flag set also finds
        // the answer.
        outcome->answer = std::move(answer);
        outcome->answered = true;
    }
    // Must stay declared before the two references: members are initialised in declaration order,
    // and the references are taken from this object.
    std::shared_ptr<Outcome> outcome;
    std::optional<T> &answer;
    bool &answered;
    QCoro::Task<> task;
    // Becomes null by itself once the dialog is deleted, so it does not keep a closed dialog
    // alive.
    QPointer<Dialog> dialog;
};

// Signed in as anna with the real folders and files stores of Porvelt in the host's scope.
class SelectionDialogsTest : public lists_test::SignedInSettingsTest
{
protected:
    // The base goes first because the client, bus, model, scope and host used here come from it.
    // The cache comes before the folders store, which is built on it.
    void SetUp() override
    {
        SignedInSettingsTest::SetUp();
        m_cache = std::make_unique<SimpleCaching>(m_bus);
        m_folders = std::make_unique<FoldersStore>(*m_client, m_bus, *m_cache, *m_model,
                                                   m_definitions, kPorvelt);
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model, kPorvelt);
        // The scope is handed plain pointers while the fixture's unique pointers keep ownership,
        // so the stores must outlive whatever reads them through the scope.
        m_scope->provideExternal<FoldersStore>(m_folders.get());
        m_scope->provideExternal<FilesStore>(m_files.get());
        m_host->resize(1200, 800);
    }
    // Takes things down from user to used: the host with its widgets, then the work still queued
    // while the stores exist to serve it, then the stores, then the cache the folders store refers
    // to, and the base last.
    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
        m_files.reset();
        m_folders.reset();
        m_cache.reset();
        SignedInSettingsTest::TearDown();
    }

    // A missing button counts as not enabled, so a wait for an enabled button cannot succeed on
    // null.
    static bool enabled(ZTButtonBase *button) { return button && !button->isDisabledButton(); }

    // Declared ahead of the folders store that is built with it, so it is also destroyed after it.
    NoSelectionDefinitions m_definitions;
    std::unique_ptr<SimpleCaching> m_cache;
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<FilesStore> m_files;
};

using FileRun = SelectionRun<ZTFileSelectDialog, qint64>;
using FolderRun = SelectionRun<ZTFolderSelectDialog, qint64>;
using OneRun = SelectionRun<ZTFixedFolderFileSelectDialog, qint64>;
using SeveralRun = SelectionRun<ZTFixedFolderFilesSelectDialog, QList<qint64>>;

// Runs one table of openings through the same checks. For the logo file 507 the level is 404, the
// current and chosen folder is 405 and the chosen file is 507, so Apply is enabled and answers
// 507.
TEST_F(SelectionDialogsTest, TheFileDialogOpensAtThePreselectionOrAtTheTopLevel)
{
    struct Case
    {
        const char *name;
        // For both the file and the root folder, -1 means that none is given.
        qint64 file;
        qint64 root;
        bool failLookUp;
        // An empty level is the top level. It is also the parent level expected for Huisstijl,
        // which has no folder above it.
        std::optional<qint64> level;
        // The folder whose files are listed. It can be set while no folder is selected, as in the
        // root folder case: 404 is current, yet the selection stays empty.
        std::optional<qint64> current;
        QList<qint64> folders;
        QList<qint64> files;
    };
    const QList<Case> cases{
        {"a file: its folder's level, folder and file chosen",
         kLogoFile,
         -1,
         false,
         kHuisstijl,
         kLogos,
         {kLogos},
         {kLogoFile}},
        {"a root folder: its files at its parent's level",
         -1,
         kHuisstijl,
         false,
         std::nullopt,
         kHuisstijl,
         {},
         {}},
        {"a file the server does not know: the top level",
         999'999,
         -1,
         false,
         std::nullopt,
         std::nullopt,
         {},
         {}},
        {"a failed look-up: the top level",
         kLogoFile,
         -1,
         true,
         std::nullopt,
         std::nullopt,
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be in place before the run below, whose constructor already opens the dialog. The
        // single 500 reply makes the look-up of the preselected file fail.
        if (c.failLookUp)
            m_server.setAnswerSequence(kSelectionFilePersister, u"findById"_s,
                                       {HttpReply{500, {}}});
        FileRun run(m_host.get(),
                    {.fileRecordId = c.file, .rootFolderRecordId = c.root, .waits = kNoWaits});
        ASSERT_TRUE(run.dialog);
        // The model may not exist at first, so it is tested before anything is asked of it. The
        // current folder alone would not do as a signal: where none is expected it can match
        // before loading has finished, hence the checks on panes and files.
        ASSERT_TRUE(waitUntil([&] {
            return run.dialog->model() && run.dialog->model()->showsPanes() &&
                   !run.dialog->model()->isLoadingFiles() &&
                   run.dialog->model()->currentFolderRecordId() == c.current;
        }));
        ZTFileSelectModel *model = run.dialog->model();
        EXPECT_FALSE(run.dialog->showsProgress());
        EXPECT_EQ(model->parentFolderRecordId(), c.level);
        EXPECT_EQ(model->selectedFolderRecordIds(), c.folders);
        EXPECT_EQ(model->selectedFileRecordIds(), c.files);
        // A current folder is not enough for Apply; only a chosen file enables it.
        EXPECT_EQ(enabled(run.dialog->applyButton()), !c.files.isEmpty());
        ASSERT_TRUE(run.dialog->folderList());
        EXPECT_EQ(run.dialog->folderList()->params().parentId, c.level);
        // Apply hands back the preselection; Cancel answers none.
        QTest::mouseClick(c.files.isEmpty() ? static_cast<QWidget *>(run.dialog->cancelButton())
                                            : run.dialog->applyButton(),
                          Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        EXPECT_EQ(run.answer, c.files.isEmpty() ? std::nullopt : std::optional(c.files.first()));
    }
}

TEST_F(SelectionDialogsTest, TheFileDialogAppliesAFileOfTheChosenFolderAndPagesALargeLevel)
{
    FileRun run(m_host.get(), {.waits = kNoWaits});
    ASSERT_TRUE(
        waitUntil([&] { return run.dialog->model() && run.dialog->model()->showsPanes(); }));
    ZTFileSelectModel *model = run.dialog->model();
    // Down into Huisstijl: sixteen folders, ten a page, with the pager's buttons.
    detach(model->ON_ChildFolderClick(kHuisstijl), "test");
    // Waits for the level and the list together, because the model can reach the new level before
    // the list holds that level's folders.
    ASSERT_TRUE(waitUntil([&] {
        return model->parentFolderRecordId() == kHuisstijl &&
               run.dialog->folderList()->filteredIds().size() == 16;
    }));
    // The filtered ids cover the whole level, the page ids only the page in view: 16 folders at
    // ten a page give pages of 10 and 6, hence two pages in the pager.
    EXPECT_EQ(run.dialog->folderList()->pageIds().size(), 10);
    ASSERT_TRUE(waitUntil([&] { return run.dialog->folderPager()->pages().size() == 2; }));
    // Choosing a folder lists its files; a file enables Apply; another folder empties it.
    run.dialog->folderList()->selectionUpdate(kLogos, true);
    // Logos holds two files. Waiting for the count makes sure the list belongs to the new folder
    // before a file in it is selected.
    ASSERT_TRUE(waitUntil([&] {
        return model->currentFolderRecordId() == kLogos &&
               run.dialog->fileList()->filteredIds().size() == 2;
    }));
    EXPECT_FALSE(enabled(run.dialog->applyButton()));
    run.dialog->fileList()->selectionUpdate(kLogoFile, true);
    ASSERT_TRUE(waitUntil([&] { return enabled(run.dialog->applyButton()); }));
    EXPECT_EQ(model->focus(), FileSystemFocusMode::files);
    // Moving to another folder must drop the chosen file; otherwise Apply would answer a file that
    // is no longer in the listed folder.
    run.dialog->folderList()->selectionUpdate(440, true);
    ASSERT_TRUE(waitUntil([&] { return model->currentFolderRecordId() == 440; }));
    EXPECT_TRUE(model->selectedFileRecordIds().isEmpty());
    EXPECT_FALSE(enabled(run.dialog->applyButton()));
    // Going back and taking the other file shows that the earlier choice left nothing behind: the
    // answer has to be 508, not 507.
    run.dialog->folderList()->selectionUpdate(kLogos, true);
    ASSERT_TRUE(waitUntil([&] { return model->currentFolderRecordId() == kLogos; }));
    run.dialog->fileList()->selectionUpdate(508, true);
    ASSERT_TRUE(waitUntil([&] { return enabled(run.dialog->applyButton()); }));
    QTest::mouseClick(run.dialog->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    EXPECT_EQ(run.answer, 508);
}

// The layout editor's chooser: one file, the current one preselected in its folder; a press on
// the barrier closes nothing; Apply answers the chosen file. Without its opener it answers none.
TEST_F(SelectionDialogsTest, TheLayoutImageBrowserPicksOneFileOverAFixedBarrier)
{
    // The browser is awaited directly here and not through a run, so this test keeps its own pair
    // of answer and flag.
    struct Outcome
    {
        std::optional<qint64> answer;
        bool answered = false;
    };
    // Everything is passed as a parameter and nothing captured. Parameters are copied into the
    // coroutine's frame, whereas captures would stay in the lambda object. The frame so keeps the
    // browser and the outcome alive until the answer arrives.
    const auto browsed = [](std::shared_ptr<IPenrovaImageBrowser> browser,
                            std::optional<qint64> current,
                            std::shared_ptr<Outcome> outcome) -> QCoro::Task<> {
        outcome->answer = co_await browser->browse(current);
        outcome->answered = true;
    };
    // The context names only what the chooser uses: the stores it lists, the application's
    // settings and the user.
    ZTComponentContext context;
    context.stores.folders = m_folders.get();
    context.stores.files = m_files.get();
    context.application = m_app.get();
    context.userInfo = m_model.get();
    auto browser = std::make_shared<ZTPenrovaImageBrowser>(m_host.get(), context, kNoWaits);
    auto outcome = std::make_shared<Outcome>();
    detach(browsed(browser, kLogoFile, outcome), "test");
    auto *dialog = m_host->window()->findChild<ZTFileSelectDialog *>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] {
        return dialog->model() && dialog->model()->showsPanes() &&
               dialog->model()->selectedFileRecordIds() == QList<qint64>{kLogoFile};
    }));
    EXPECT_EQ(dialog->model()->currentFolderRecordId(), kLogos);

    ZTModalWindow *modal = ZTModalWindow::of(dialog);
    ASSERT_TRUE(modal);
    EXPECT_FALSE(modal->dismissesOnBarrier());
    // The point lies in the corner of the modal window, away from the dialog's box, so the click
    // hits the barrier. Events are then processed once to let a close that was merely queued show
    // itself.
    QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(2, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(modal->isFinishing()) << "the barrier closes nothing";
    EXPECT_FALSE(outcome->answered);

    // Apply works without any change here: this dialog accepts its preselected file as an answer,
    // unlike the fixed-folder dialog for one record.
    QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return outcome->answered; }));
    EXPECT_EQ(outcome->answer, kLogoFile);

    // The browser is shared and outlives its host. Browsing must then still finish, with no
    // answer, as a caller awaiting it would otherwise hang.
    m_host.reset();
    auto orphaned = std::make_shared<Outcome>();
    detach(browsed(browser, std::nullopt, orphaned), "test");
    ASSERT_TRUE(waitUntil([&] { return orphaned->answered; }));
    EXPECT_EQ(orphaned->answer, std::nullopt);
}

// The application object's cookies, held until the test lets the reads answer.
class HeldApplication final : public IApplication
{
public:
    // The name is noted before the wait, so a test can see that a read has begun while it is still
    // held. The value is looked up only after the release, and an unknown name gives an empty
    // string.
    QCoro::Task<QString> getCookie(QString name) override
    {
        reads.append(name);
        co_await released;
        co_return stored.value(name);
    }
    // Writes are not held back: the value is stored and its name noted without suspending.
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        stored.insert(name, text);
        writes.append(name);
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

    // One gate for all reads. Once completed it stays open, so the second model in the test below
    // reads its settings without a further release.
    ZTCompletion released;
    QHash<QString, QString> stored;
    QStringList reads;
    QStringList writes;

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// Works on the model without a dialog, in two halves: the first is destroyed while its read is
// held, the second reads normally and then stores a change.
TEST_F(SelectionDialogsTest, SettingsAreWrittenOnlyOnceReadAndAReadForAGoneDialogIsDropped)
{
    // Declared before the services and the models because they refer to it by plain pointer and it
    // has to outlive them.
    HeldApplication app;
    const ZTSelectionServices services{.folders = m_folders.get(),
                                       .files = m_files.get(),
                                       .application = &app,
                                       .userInfo = m_model.get()};
    {
        auto model = std::make_unique<ZTFileSelectModel>(
            ZTFileSelectModel::Params{.waits = kNoWaits}, services);
        EXPECT_EQ(model->cookieSettingsName(), u"zt-file-select-dialog-Porvelt"_s);
        model->start();
        // The read must be under way before the changes below, or they would not test a change
        // made during a read.
        ASSERT_TRUE(waitUntil([&] { return app.reads.size() == 1; }));
        model->ON_ViewTypeChanged(ViewType::tile);
        model->ON_SplitterChanged({0.95, 0.05});
        // Lets events run for a while, so that a premature write would have the chance to show up.
        runEventsFor(20);
        EXPECT_TRUE(app.writes.isEmpty()) << "nothing is written before the read ended";
        model.reset(); // closed while its settings were read
        // The order matters: the model is destroyed first and the read released after it, so the
        // read resumes with nobody left to take its result. Neither that result nor the two
        // earlier changes may lead to a write.
        app.released.complete();
        runEventsFor(20);
        EXPECT_TRUE(app.writes.isEmpty());
    }
    ZTFileSelectModel model({.waits = kNoWaits}, services);
    model.start();
    ASSERT_TRUE(waitUntil([&] { return model.isReady(); }));
    model.ON_SplitterChanged({0.95, 0.05});
    // 0.95 is above the limit and is cut to the maximum weight at once, before anything is stored.
    EXPECT_EQ(model.splitterWeight(), ZTFileSelectModel::kMaximumWeight);
    // The divider's weight is kept within its limits and stored once it rests.
    const QString name = u"zt-file-select-dialog-Porvelt-desktop"_s;
    ASSERT_TRUE(waitUntil([&] {
        return app.stored.value(name).contains(u"\"splitterWeight\":0.9"_s);
    })) << app.stored.value(name).toStdString();
    // Still the table view: the tile view picked in the destroyed model was never written, so it
    // cannot reach this one.
    EXPECT_TRUE(app.stored.value(name).contains(u"\"viewtype\":\"table\""_s));
}

// Goes through the stored settings: one dialog writes its view type, and the next dialog of its
// kind reads it on opening.
TEST_F(SelectionDialogsTest, AViewTypeChosenInOneDialogOpensTheNextOfItsKindInIt)
{
    {
        FileRun run(m_host.get(), {.waits = kNoWaits});
        ASSERT_TRUE(
            waitUntil([&] { return run.dialog->model() && run.dialog->model()->isReady(); }));
        run.dialog->model()->ON_ViewTypeChanged(ViewType::tile);
        // The setting has to be stored before the next dialog opens, since that one would
        // otherwise read the old state.
        ASSERT_TRUE(waitUntil(
            [&] { return stored(u"zt-file-select-dialog-Porvelt-desktop"_s).has_value(); }));
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    }
    {
        FileRun run(m_host.get(), {.waits = kNoWaits});
        ASSERT_TRUE(
            waitUntil([&] { return run.dialog->model() && run.dialog->model()->isReady(); }));
        EXPECT_EQ(run.dialog->model()->viewType(), ViewType::tile);
        EXPECT_EQ(run.dialog->fileList()->params().viewType, ViewType::tile);
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    }
    // The two fixed-folder dialogs share theirs.
    const ZTFixedFolderSelectOptions options{.folderRecordId = kDnaFolder, .waits = kNoWaits};
    {
        OneRun run(m_host.get(), {.fileRecordId = 1244, .options = options});
        // Waits for the settings first, because a change made while they are still being read is
        // not written at that point.
        ASSERT_TRUE(waitUntil([&] {
            return run.dialog->model() && run.dialog->model()->isSettingsLoaded() &&
                   run.dialog->fileList() && !run.dialog->model()->isLoadingFiles();
        }));
        run.dialog->model()->ON_ViewTypeChanged(ViewType::tile);
        ASSERT_TRUE(waitUntil([&] {
            return stored(u"zt-fixed-folder-file-select-dialog-Porvelt-desktop"_s).has_value();
        }));
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    }
    // Opens the other fixed-folder dialog, which has written nothing itself, so the tile view can
    // only come from the one before. This run ends with its dialog still open; a late answer lands
    // in the shared outcome.
    SeveralRun run(m_host.get(), {.fileRecordIds = {}, .options = options});
    ASSERT_TRUE(
        waitUntil([&] { return run.dialog->model() && run.dialog->model()->isSettingsLoaded(); }));
    EXPECT_EQ(run.dialog->model()->viewType(), ViewType::tile);
    EXPECT_EQ(run.dialog->viewTypeSelector()->viewType(), ViewType::tile);
}

// The folder counterpart of the file table. Logos (405) opens at level 404 with 405 chosen, and
// Apply answers 405. Huisstijl with the open flag also gives level 404 but chooses nothing, so
// only Cancel is left and the answer is empty.
TEST_F(SelectionDialogsTest, TheFolderDialogOpensAtOrInsideTheGivenFolder)
{
    struct Case
    {
        const char *name;
        qint64 folder;
        // Tells the dialog to start inside the given folder instead of beside it with the folder
        // chosen.
        bool open;
        bool failLookUp;
        std::optional<qint64> level;
        QList<qint64> chosen;
    };
    const QList<Case> cases{
        {"nothing given: the top level", -1, false, false, std::nullopt, {}},
        {"a folder: its parent's level, chosen", kLogos, false, false, kHuisstijl, {kLogos}},
        {"a top folder: the top level, chosen",
         kHuisstijl,
         false,
         false,
         std::nullopt,
         {kHuisstijl}},
        {"open inside a folder: its folders, nothing chosen",
         kHuisstijl,
         true,
         false,
         kHuisstijl,
         {}},
        {"a folder the server does not know", 999'999, false, false, std::nullopt, {}},
        {"a failed look-up", kLogos, false, true, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fails the look-up through the folder persister, set up before the run opens the dialog.
        // The expected result equals that of an unknown folder: top level, nothing chosen.
        if (c.failLookUp)
            m_server.setAnswerSequence(kSelectionFolderPersister, u"findById"_s,
                                       {HttpReply{500, {}}});
        FolderRun run(m_host.get(),
                      {.folderRecordId = c.folder, .openFolder = c.open, .waits = kNoWaits});
        ASSERT_TRUE(run.dialog);
        ASSERT_TRUE(
            waitUntil([&] { return run.dialog->model() && run.dialog->model()->isLoaded(); }));
        ZTFolderSelectModel *model = run.dialog->model();
        EXPECT_FALSE(run.dialog->showsProgress());
        EXPECT_EQ(model->level(), c.level);
        EXPECT_EQ(model->selectedFolderRecordIds(), c.chosen);
        EXPECT_EQ(enabled(run.dialog->applyButton()), !c.chosen.isEmpty());
        ASSERT_TRUE(run.dialog->folderList());
        EXPECT_EQ(run.dialog->folderList()->params().parentId, c.level);
        QTest::mouseClick(c.chosen.isEmpty() ? static_cast<QWidget *>(run.dialog->cancelButton())
                                             : run.dialog->applyButton(),
                          Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
        EXPECT_EQ(run.answer, c.chosen.isEmpty() ? std::nullopt : std::optional(c.chosen.first()));
    }
}

TEST_F(SelectionDialogsTest, TheFolderDialogKeepsTheChoiceGoingDownAndDropsItGoingUp)
{
    FolderRun run(m_host.get(), {.waits = kNoWaits});
    ASSERT_TRUE(waitUntil([&] { return run.dialog->model() && run.dialog->model()->isLoaded(); }));
    ZTFolderSelectModel *model = run.dialog->model();
    run.dialog->folderList()->selectionUpdate(kHuisstijl, true);
    ASSERT_TRUE(waitUntil([&] { return enabled(run.dialog->applyButton()); }));
    // Goes down into the very folder that was just chosen, so the level and the choice are both
    // 404.
    detach(model->ON_ChildFolderClick(kHuisstijl), "test");
    ASSERT_TRUE(waitUntil([&] {
        return model->level() == kHuisstijl && run.dialog->folderList() &&
               run.dialog->folderList()->filteredIds().size() == 16;
    }));
    EXPECT_EQ(model->selectedFolderRecordIds(), QList<qint64>{kHuisstijl});
    EXPECT_EQ(model->selectedFolderName(), std::nullopt) << "the level itself is not repeated";
    ASSERT_TRUE(waitUntil([&] { return run.dialog->folderPager()->pages().size() == 2; }));
    detach(model->ON_ChildFolderClick(kLogos), "test");
    ASSERT_TRUE(waitUntil([&] { return model->level() == kLogos; }));
    // One level deeper the choice is no longer the level itself, so its name is reported again.
    EXPECT_EQ(model->selectedFolderName(), u"Huisstijl"_s);
    // Going up from 405 lands in 404, the chosen folder itself, and the choice is dropped there,
    // which disables Apply again.
    run.dialog->parentNavigator()->press();
    ASSERT_TRUE(waitUntil([&] { return model->level() == kHuisstijl; }));
    EXPECT_TRUE(model->selectedFolderRecordIds().isEmpty());
    EXPECT_FALSE(enabled(run.dialog->applyButton()));
    QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    EXPECT_EQ(run.answer, std::nullopt);
}

TEST_F(SelectionDialogsTest, TheOneRecordDialogAppliesOnlyAnotherRecord)
{
    OneRun run(m_host.get(), {.fileRecordId = 1244,
                              .options = {.folderRecordId = kDnaFolder,
                                          .fields = {u"name"_s, u"regio"_s, u"regio"_s},
                                          .waits = kNoWaits}});
    ASSERT_TRUE(waitUntil([&] {
        return run.dialog->fileList() && run.dialog->fileList()->filteredIds().size() == 13;
    }));
    // Of the three requested fields one is left: the name is taken out and the repeated field is
    // kept once.
    EXPECT_EQ(run.dialog->fileList()->params().fields, QStringList{u"regio"_s});
    // Apply stands for a change here. With 1244 preselected it stays disabled until another
    // record, 1245, is chosen.
    EXPECT_FALSE(enabled(run.dialog->applyButton())) << "the preselection is no change";
    run.dialog->fileList()->selectionUpdate(1245, true);
    ASSERT_TRUE(waitUntil([&] { return enabled(run.dialog->applyButton()); }));
    QTest::mouseClick(run.dialog->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    EXPECT_EQ(run.answer, 1245);
}

TEST_F(SelectionDialogsTest, TheSeveralRecordsDialogAppliesAnyOtherSetTheEmptyOneToo)
{
    // Only the Noord stores; a preselected Zuid store stays chosen.
    const ZTListFilter<CorvaneFile> noord = [](const QList<RecordPtr<CorvaneFile>> &records) {
        // Builds a new list and leaves the given one alone; the records kept stay in their order.
        QList<RecordPtr<CorvaneFile>> kept;
        for (const RecordPtr<CorvaneFile> &record : records) {
            if (record->name.startsWith(u'1'))
                kept.append(record);
        }
        return kept;
    };
    SeveralRun run(
        m_host.get(),
        {.fileRecordIds = {1240, 1244, -1, 0},
         .options = {.folderRecordId = kDnaFolder, .listFilter = noord, .waits = kNoWaits}});
    // The filter leaves four records in the list, while the preselection below is still expected
    // to hold both ids.
    ASSERT_TRUE(waitUntil([&] {
        return run.dialog->fileList() && run.dialog->fileList()->filteredIds().size() == 4;
    }));
    ZTFixedFolderSelectModel *model = run.dialog->model();
    // -1 and 0 are no record ids and are dropped, so {1240, 1244, -1, 0} becomes {1240, 1244}.
    EXPECT_EQ(model->preselection(), (QList<qint64>{1240, 1244}));
    EXPECT_FALSE(enabled(run.dialog->applyButton()));
    // Compared as a set, {1244, 1240, 1244} equals the preselection {1240, 1244}, so there is
    // nothing to apply.
    model->ON_FileSelectionChanged({1244, 1240, 1244});
    EXPECT_TRUE(model->applyDisabled()) << "order and repetitions do not count";
    // Selects through the list and not the model: a choice made among the filtered records must
    // not push out 1244, which the filter hides.
    run.dialog->fileList()->selectionUpdate(1241, true);
    ASSERT_TRUE(waitUntil([&] { return enabled(run.dialog->applyButton()); }));
    EXPECT_TRUE(model->selectedFileRecordIds().contains(1244));
    model->ON_FileSelectionChanged({});
    ASSERT_TRUE(enabled(run.dialog->applyButton())) << "the empty set is a change";
    QTest::mouseClick(run.dialog->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    // An empty set is a real answer and differs from no answer at all, which is what Cancel gives.
    // The value must therefore be present before it is found empty.
    ASSERT_TRUE(run.answer.has_value());
    EXPECT_TRUE(run.answer->isEmpty()) << "the empty set is applied";
}

TEST_F(SelectionDialogsTest, TheFixedFolderDialogsCancelAndListNothingWithoutAFolder)
{
    SeveralRun run(m_host.get(),
                   {.fileRecordIds = {}, .options = {.folderRecordId = -1, .waits = kNoWaits}});
    // The settings are loaded even without a folder, so this wait ends although there are no
    // records to list.
    ASSERT_TRUE(
        waitUntil([&] { return run.dialog->model() && run.dialog->model()->isSettingsLoaded(); }));
    EXPECT_EQ(run.dialog->model()->log().name(), u"ZTFixedFolderFilesSelectDialog");
    ASSERT_TRUE(run.dialog->fileList());
    // Against the empty preselection {1240} would count as a change, yet Apply stays disabled
    // because no folder is given.
    run.dialog->model()->ON_FileSelectionChanged({1240});
    EXPECT_FALSE(enabled(run.dialog->applyButton()));
    EXPECT_TRUE(run.dialog->fileList()->filteredIds().isEmpty());
    QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    EXPECT_EQ(run.answer, std::nullopt);
}

// A window of its own whose page links the signed-in scope, as a program's page does: the
// dialogs lie over the window, outside the page, and read what the page sees.
TEST_F(SelectionDialogsTest, DialogsOpenedFromAPageReadThePagesTreeAndFitItsWindow)
{
    QWidget window;
    window.resize(1280, 800);
    // The page is a child of the window, so it is deleted with it when the test ends.
    auto *page = new QWidget(&window);
    // Links the page to the signed-in scope. A run looks the scope up from its host, here the
    // page, although the dialog itself lies over the window.
    new ZTProvider(page, m_scope);
    page->resize(window.size());
    window.show();
    // Inside the window, and the lists take the box's height.
    const auto fits = [&window](ZTSelectionDialog *dialog) {
        // The box must be smaller than the window in both directions. The stack is then given time
        // to be laid out and must exceed half the box's height, for example more than 320 in a box
        // 640 high.
        const QSize box = dialog->box()->size();
        return box.width() < window.width() && box.height() < window.height() &&
               waitUntil([&] { return dialog->stack()->height() > box.height() / 2; });
    };
    {
        SCOPED_TRACE("the file dialog at its preselection");
        FileRun run(page, {.fileRecordId = kLogoFile, .waits = kNoWaits});
        ASSERT_TRUE(run.dialog);
        ASSERT_TRUE(waitUntil([&] {
            return run.dialog->model() && !run.dialog->showsProgress() &&
                   run.dialog->model()->selectedFileRecordIds() == QList<qint64>{kLogoFile};
        }));
        EXPECT_TRUE(run.dialog->model()->isSettingsLoaded());
        EXPECT_TRUE(fits(run.dialog));
        // Every dialog is cancelled and answered before the next block opens one over the same
        // window.
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    }
    {
        SCOPED_TRACE("the folder dialog inside its folder");
        FolderRun run(page, {.folderRecordId = kHuisstijl, .openFolder = true, .waits = kNoWaits});
        ASSERT_TRUE(run.dialog);
        // Waits for the level as well as the end of the progress display, so the size is checked
        // with the folder's content in place.
        ASSERT_TRUE(waitUntil([&] {
            return run.dialog->model() && !run.dialog->showsProgress() &&
                   run.dialog->model()->level() == kHuisstijl;
        }));
        EXPECT_TRUE(fits(run.dialog));
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    }
    {
        SCOPED_TRACE("the several-records dialog over its folder");
        SeveralRun run(page, {.fileRecordIds = {1240},
                              .options = {.folderRecordId = kDnaFolder, .waits = kNoWaits}});
        ASSERT_TRUE(run.dialog);
        ASSERT_TRUE(waitUntil([&] {
            return run.dialog->model() && !run.dialog->showsProgress() && run.dialog->fileList() &&
                   !run.dialog->fileList()->filteredIds().isEmpty();
        }));
        EXPECT_TRUE(run.dialog->model()->isSettingsLoaded());
        EXPECT_TRUE(fits(run.dialog));
        QTest::mouseClick(run.dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return run.answered; }));
    }
}

TEST(SelectionDialogSizes, TheLargeRuleTakesTheLargerAndTheSmallTheSmaller)
{
    // 800 by 640 is four fifths of 1000 by 800. The same share of 600 by 400 would be 480 by 320,
    // so the larger 780 by 600 is taken, even though it exceeds the window.
    EXPECT_EQ(ZTSelectionDialog::largeSize({1000, 800}, 400), QSize(800, 640));
    EXPECT_EQ(ZTSelectionDialog::largeSize({600, 400}, 400), QSize(780, 600));
    // Here the smaller value wins: three fifths of 1000 by 800 would be 600 by 480, so the given
    // 400 holds on both sides, while three fifths of 500 is 300 and falls below it.
    EXPECT_EQ(ZTSelectionDialog::smallSize({1000, 800}, 400), QSize(400, 400));
    EXPECT_EQ(ZTSelectionDialog::smallSize({500, 500}, 400), QSize(300, 300));
}

} // namespace
} // namespace zt
