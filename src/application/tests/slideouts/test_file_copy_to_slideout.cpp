/*
 * Drives a slideout that copies or moves files to another folder: first its payload parsing and
 * caption as plain functions, then the widget itself inside a viewer window. The fixture loads the
 * folders and the source folder's files before a slideout opens, because source, target and
 * browsed folder are checked right after opening. A test then selects a target, starts or cancels
 * the run, and reads the outcome from the summary messages, the recorded stops and the served
 * locks. Closing and destroying are separate steps: locks are released only on destruction, so the
 * tests that check locks delete the slideout themselves.
 */
#include "viewer_world.h"

#include "application/applications/file_system/zt_file_copy_to_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/stores/folders_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/lists/zt_record_list.h"

#include <QTest>

namespace zt {
namespace {

using namespace std::chrono_literals;

// Files of "Voorjaar 2027" (402): folder-voorjaar.pdf (501), poster-a2.pdf (502, clashing in
// "Najaar 2027", 403), hero-tulpen.jpg (503).
constexpr qint64 kSpringFolder = 402;
constexpr qint64 kAutumnFolder = 403;

class FileCopyToSlideoutTest : public ViewerWorldTest
{
protected:
    // The base set-up comes first because the stores are built from its bus, client, model and
    // definitions. Caching precedes the folders store, which is constructed with it.
    void SetUp() override
    {
        ViewerWorldTest::SetUp();
        m_caching = std::make_unique<SimpleCaching>(m_bus);
        m_folders =
            std::make_unique<FoldersStore>(*m_client, m_bus, *m_caching, *m_model, *m_definitions);
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        runTask(m_folders->fetch(std::nullopt));
        // 401 is the parent of both 402 and 403, so this fetch makes source and target known as
        // siblings.
        runTask(m_folders->fetch(401));
        runTask(m_files->fetch(kSpringFolder));
        // The scope gets a raw pointer while the fixture keeps ownership, so the window has to go
        // before the store does.
        m_window->scope().provideExternal<FoldersStore>(m_folders.get());
        m_oks = m_bus.listen<SimpleOkEvent>(
            m_window.get(), [this](const SimpleOkEvent &e) { oks.append(e.message); });
    }
    // Tears down in reverse: the window first, since its scope points at the folders store, then
    // the queued work while both stores still exist, then the folders store before the caching it
    // was built with.
    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        m_folders.reset();
        m_caching.reset();
        ViewerWorldTest::TearDown();
    }

    // May return null, in which case the gap is left unset and the caller's ASSERT_NE reports the
    // failure.
    ZTFileCopyToSlideout *open(const QString &payload)
    {
        auto *slideout = make<ZTFileCopyToSlideout>(ZTComponentTags::fileCopyToSlideout, payload);
        if (slideout)
            slideout->setGap(1ms);
        return slideout;
    }
    // Keeps the order and any duplicates of the released locks, so comparing with a full id list
    // also catches a second release or a changed order.
    QList<qint64> unlockedIds() const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.unlocked())
            ids.append(lock.recordId);
        return ids;
    }

    // Declared before the folders store so that implicit destruction, which runs in reverse, also
    // removes the store first.
    std::unique_ptr<SimpleCaching> m_caching;
    std::unique_ptr<FoldersStore> m_folders;
    // Collects every success message in order; comparing the whole list proves that a run sends
    // exactly one summary.
    QStringList oks;
    ZTEventBusSubscription m_oks;
};

