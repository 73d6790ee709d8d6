/*
 * Runs the deletion of files and folders against a test server and checks what the user is asked,
 * which locks go back, which errors appear and which records remain. A test passes a context, a
 * selection and look-ups to a ZTFileDeletion coroutine, runs it with runTask and then reads what
 * the fixture logged. Questions, errors, busy states and talkbacks pile up over a test's steps,
 * while clearing the requests also empties what calls() and unlocks() report. The order of steps
 * inside a test therefore matters, as later ones count on the records and log entries that earlier
 * ones left.
 */
#include "drawer_flow_fixture.h"

#include "core/file_system/zt_file_deletion.h"
#include "core/file_system/zt_file_selection.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

// Porvelt's demo tree: "Campagnes/Archief 2026" (1401) holds jaarplan-2026.pdf (1410) and the
// folders Q1 (1402, actie-maart.pdf 1411) and Q2 (1403, actie-mei.pdf 1412); "Beeldbank" holds
// the folder "#dna:1040;", a link to the store record of "Porvelt Centrum"; bas locks 819.
constexpr qint64 kArchief = 1401;
constexpr qint64 kQ1 = 1402;
constexpr qint64 kQ2 = 1403;
constexpr qint64 kDnaLinkedFolder = 1006;
const QString kDeletionFolderClass = u"CorvaneFolder"_qs;
const QString kDeletionFileClass = u"CorvaneFile"_qs;

class FileDeletionTest : public DrawerFlowTest
{
protected:
    // The look-ups of the screen's stores: the records the server gives now, fetched once.
    ZTDeletionRecords records()
    {
        // The look-ups share ownership of these maps, which therefore outlive this function. An id
        // the server no longer has is left out, and its look-up gives a null pointer.
        auto files = std::make_shared<QHash<qint64, std::shared_ptr<const CorvaneFile>>>();
        for (const qint64 id : {qint64(1410), qint64(1411), qint64(1412)}) {
            if (auto file = runTask(m_client->corvaneFilePersister.findById(kCustomer, id)))
                files->insert(id, std::make_shared<const CorvaneFile>(*file));
        }
        auto folders = std::make_shared<QHash<qint64, std::shared_ptr<const CorvaneFolder>>>();
        for (const qint64 id : {kArchief, kQ1, kQ2, kDnaLinkedFolder}) {
            if (auto folder = runTask(m_client->corvaneFolderPersister.findById(kCustomer, id)))
                folders->insert(id, std::make_shared<const CorvaneFolder>(*folder));
        }
        // Forgets the fetches above, so that calls() and unlocks() show the handler's requests
        // alone. As an argument, records() is evaluated before the handler is entered, so this
        // also drops the requests of an earlier step.
        m_server.clearRequests();
        return ZTDeletionRecords{.file = [files](qint64 id) { return files->value(id); },
                                 .folder = [folders](qint64 id) { return folders->value(id); }};
    }
    static ZTSelection filesOf(QList<qint64> ids)
    {
        return fileSystemSelection(FileSystemFocusMode::files, std::move(ids));
    }
    static ZTSelection foldersOf(QList<qint64> ids)
    {
        return fileSystemSelection(FileSystemFocusMode::folders, std::move(ids));
    }
    // Looks in the server's own records, not in the copies made by records(), which still hold a
    // file after its deletion.
    bool has(const QString &className, qint64 id) const
    {
        return m_served->records.record(className, id) != nullptr;
    }
};

