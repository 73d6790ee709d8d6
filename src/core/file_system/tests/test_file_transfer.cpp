/*
 * Runs ZTFileTransfer::download and ZTDeletingLoop against a test server and compares the requests
 * the server recorded with the questions, bus events and saved files on the user's side. The
 * transfer tests go through the fixture's download(), which finishes one job and settles the
 * microtasks before anything is checked. The fixture's asked, talkbacks and errors() keep growing
 * within a test, as does the Downloads folder, so later expectations either include earlier jobs,
 * clear the list first or cut off its old part. The last test listens to the loop's own signals
 * instead and resets requests and warnings before each case.
 */
#include "drawer_flow_fixture.h"

#include "core/file_system/zt_deleting_loop.h"
#include "core/file_system/zt_file_selection.h"
#include "core/file_system/zt_file_transfer.h"
#include "core/services/file_io.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

#include <QDir>

namespace zt {
namespace {

// Porvelt's demo: "Archief 2026" (1401) has two sub-folders, Q1 (1402) none; files 1410-1412
// lie in the three of them.
constexpr qint64 kTransferArchief = 1401;
constexpr qint64 kTransferQ1 = 1402;
const QString kTransferTempFile = u"corvaneTempFile"_qs;

class FileTransferTest : public DrawerFlowTest
{
protected:
    void SetUp() override
    {
        DrawerFlowTest::SetUp();
        // A fatal failure here leaves SetUp, and the test body is then not run, so no test saves
        // into a folder that could not be made.
        ASSERT_TRUE(m_downloads.isValid());
        FileIo::Options options;
        // The folder is looked up through this fixture whenever the function is called, so FileIo
        // must not outlive the fixture.
        options.downloadsFolder = [this] { return m_downloads.path(); };
        m_files = std::make_unique<FileIo>(m_bus, options);
    }
    void TearDown() override
    {
        // Queued microtasks run while m_files still exists, because a job was handed the bare
        // pointer. FileIo then goes before the base fixture, on whose bus it was built.
        drainMicrotasks();
        m_files.reset();
        DrawerFlowTest::TearDown();
    }

    // Takes the context by value, so a test can change a copy, such as its timeout or user,
    // without touching other jobs. The parent folder is the same for every selection, also when
    // the folder downloaded is Q1.
    void download(FileSystemFocusMode focus, QList<qint64> ids, ZTDrawerFlowContext c)
    {
        runTask(ZTFileTransfer::download(std::move(c),
                                         {.selection = fileSystemSelection(focus, std::move(ids)),
                                          .filesFolderId = kTransferArchief,
                                          .files = m_files.get()}));
        drainMicrotasks();
    }
    void download(FileSystemFocusMode focus, QList<qint64> ids)
    {
        download(focus, std::move(ids), context());
    }
    // QDir sorts names by default, and a space sorts before a dot, so "files (1).zip" is listed
    // ahead of "files.zip" although it was saved second.
    QStringList saved() const { return QDir(m_downloads.path()).entryList(QDir::Files); }

    QTemporaryDir m_downloads;
    std::unique_ptr<FileIo> m_files;
};

TEST_F(FileTransferTest, OneFileIsACopyWithoutQuestionOrStatusLine)
{
    download(FileSystemFocusMode::files, {1410});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(talkbacks.isEmpty());
    // A single id goes to createFromFileId; two or more go to createFromFileIds, which builds an
    // archive.
    const QList<RecordedRequest> copies = calls("corvaneTempFile", "createFromFileId");
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].argument(u"userId").toInt(), kAnna);
    EXPECT_EQ(saved(), QStringList{u"jaarplan-2026.pdf"_qs});
    for (const StatusMessageEvent &line : m_status.events)
        EXPECT_NE(line.name, u"zip"_qs);
}

// Several files ask about the transfer tool; "no" still builds the archive, without the tool
// and with checksums. Each archive has an address of its own, and only its lines show.
TEST_F(FileTransferTest, SeveralFilesAreOneArchiveWithItsOwnAddressAndLines)
{
    answer = false;
    download(FileSystemFocusMode::files, {1411, 1412});
    answer = true;
    download(FileSystemFocusMode::files, {1412, 1410});
    // The question comes once per job: the "no" to the first is not remembered for the second.
    EXPECT_EQ(asked, (QStringList{u"Truvello: Download files with truvello"_qs,
                                  u"Truvello: Download files with truvello"_qs}));
    const QList<RecordedRequest> archives = calls("corvaneTempFile", "createFromFileIds");
    ASSERT_EQ(archives.size(), 2);
    EXPECT_FALSE(archives[0].argument(u"withTruvello").toBool());
    EXPECT_TRUE(archives[0].argument(u"withTruvelloChecksums").toBool());
    EXPECT_TRUE(archives[1].argument(u"withTruvello").toBool());
    EXPECT_EQ(archives[0].argument(u"parentId").toInt(), kTransferArchief);
    // The second selection was {1412, 1410}, so 1412 in front shows that the ids are sent in the
    // order selected, not sorted.
    EXPECT_EQ(archives[1].argument(u"fileIds").toList()->at(0).toInt(), 1412);
    EXPECT_EQ(archives[0].argument(u"talkbackAddress").toString(), u"job-1"_qs);
    EXPECT_EQ(archives[1].argument(u"talkbackAddress").toString(), u"job-2"_qs);
    // The first address is given up before the second is taken, so the two jobs never listen at
    // the same time.
    EXPECT_EQ(talkbacks, (QStringList{u"+job-1"_qs, u"-job-1"_qs, u"+job-2"_qs, u"-job-2"_qs}));
    // Each job's lines end with an empty one, which leaves no file name standing once the archive
    // is done.
    EXPECT_EQ(
        statusLines(u"zip"_qs),
        (QStringList{u"zip: zip actie-maart.pdf"_qs, u"zip: zip actie-mei.pdf"_qs, u"zip: "_qs,
                     u"zip: zip actie-mei.pdf"_qs, u"zip: zip jaarplan-2026.pdf"_qs, u"zip: "_qs}));
    EXPECT_EQ(saved(), (QStringList{u"files (1).zip"_qs, u"files.zip"_qs}));
    EXPECT_TRUE(errors().isEmpty());
}