// Parsing never fails outright: an unknown mode keeps its ids, ids that are missing or not an
// array become an empty list, and unreadable text gives both defaults. The order 3, 1, 2 is kept,
// not sorted.
TEST(FileCopyToSlideoutParameters, ModeAndIdsOfThePayload)
{
    struct Case
    {
        const char *payload;
        CopyMoveMode mode;
        QList<qint64> ids;
    };
    const Case cases[] = {
        {R"({"mode":"copy","recordIds":[3,1,2]})", CopyMoveMode::copy, {3, 1, 2}},
        {R"({"mode":"move","recordIds":[7]})", CopyMoveMode::move, {7}},
        {R"({"mode":"rename","recordIds":[7]})", CopyMoveMode::unknown, {7}},
        {R"({"mode":"copy","recordIds":""})", CopyMoveMode::copy, {}},
        {R"({"mode":"copy"})", CopyMoveMode::copy, {}},
        {"not json", CopyMoveMode::unknown, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload);
        const auto params =
            ZTFileCopyToSlideoutParameters::fromPayload(QString::fromUtf8(c.payload));
        EXPECT_EQ(params.mode, c.mode);
        EXPECT_EQ(params.recordIds, c.ids);
        // Usable needs both a known mode and at least one id, so only the first two rows qualify;
        // "rename" with [7] fails on its mode alone.
        EXPECT_EQ(params.isUsable(), c.mode != CopyMoveMode::unknown && !c.ids.isEmpty());
    }
}

// Only a count of one is spelled out; zero takes the plural form with its digit. An unknown mode
// gets the wording of a move.
TEST(FileCopyToSlideoutParameters, CaptionByModeAndCount)
{
    struct Case
    {
        CopyMoveMode mode;
        int count;
        ApplicationText::Language language;
        const char *caption;
    };
    const Case cases[] = {
        {CopyMoveMode::copy, 1, ApplicationText::Language::en, "Copy one file"},
        {CopyMoveMode::copy, 1, ApplicationText::Language::nl, "Eén bestand kopiëren"},
        {CopyMoveMode::move, 3, ApplicationText::Language::en, "Move 3 files"},
        {CopyMoveMode::move, 3, ApplicationText::Language::nl, "Verplaats 3 bestanden"},
        {CopyMoveMode::unknown, 1, ApplicationText::Language::en, "Move one file"},
        {CopyMoveMode::copy, 0, ApplicationText::Language::en, "Copy 0 files"},
    };
    for (const Case &c : cases) {
        // Builds a list of count copies of id 1, so count 3 gives {1, 1, 1}; the caption depends
        // on the size, not on distinct ids.
        ZTFileCopyToSlideoutParameters params{c.mode, QList<qint64>(c.count, 1)};
        EXPECT_EQ(ZTFileCopyToSlideout::captionOf(params, ApplicationText::of(c.language)),
                  QString::fromUtf8(c.caption));
    }
}

TEST_F(FileCopyToSlideoutTest, TheTargetStartsAtTheSourceAndOnlyASelectionChangesIt)
{
    ZTFileCopyToSlideout *slideout = open(u"{\"mode\":\"copy\",\"recordIds\":[501,503]}"_qs);
    ASSERT_NE(slideout, nullptr);
    EXPECT_EQ(slideout->sourceFolderId(), kSpringFolder);
    EXPECT_EQ(slideout->targetFolderId(), kSpringFolder);
    EXPECT_EQ(slideout->browseFolderId(), kSpringFolder);
    EXPECT_TRUE(slideout->startButton()->isDisabledButton());
    EXPECT_EQ(slideout->folderListPlace()->height(), 336);

    runTask(slideout->ON_FolderSelectionChanged({kSpringFolder}));
    EXPECT_TRUE(slideout->startButton()->isDisabledButton()); // the source itself
    runTask(slideout->ON_FolderSelectionChanged({kAutumnFolder}));
    EXPECT_EQ(slideout->targetFolderId(), kAutumnFolder);
    EXPECT_FALSE(slideout->startButton()->isDisabledButton());
    // An empty selection is ignored rather than clearing the target, which stays 403.
    runTask(slideout->ON_FolderSelectionChanged({}));
    EXPECT_EQ(slideout->targetFolderId(), kAutumnFolder);
    drainMicrotasks(); // the browsed folder the selection changes set

    // Browsing changes the listed folders, not the target.
    slideout->ON_ParentNavigatorClick(kSpringFolder);
    // The navigator goes to the parent of the folder passed in, 402 to 401, whereas the path click
    // below opens the passed folder itself.
    EXPECT_EQ(slideout->browseFolderId(), 401);
    slideout->ON_FolderPathClick(kSpringFolder);
    EXPECT_EQ(slideout->browseFolderId(), kSpringFolder);
    runTask(slideout->ON_ChildFolderClick(kAutumnFolder));
    EXPECT_EQ(slideout->browseFolderId(), kAutumnFolder);
    EXPECT_EQ(slideout->targetFolderId(), kAutumnFolder);
}