TEST_F(FileDeletionTest, AFolderIsNamedByItsStoreRecordsDescriptionWhenItLinksOne)
{
    // The folder gets a name and no id, as the name alone decides whether a store record is looked
    // up.
    const auto nameOf = [this](const QString &name) {
        CorvaneFolder folder;
        folder.name = name;
        return runTask(ZTFileDeletion::displayName(context().lock, folder));
    };
    EXPECT_EQ(nameOf(u"Archief 2026"_qs), u"Archief 2026"_qs);
    EXPECT_EQ(nameOf(u"#dna:1040;"_qs), u"Porvelt Centrum"_qs);
    // A record without a description, or one of no store: the link itself.
    EXPECT_EQ(nameOf(u"#dna:1410;"_qs), u"#dna:1410;"_qs);
    EXPECT_EQ(nameOf(u"#dna:99999;"_qs), u"#dna:99999;"_qs);
    // Three look-ups for four names: the plain name costs none, the two links that fall back to
    // their own text cost one each.
    EXPECT_EQ(calls("corvaneDnaUtilities", "getDnaLinkDescription").size(), 3);

    // With "no" as the answer the folders stay, and just the wording of the question is tested.
    answer = false;
    runTask(ZTFileDeletion::deleteFolder(context(), foldersOf({kDnaLinkedFolder}), records()));
    EXPECT_EQ(asked, QStringList{u"Delete: Delete folder 'Porvelt Centrum'"_qs});
    auto nl = context();
    nl.lock.language = ZTTextLanguage::nl;
    runTask(ZTFileDeletion::deleteFolder(nl, foldersOf({kArchief}), records()));
    EXPECT_EQ(asked.last(), u"Verwijderen: Verwijder  map 'Archief 2026'"_qs);
}

// The questions, and what "no" and "yes" do with the locks: "no" gives them back, a done
// deletion keeps them (the records are gone), the dialog's end gives them back.
TEST_F(FileDeletionTest, FilesAreAskedAboutThenDeletedHereOrByTheDialog)
{
    struct Case
    {
        const char *what;
        QList<qint64> ids;
        bool shops;
        bool yes;
        QString question;
        // The ids handed to the dialog callback, empty when the handler deletes by itself. Below,
        // each inner list of unlocks is one unlock request, and gone lists the ids the server must
        // no longer have.
        QList<qint64> dialogIds;
        QList<QList<qint64>> unlocks;
        QList<qint64> gone;
    };
    const Case cases[] = {
        {"no", {1410}, false, false, u"Delete: Delete 1 file"_qs, {}, {{1410}}, {}},
        {"yes to one", {1410}, false, true, u"Delete: Delete 1 file"_qs, {}, {}, {1410}},
        {"yes to shops",
         {1411, 1412},
         true,
         true,
         u"Delete: Delete 2 shops"_qs,
         {1411, 1412},
         {{1411, 1412}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        // No records() call clears the requests here, so without this line the unlock of "no"
        // would show up again in "yes to one".
        m_server.clearRequests();
        answer = c.yes;
        QList<qint64> dialogIds;
        bool dialogShops = false;
        runTask(ZTFileDeletion::deleteFiles(context(), filesOf(c.ids), c.shops,
                                            [&](QList<qint64> ids, bool shops) -> QCoro::Task<> {
                                                dialogIds = ids;
                                                dialogShops = shops;
                                                co_return;
                                            }));
        EXPECT_EQ(asked, QStringList{c.question});
        EXPECT_EQ(dialogIds, c.dialogIds);
        // The flag keeps its initial false when the dialog is not opened; otherwise it must be the
        // value given to deleteFiles.
        EXPECT_EQ(dialogShops, !c.dialogIds.isEmpty() && c.shops);
        EXPECT_EQ(unlocks(), c.unlocks);
        for (const qint64 id : c.ids)
            EXPECT_EQ(has(kDeletionFileClass, id), !c.gone.contains(id)) << id;
    }
    EXPECT_TRUE(errors().isEmpty());
}

// Four runs in a fixed order: a file locked by another user, a delete the server refuses, a record
// missing from the look-ups, and a delete that works. The middle two must leave 1410 alone, or the
// last has nothing to delete.
TEST_F(FileDeletionTest, ALockedOrRefusedFileIsNotDeletedAndItsFailureIsTheServersError)
{
    // bas holds 819: the question stops the handler before any lock.
    runTask(ZTFileDeletion::deleteFile(context(), filesOf({819}), false, records()));
    // records() does not fetch 819, so this message also shows that the lock is checked before a
    // missing record could be reported.
    EXPECT_EQ(errors(), QStringList{u"Item is locked"_qs});
    EXPECT_TRUE(asked.isEmpty());

    // The server refuses the delete: the user reads why, the lock goes back.
    m_server.setAnswerSequence(
        u"corvaneFilePersister"_qs, u"delete"_qs,
        {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"busy"_qs))});
    // The sequence holds a single exception, used up by this delete; the one at the end of the
    // test reaches the records.
    runTask(ZTFileDeletion::deleteFile(context(), filesOf({1410}), false, records()));
    EXPECT_EQ(asked, QStringList{u"Delete: Delete file 'jaarplan-2026.pdf'"_qs});
    // Two errors, because the lock message of the first run is still in the list.
    ASSERT_EQ(errors().size(), 2);
    EXPECT_NE(errors().last(), u"Not all records could be locked"_qs);
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{1410}}));
    EXPECT_TRUE(has(kDeletionFileClass, 1410));

    // A record the store does not hold: what failed is said, the lock goes back.
    m_server.clearRequests();
    // Without look-ups no record can be found. The lock on 1410 is already taken by then, hence
    // the unlock expected below.
    runTask(ZTFileDeletion::deleteFile(context(), filesOf({1410}), false, ZTDeletionRecords{}));
    // The count stays at two: this failure goes to the fatal events, not to the user's errors.
    EXPECT_EQ(errors().size(), 2) << "never a locking failure";
    ASSERT_EQ(m_fatal.events.size(), 1);
    EXPECT_TRUE(m_fatal.events[0].message.contains(u"file 1410 is not cached"_qs));
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{1410}}));

    asked.clear();
    m_server.clearRequests();
    // The shop flag changes the word in the question, while the record deleted is still a
    // CorvaneFile.
    runTask(ZTFileDeletion::deleteFile(context(), filesOf({1410}), true, records()));
    EXPECT_EQ(asked, QStringList{u"Delete: Delete shop 'jaarplan-2026.pdf'"_qs});
    EXPECT_FALSE(has(kDeletionFileClass, 1410));
    EXPECT_TRUE(unlocks().isEmpty()) << "no unlock after a done delete";
}