// With fewer than two sub-folders nothing is asked and the archive is recursive, even where the
// scripted answer is "no", as in the first case.
TEST_F(FileTransferTest, AFolderAsksAboutRecursionFromTwoSubFoldersOn)
{
    struct Case
    {
        const char *what;
        qint64 folderId;
        bool yes;
        QStringList asked;
        bool recursive;
    };
    const Case cases[] = {
        {"none below", kTransferQ1, false, {}, true},
        {"two below, no",
         kTransferArchief,
         false,
         {u"Recursive: Download folder recursive"_qs},
         false},
        {"two below, yes",
         kTransferArchief,
         true,
         {u"Recursive: Download folder recursive"_qs},
         true},
    };
    // One sub-folder counts as none.
    const qint64 one = m_served->records.write(u"CorvaneFolder"_qs,
                                               JsonMap::create({{u"customerId"_qs, kCustomer},
                                                                {u"name"_qs, u"Enkel"_qs},
                                                                {u"parentId"_qs, kTransferQ1}}));
    // Without this folder the first case would only cover zero sub-folders and miss the boundary
    // at one.
    ASSERT_GT(one, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Questions and requests start afresh for each case; the saved files are left to pile up
        // for the check after the loop.
        asked.clear();
        m_server.clearRequests();
        answer = c.yes;
        download(FileSystemFocusMode::folders, {c.folderId});
        EXPECT_EQ(asked, c.asked);
        const QList<RecordedRequest> archives = calls("corvaneTempFile", "createFromFolderId");
        ASSERT_EQ(archives.size(), 1);
        EXPECT_EQ(archives[0].argument(u"withRecursion").toBool(), c.recursive);
        // A folder's archive uses the tool whatever was answered, since the only question here is
        // about recursion.
        EXPECT_TRUE(archives[0].argument(u"withTruvello").toBool());
        // Checksums go with the flat archive only: "no" gives recursion false and checksums true,
        // "yes" the reverse.
        EXPECT_EQ(archives[0].argument(u"withTruvelloChecksums").toBool(), !c.recursive);
    }
    // The space in "Archief 2026" becomes an underscore, and the second archive of that folder
    // gets " (1)".
    EXPECT_EQ(saved(),
              (QStringList{u"Archief_2026 (1).zip"_qs, u"Archief_2026.zip"_qs, u"Q1.zip"_qs}));
}

TEST_F(FileTransferTest, NoAnswerAFailureOrSilenceEachEndTheJobAndSaySo)
{
    // Files of no one the customer has: the server prepares nothing.
    download(FileSystemFocusMode::files, {99998, 99999});
    EXPECT_EQ(errors(), QStringList{u"Nothing to download"_qs});

    // The sub-folder question fails: no archive is asked, the address goes.
    m_server.setAnswerSequence(
        u"corvaneFolderPersister"_qs, u"findIdsByParentId"_qs,
        {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"down"_qs))});
    download(FileSystemFocusMode::folders, {kTransferArchief});
    EXPECT_TRUE(calls("corvaneTempFile", "createFromFolderId").isEmpty());
    // One error from the empty preparation above and one from the failed question.
    EXPECT_EQ(errors().size(), 2);

    // A job that never answers nor talks is given up.
    m_served->fileSystemJobs.talkBack = false;
    // The call stalls and the talkback is silent, so only the job's timeout can end it.
    m_server.setAnswerSequence(kTransferTempFile, u"createFromFolderId"_qs, {answers::stall()});
    auto quick = context();
    quick.jobTimeout = std::chrono::milliseconds(150);
    download(FileSystemFocusMode::folders, {kTransferQ1}, quick);
    EXPECT_EQ(errors().last(), u"The server did not answer in time."_qs);
    // All three jobs gave their address back, including the first, for which the server had
    // nothing to prepare.
    EXPECT_EQ(talkbacks, (QStringList{u"+job-1"_qs, u"-job-1"_qs, u"+job-2"_qs, u"-job-2"_qs,
                                      u"+job-3"_qs, u"-job-3"_qs}));
    EXPECT_TRUE(saved().isEmpty());

    // Nothing selected: the selection's message, nothing asked.
    m_server.clearRequests();
    // An empty selection stops before any address is taken or request sent.
    download(FileSystemFocusMode::files, {});
    EXPECT_EQ(errors().last(), u"Select something first"_qs);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// Without the user's record the server has no one to prepare a download for: nothing is asked