// The folder list shows the browsed folder's children with the target selected; its selection
// chooses the target and a child's indicator browses into that folder.
TEST_F(FileCopyToSlideoutTest, TheFolderListListsTheBrowsedFolderAndNavigates)
{
    ZTFileCopyToSlideout *slideout = open(u"{\"mode\":\"copy\",\"recordIds\":[501]}"_qs);
    ASSERT_NE(slideout, nullptr);
    ZTRecordListWidget *list = slideout->folderList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), slideout->folderListPlace());
    EXPECT_EQ(list->params().parentId, std::optional<qint64>(kSpringFolder));

    slideout->ON_ParentNavigatorClick(kSpringFolder); // up to "Campagnes"
    EXPECT_EQ(list->params().parentId, std::optional<qint64>(401));
    // The target is still 402, which is now one of the listed children and therefore preselected.
    EXPECT_EQ(list->params().defaultSelection, QList<qint64>{kSpringFolder});
    ASSERT_TRUE(waitUntil([&] { return list->filteredIds().contains(kAutumnFolder); }));
    // Only the first nine characters are compared, exactly the length of "3 Folders", so whatever
    // follows is left open.
    EXPECT_EQ(list->statusMessage().left(9), u"3 Folders"_qs);

    list->selectionUpdate(kAutumnFolder, true);
    // The change comes through the list's own signal path here, with no task to run to its end, so
    // the result is polled.
    ASSERT_TRUE(waitUntil([&] { return slideout->targetFolderId() == kAutumnFolder; }));
    EXPECT_FALSE(slideout->startButton()->isDisabledButton());
    list->runAction(ZTRecordListAction::childFolders, kAutumnFolder);
    ASSERT_TRUE(waitUntil([&] { return slideout->browseFolderId() == kAutumnFolder; }));
    EXPECT_EQ(list->params().parentId, std::optional<qint64>(kAutumnFolder));
    EXPECT_EQ(slideout->targetFolderId(), kAutumnFolder) << "browsing keeps the target";
}

// An unusable payload still opens the slideout, but even a valid target leaves the start button
// disabled, and a notice is shown.
TEST_F(FileCopyToSlideoutTest, APayloadWithoutModeOrFilesOffersNothing)
{
    for (const QString &payload : {u"{\"mode\":\"rename\",\"recordIds\":[501]}"_qs,
                                   u"{\"mode\":\"move\",\"recordIds\":[]}"_qs}) {
        SCOPED_TRACE(payload.toStdString());
        ZTFileCopyToSlideout *slideout = open(payload);
        ASSERT_NE(slideout, nullptr);
        runTask(slideout->ON_FolderSelectionChanged({kAutumnFolder}));
        EXPECT_TRUE(slideout->startButton()->isDisabledButton());
        EXPECT_FALSE(slideout->notice().isEmpty());
        delete slideout;
    }
}