// The server says whether a folder is empty, so a folder whose children nobody fetched is
// not deleted; an empty one is.
TEST_F(FileDeletionTest, AFolderIsDeletedOnlyWhenTheServerFindsItEmpty)
{
    runTask(ZTFileDeletion::deleteFolder(context(), foldersOf({kQ1}), records()));
    EXPECT_EQ(errors(), QStringList{u"Folder is not empty"_qs});
    EXPECT_TRUE(has(kDeletionFolderClass, kQ1));
    // The folder is locked before the server is asked whether it is empty, so a refusal has a lock
    // to give back.
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{kQ1}}));
    // No delete request is sent at all; Q1 still holds 1411 and the handler stops before that
    // step.
    EXPECT_TRUE(calls("corvaneFolderPersister", "deleteById").isEmpty());

    // Q2 without its one file.
    ASSERT_TRUE(m_served->records.remove(kDeletionFileClass, 1412));
    // The file was taken straight out of the server's records, so the handler has to learn from
    // the server that Q2 is now empty.
    runTask(ZTFileDeletion::deleteFolder(context(), foldersOf({kQ2}), records()));
    EXPECT_FALSE(has(kDeletionFolderClass, kQ2));
    EXPECT_TRUE(unlocks().isEmpty()) << "no unlock after a done delete";
    EXPECT_EQ(errors().size(), 1);
}