// of it, and the user is told why.
TEST_F(FileTransferTest, WithoutAUserRecordNothingIsAskedAndTheUserIsTold)
{
    ZTDrawerFlowContext anonymous = context();
    anonymous.lock.userId = std::nullopt;
    // One file, several files and a folder, as each takes a different server method when a user is
    // known.
    const std::pair<FileSystemFocusMode, QList<qint64>> selections[] = {
        {FileSystemFocusMode::files, {1410}},
        {FileSystemFocusMode::files, {1411, 1412}},
        {FileSystemFocusMode::folders, {kTransferQ1}},
    };
    for (const auto &[focus, ids] : selections) {
        SCOPED_TRACE(ids.size());
        m_server.clearRequests();
        // errors() keeps the earlier rounds, so only the part after this mark is compared; it must
        // hold exactly one message.
        const qsizetype before = errors().size();
        download(focus, ids, anonymous);
        EXPECT_EQ(errors().mid(before), QStringList{u"Could not download: no signed-in user"_qs});
        EXPECT_TRUE(m_server.requests().isEmpty());
    }
    // The check on the user comes before the questions: {1411, 1412} would otherwise ask about the
    // tool.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(saved().isEmpty());
}

// The deleting dialogs' loop: one deletion after another, the started count before each, a
// cancel that lets the running one end, a failure that stops the rest.
TEST_F(FileTransferTest, TheDeletingLoopCountsStopsOnCancelAndOnAFailure)
{
    struct Case
    {
        const char *what;
        QList<qint64> ids;
        int cancelAt; // cancel once this deletion has started; 0: never
        int failAt;   // this deletion fails; 0: none
        int deleted;
        QStringList warnings;
    };
    // Cancelling at 3 lets the third deletion finish, hence 3 of 5. A refusal on the second leaves
    // one done, hence 1 of 5. Ids 1410 and 1411 were already deleted by the case before and still
    // count.
    const Case cases[] = {
        {"an empty list", {}, 0, 0, 0, {}},
        {"all", {1410, 1411}, 0, 0, 2, {}},
        {"cancel in 3 of 5", {1410, 1411, 1412, 501, 502}, 3, 0, 3, {u"3 of 5 deleted"_qs}},
        {"failure on 2 of 5", {503, 504, 505, 509, 510}, 0, 2, 1, {u"1 of 5 deleted"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_server.clearRequests();
        m_warnings.events.clear();
        // For failAt 2 the replies are one null result, which counts as a deletion, and then the
        // exception. Without a failure the guard avoids a list of size -1.
        if (c.failAt > 0) {
            QList<HttpReply> replies(c.failAt - 1, answers::nullResult());
            replies.append(answers::serverException(
                CorvaneException(CorvaneExceptionEnum::unknown, u"refused"_qs)));
            m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"deleteById"_qs, replies);
        }
        ZTDeletingLoop loop({.records = ZTDeletingLoop::Records::files,
                             .ids = c.ids,
                             .client = m_client.get(),
                             .bus = &m_bus,
                             .customerId = kCustomer,
                             .language = ZTTextLanguage::en,
                             .pause = std::chrono::milliseconds(1)});
        QList<int> progress;
        QObject::connect(&loop, &ZTDeletingLoop::progressed, &loop, [&](int started, int count) {
            progress.append(started);
            EXPECT_EQ(count, c.ids.size());
            // The started count begins at 1, so a cancelAt of 0 never matches.
            if (started == c.cancelAt)
                loop.cancel();
        });
        int finished = 0;
        QObject::connect(&loop, &ZTDeletingLoop::finished, &loop, [&] { ++finished; });
        loop.start();
        ASSERT_TRUE(waitUntil([&] { return loop.isFinished(); }));
        drainMicrotasks();
        // The signal comes exactly once however the loop ends, also for the empty list.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(loop.deleted(), c.deleted);
        const int asked = int(calls("corvaneFilePersister", "deleteById").size());
        // The refused deletion was sent too: failAt 2 means two requests but one deleted.
        EXPECT_EQ(asked, c.failAt > 0 ? c.failAt : c.deleted);
        EXPECT_EQ(progress.size(), asked);
        QStringList warnings;
        for (const SimpleWarningEvent &w : m_warnings.events)
            warnings.append(w.message);
        EXPECT_EQ(warnings, c.warnings);
    }
    // Errors are not cleared between cases, so this also shows that a cancel raises a warning but
    // no error.
    EXPECT_EQ(errors().size(), 1) << "the failure, once";
}

} // namespace
} // namespace zt