// The whole run: progress per file, a clash asked, one summary, the slideout closing, and the
// locks of exactly the launch's ids released once when it goes.
TEST_F(FileCopyToSlideoutTest, CopiesShowsProgressSumsUpClosesAndUnlocksItsIds)
{
    const QList<qint64> ids{501, 502, 503};
    ZTFileCopyToSlideout *slideout = open(u"{\"mode\":\"copy\",\"recordIds\":[501,502,503]}"_qs);
    ASSERT_NE(slideout, nullptr);
    QStringList progress;
    QList<double> bar;
    int asked = 0;
    // Answers the clash in place of a dialog and samples the display while the run waits. At 502,
    // the second of three files, the text counts the file under way ("2 / 3") but the bar only the
    // finished one (1/3).
    slideout->setClashAsker([&](ZTClashQuestion q) -> QCoro::Task<std::optional<ZTClashAnswer>> {
        ++asked;
        progress.append(slideout->progressText());
        bar.append(slideout->progressBar()->fraction());
        // The count is that of all files in the run, not of the clashes, of which there is one.
        EXPECT_EQ(q.count, 3);
        EXPECT_TRUE(slideout->isProcessing());
        EXPECT_TRUE(slideout->progressBlock()->isVisibleTo(slideout));
        co_return ZTClashAnswer{ZTClashChoice::skip};
    });
    runTask(slideout->ON_FolderSelectionChanged({kAutumnFolder}));
    // The spy must exist before the click, or an early finish would go unseen.
    QSignalSpy finished(slideout, &ZTFileCopyToSlideout::finished);
    QTest::mouseClick(slideout->startButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(progress, QStringList{u"2 / 3"_qs});
    EXPECT_NEAR(bar.value(0), 1.0 / 3, 1e-9);
    // 501 and 503 are copied and 502 is skipped, so the five figures add up to the three files.
    EXPECT_EQ(oks, QStringList{u"Copied 2, overwritten 0, renamed 0, skipped 1, failed 0"_qs});
    EXPECT_EQ(stops, QStringList{u"viewer-1"_qs});
    EXPECT_TRUE(unlockedIds().isEmpty());

    delete slideout;
    ASSERT_TRUE(waitUntil([&] { return !unlockedIds().isEmpty(); }));
    // The wait above ends at the first released lock; this pause gives a repeated release time to
    // show up in the list.
    QTest::qWait(20);
    EXPECT_EQ(unlockedIds(), ids);
}

TEST_F(FileCopyToSlideoutTest, CancelClosesAtOnceOrAfterTheFileUnderWay)
{
    // 502 comes first so that the clash interrupts the run while 501 is still waiting.
    ZTFileCopyToSlideout *slideout = open(u"{\"mode\":\"move\",\"recordIds\":[502,501]}"_qs);
    ASSERT_NE(slideout, nullptr);
    slideout->ON_CancelClick();
    drainMicrotasks();
    EXPECT_EQ(stops, QStringList{u"viewer-1"_qs});
    // The closed slideout object is still alive and is used again; clearing makes the second close
    // count by itself.
    stops.clear();

    // Cancelled while the clash question is open: the question ends, then the run.
    slideout->setClashAsker([&](ZTClashQuestion) -> QCoro::Task<std::optional<ZTClashAnswer>> {
        // During a run, cancelling only marks the slideout and disables its button; it stops after
        // the answer has been returned.
        slideout->ON_CancelClick();
        EXPECT_TRUE(slideout->isCancelling());
        EXPECT_TRUE(slideout->cancelButton()->isDisabledButton());
        EXPECT_TRUE(stops.isEmpty());
        co_return ZTClashAnswer{ZTClashChoice::skip};
    });
    runTask(slideout->ON_FolderSelectionChanged({kAutumnFolder}));
    runTask(slideout->ON_CopyOrMoveClick());
    drainMicrotasks();
    EXPECT_EQ(stops, QStringList{u"viewer-1"_qs});
    EXPECT_TRUE(m_served->records.record(u"CorvaneFile"_qs, 501)); // never reached
    delete slideout;
    ASSERT_TRUE(waitUntil([&] { return unlockedIds().size() == 2; }));
    // Both ids are released in payload order, although one was skipped and the other never
    // handled.
    EXPECT_EQ(unlockedIds(), (QList<qint64>{502, 501}));
}

} // namespace
} // namespace zt