// The same server method is called twice: first for a report that supplies the figures in the
// question, then, after "yes", for the real run with a talkback address to send progress to.
TEST_F(FileDeletionTest, ARecursiveDeleteAsksWithTheReportAndFollowsOnlyItsOwnTalkback)
{
    runTask(ZTFileDeletion::deleteFolderRecursive(context(), foldersOf({kArchief}), records()));
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    // The three folders include the selected one: 1401, 1402 and 1403. The files are 1410, 1411
    // and 1412.
    EXPECT_EQ(asked, QStringList{u"Delete: Delete folder 'Archief 2026' recursive\n"
                                 u"(3 Folders, 3 Files, 4.6 MB)"_qs});
    const QList<RecordedRequest> runs = calls("corvaneFolderPersister", "deleteRecursiveById");
    ASSERT_EQ(runs.size(), 2);
    EXPECT_TRUE(runs[0].argument(u"reportOnly").toBool());
    EXPECT_EQ(runs[1].argument(u"talkbackAddress").toString(), u"job-1"_qs);
    EXPECT_EQ(runs[1].argument(u"locale").toString(), u"en_US"_qs);
    // Each line of its own address in turn, the other job's never; cleared at the end.
    EXPECT_EQ(statusLines(u"delete-folder"_qs),
              (QStringList{
                  u"delete-folder: Deleted file jaarplan-2026.pdf"_qs,
                  u"delete-folder: Deleted file actie-maart.pdf"_qs,
                  u"delete-folder: Deleted file actie-mei.pdf"_qs,
                  u"delete-folder: Deleted folder Q2"_qs,
                  u"delete-folder: Deleted folder Q1"_qs,
                  u"delete-folder: Deleted folder Archief 2026"_qs,
                  u"delete-folder: "_qs,
              }));
    // The address is taken up once and given back once, and it is the one sent with the second
    // request.
    EXPECT_EQ(talkbacks, (QStringList{u"+job-1"_qs, u"-job-1"_qs}));
    EXPECT_FALSE(has(kDeletionFolderClass, kArchief));
    EXPECT_TRUE(unlocks().isEmpty());
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(FileDeletionTest, AFailedReportOrASilentJobReleasesAndSaysWhatFailed)
{
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"deleteRecursiveById"_qs,
                               {answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"no report"_qs))});
    runTask(ZTFileDeletion::deleteFolderRecursive(context(), foldersOf({kArchief}), records()));
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_TRUE(asked.isEmpty());
    // The report fails before the question, so nobody is asked, but the folder was already locked
    // and must be released.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(u"no report"_qs)) << errors().first().toStdString();
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{kArchief}}));

    // The report comes, the run never answers nor talks: given up after the time-out, its
    // address, line and locks released.
    m_server.clearRequests();
    m_served->fileSystemJobs.talkBack = false;
    auto quick = context();
    // A short limit, so that the stalled run ends the test quickly.
    quick.jobTimeout = std::chrono::milliseconds(150);
    // Answers are used in order: the first serves the report, the second leaves the real run
    // hanging.
    m_server.setAnswerSequence(
        u"corvaneFolderPersister"_qs, u"deleteRecursiveById"_qs,
        {HttpReply{200, QByteArrayLiteral(R"({"files":1,"folders":1,"bytes":5})")},
         answers::stall()});
    runTask(ZTFileDeletion::deleteFolderRecursive(quick, foldersOf({kArchief}), records()));
    EXPECT_EQ(errors().last(), u"The server did not answer in time."_qs);
    // One pair for both runs together: the run whose report failed never took up an address.
    EXPECT_EQ(talkbacks, (QStringList{u"+job-1"_qs, u"-job-1"_qs}));
    // With no progress sent, the empty line that clears the status is the only one.
    EXPECT_EQ(statusLines(u"delete-folder"_qs), QStringList{u"delete-folder: "_qs});
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{kArchief}}));
    EXPECT_TRUE(has(kDeletionFolderClass, kArchief));
}

} // namespace
} // namespace zt
