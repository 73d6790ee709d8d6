/*
 * Drives the file copy loop from one folder to another on the demo server, then checks both the
 * outcome's counts and which records exist. Every job goes through run(), whose hooks take clash
 * answers from a queue and log the questions and the file positions. Failures are made by
 * replacing single server replies, by ids the store does not hold or by taking up all free names.
 * Tests with several runs refill the queue and clear the logs they check, since these are shared
 * by the whole test.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/events/app_events.h"
#include "core/file_system/zt_file_copy_loop.h"
#include "core/file_system/zt_rename_rule.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

using namespace std::chrono_literals;

// Porvelt (2): "Voorjaar 2027" (402) holds poster-a2.pdf (502), folder-voorjaar.pdf (501) and
// hero-tulpen.jpg (503); "Najaar 2027" (403) holds poster-a2.pdf (1501) and
// poster-a2 (1).pdf (1502).
constexpr qint64 kCopyCustomer = 2;
constexpr qint64 kSpring = 402;
constexpr qint64 kAutumn = 403;
// Its name is taken in the target by 1501, so copying it clashes. Files 501 and 503 have free
// names there until addAutumnHero() takes the hero's.
constexpr qint64 kPoster = 502;
constexpr qint64 kFolderFile = 501;
constexpr qint64 kHero = 503;
constexpr qint64 kAutumnPoster = 1501;
const QString kCopyFileClass = QStringLiteral("CorvaneFile");
const QString kFilePersister = QStringLiteral("corvaneFilePersister");

// Gives FilesStore a fixed user of customer 2, apart from the session that signIn() opens on the
// client.
struct CopyUser final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return kCopyCustomer; }
};

// The text comes back in the outcome's reasons, where the tests look for "storage is down".
HttpReply copyServerError()
{
    return answers::serverException(
        CorvaneException(CorvaneExceptionEnum::unknown, QStringLiteral("storage is down")));
}

class FileCopyLoopTest : public DemoClientTest
{
protected:
    // The base class goes first because the store needs its client. A failed sign-in is fatal
    // here, so the test body does not run. The microtasks are drained so that work queued by the
    // user event is done before the fetch. The source folder has to be loaded because the loop
    // finds its files by id in this store; an id missing from it counts as a failed file.
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, m_user);
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        runTask(m_files->fetch(kSpring));
    }

    // A clash of hero-tulpen.jpg too, so that a choice can apply to a later clash.
    qint64 addAutumnHero()
    {
        // Returns the new record's id, so that a test can tell the old hero from a copy with the
        // same name.
        return m_served->records.write(
            kCopyFileClass, JsonMap::create({{u"customerId"_qs, JsonValue(kCopyCustomer)},
                                             {u"parentId"_qs, JsonValue(kAutumn)},
                                             {u"name"_qs, JsonValue(u"hero-tulpen.jpg"_qs)},
                                             {u"active"_qs, JsonValue(true)},
                                             {u"createdAt"_qs, u"2026-03-01T09:00:00.000Z"_qs}}));
    }

    // Without cancelRequested the hook stays empty, and the loop has to run without asking it.
    ZTFileCopyOutcome run(CopyMoveMode mode, QList<qint64> ids,
                          std::function<bool()> cancelRequested = {})
    {
        ZTFileCopyJob job{.client = m_client.get(),
                          .files = m_files.get(),
                          .customerId = kCopyCustomer,
                          .mode = mode,
                          .ids = std::move(ids),
                          .sourceFolderId = kSpring,
                          .targetFolderId = kAutumn,
                          .gap = 1ms,
                          .language = CorvaneText::Language::en};
        // These hooks capture this and write to the fixture's lists. The question is taken by
        // value, so it lives in the coroutine's own frame.
        ZTFileCopyHooks hooks{
            .ask = [this](ZTClashQuestion question) -> QCoro::Task<std::optional<ZTClashAnswer>> {
                asked.append(question.file.name);
                EXPECT_EQ(question.targetFolderId, kAutumn);
                EXPECT_EQ(question.sourceFolderId, kSpring);
                // An empty queue acts as a question closed without an answer, which cancels the
                // run. A test with too few answers therefore shows up as cancelled instead of
                // waiting.
                if (answers.isEmpty())
                    co_return std::nullopt;
                co_return answers.takeFirst();
            },
            .onFile = [this](int index) { positions.append(index); },
            .cancelRequested = std::move(cancelRequested)};
        return runTask(ZTFileCopyLoop::run(std::move(job), std::move(hooks)));
    }

    // Reads the server's records, not the client's store, so it shows what really happened.
    // Sorting makes the lists comparable whatever order the ids come in.
    QStringList namesIn(qint64 folder) const
    {
        QStringList names;
        for (const qint64 id : m_served->records.idsOf(kCopyFileClass, kCopyCustomer, folder))
            names.append(m_served->records.record(kCopyFileClass, id)->value(u"name").toString());
        names.sort();
        return names;
    }
    bool exists(qint64 id) const { return bool(m_served->records.record(kCopyFileClass, id)); }
    // Covers the requests recorded since the log was last cleared. The tests use it to see that no
    // delete was sent with id 0.
    QList<qint64> deletedIds() const
    {
        QList<qint64> ids;
        for (const RecordedRequest &r : m_server.calls(kFilePersister, u"deleteById"_qs))
            ids.append(r.argument(u"id").toInt());
        return ids;
    }

    // The bus and the user are declared before m_files, so they are destroyed after the store that
    // was built on them.
    ZTEventBus m_bus;
    CopyUser m_user;
    std::unique_ptr<FilesStore> m_files;
    QList<ZTClashAnswer> answers;
    QStringList asked;
    QList<int> positions;
};

TEST_F(FileCopyLoopTest, EachClashChoiceWithAndWithoutApplyToAll)
{
    struct Case
    {
        const char *name;
        QList<ZTClashAnswer> answers;
        // Two when each clash is asked, one when the first answer applies to all.
        int questions;
        int overwritten, renamed, skipped;
        QStringList added; // names new in the target besides folder-voorjaar.pdf
    };
    const ZTClashAnswer overwrite{ZTClashChoice::overwrite};
    const ZTClashAnswer skip{ZTClashChoice::skip};
    // The target already holds "poster-a2 (1).pdf", so an automatic rename of the poster gives
    // "(2)", while the hero gets "(1)". A rename without a typed name takes the automatic one as
    // well.
    const Case cases[] = {
        {"overwrite, asked twice", {overwrite, overwrite}, 2, 2, 0, 0, {}},
        {"overwrite for all", {{ZTClashChoice::overwrite, true}}, 1, 2, 0, 0, {}},
        {"rename with typed names",
         {{ZTClashChoice::rename, false, u"mijn poster.pdf"_qs},
          {ZTClashChoice::rename, false, std::nullopt}},
         2,
         0,
         2,
         0,
         {u"hero-tulpen (1).jpg"_qs, u"mijn poster.pdf"_qs}},
        // A typed name is not used once the choice applies to all.
        {"rename for all",
         {{ZTClashChoice::rename, true, u"mijn poster.pdf"_qs}},
         1,
         0,
         2,
         0,
         {u"hero-tulpen (1).jpg"_qs, u"poster-a2 (2).pdf"_qs}},
        {"skip, asked twice", {skip, skip}, 2, 0, 0, 2, {}},
        {"skip for all", {{ZTClashChoice::skip, true}}, 1, 0, 0, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows remove and add records, so each starts from the demo data again, and the store is
        // fetched anew to match it.
        m_served->install();
        runTask(m_files->fetch(kSpring));
        const qint64 oldHero = addAutumnHero();
        answers = c.answers;
        asked.clear();
        positions.clear();
        const QStringList sources = namesIn(kSpring);
        // Read after the second hero is added, so both clashing names are in it. An overwrite
        // leaves the names as they are, because the copy ends up under the old name with another
        // id; the checks on the old ids below tell the two apart.
        QStringList expected = namesIn(kAutumn);
        expected << u"folder-voorjaar.pdf"_qs << c.added;
        expected.sort();

        // The file without a clash stands between the two that clash, so a choice for all has to
        // last past a plain copy.
        const ZTFileCopyOutcome outcome = run(CopyMoveMode::copy, {kPoster, kFolderFile, kHero});
        EXPECT_EQ(asked.size(), c.questions);
        EXPECT_EQ(positions, (QList<int>{0, 1, 2}));
        EXPECT_EQ(outcome.copied, 1);
        EXPECT_EQ(outcome.overwritten, c.overwritten);
        EXPECT_EQ(outcome.renamed, c.renamed);
        EXPECT_EQ(outcome.skipped, c.skipped);
        EXPECT_EQ(outcome.failed, 0);
        EXPECT_TRUE(outcome.isOk())
            << outcome.message(CorvaneText::of(CorvaneText::Language::en)).toStdString();
        EXPECT_EQ(namesIn(kAutumn), expected);
        // Overwriting replaced the old targets; nothing else removed them.
        EXPECT_EQ(exists(kAutumnPoster), c.overwritten == 0);
        EXPECT_EQ(exists(oldHero), c.overwritten == 0);
        EXPECT_EQ(namesIn(kSpring), sources); // copies leave the sources
        // A delete by id 0 would mean that a missing id was used as a real one.
        EXPECT_FALSE(deletedIds().contains(0));
    }
}

TEST_F(FileCopyLoopTest, CancelInTheQuestionOrByTheButtonLeavesTheRestUntouched)
{
    addAutumnHero();
    const QStringList before = namesIn(kAutumn);
    // The question closed without an answer counts as cancel.
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered);
        answers.clear();
        if (answered)
            answers.append({ZTClashChoice::cancel, true});
        // The clash comes first, so the cancel also has to stop the second file, which has none
        // and would otherwise be moved.
        const ZTFileCopyOutcome outcome = run(CopyMoveMode::move, {kPoster, kFolderFile});
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(outcome.copied + outcome.skipped + outcome.failed, 0);
        EXPECT_EQ(namesIn(kAutumn), before);
        EXPECT_TRUE(exists(kFolderFile));
    }

    // The button: the file under way ends, no later one starts.
    positions.clear();
    // The condition turns true as soon as the first position is logged. The first file is still
    // finished, and the request takes effect before the second is announced, so positions holds
    // just 0.
    const ZTFileCopyOutcome outcome =
        run(CopyMoveMode::copy, {kFolderFile, kHero}, [this] { return !positions.isEmpty(); });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(positions, QList<int>{0});
    EXPECT_EQ(outcome.copied, 1);
    EXPECT_TRUE(namesIn(kAutumn).contains(u"folder-voorjaar.pdf"_qs));
}

TEST_F(FileCopyLoopTest, AMoveRemovesEachSourceAfterItsCopyAndKeepsTheSkippedOne)
{
    // One answer is enough: the poster is the only clash, since the target has no hero in this
    // test.
    answers = {{ZTClashChoice::skip}};
    const ZTFileCopyOutcome outcome = run(CopyMoveMode::move, {kFolderFile, kPoster, kHero});
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_EQ(outcome.skipped, 1);
    EXPECT_FALSE(exists(kFolderFile));
    EXPECT_FALSE(exists(kHero));
    // A skipped file was not copied, so a move must leave its source.
    EXPECT_TRUE(exists(kPoster));
    EXPECT_TRUE(exists(kAutumnPoster));
    EXPECT_TRUE(namesIn(kAutumn).contains(u"hero-tulpen.jpg"_qs));
    EXPECT_EQ(outcome.message(CorvaneText::of(CorvaneText::Language::en)),
              u"Moved 2, overwritten 0, renamed 0, skipped 1, failed 0"_qs);
    // Each source went only after its copy was there.
    const QList<RecordedRequest> &requests = m_server.requests();
    // Stays -1 until a copy is seen, so a delete sent before any copy fails the check below.
    qsizetype lastCopy = -1;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (requests.at(i).method == u"copy")
            lastCopy = i;
        if (requests.at(i).method == u"deleteById")
            EXPECT_GE(lastCopy, 0);
    }
}

// Every step of an overwrite failing: the old target stays, or the copy is left under the
// temporary name the summary gives; the loop goes on with the next file.
TEST_F(FileCopyLoopTest, AFailingOverwriteStepKeepsTheOldTargetOrNamesTheCopy)
{
    // The rows follow the steps of an overwrite: find a free name, copy to it, delete the old
    // target, rename the copy to the old name. For the poster the temporary name is "poster-a2
    // (2).pdf", because "(1)" is taken.
    struct Case
    {
        const char *name;
        const char *method;
        qint64 fileId; // 0: the next call of the method, whatever its file
        HttpReply reply;
        // Turns false from the rename step on, as the old target is already removed by then and
        // the copy is the only one left in the folder.
        bool oldTargetStays;
        const char *reason;
    };
    const Case cases[] = {
        {"copy fails", "copy", kPoster, copyServerError(), true, "storage is down"},
        {"copy answers no id", "copy", kPoster, answers::nullResult(), true,
         "the server did not confirm the copy"},
        // An answered id that names no file in the target folder.
        {"the copy is not found", "copy", kPoster, HttpReply{200, "501"}, true,
         "the server did not confirm the copy"},
        {"free name fails", "existsByName", 0, copyServerError(), true, "storage is down"},
        {"old target not removed", "deleteById", kAutumnPoster, answers::nullResult(), true,
         "the old file stays, the copy is kept as poster-a2 (2).pdf"},
        {"delete fails", "deleteById", kAutumnPoster, copyServerError(), true,
         "the old file stays, the copy is kept as poster-a2 (2).pdf"},
        {"rename refused", "update", 0, HttpReply{200, "false"}, false,
         "the old file is removed, the copy is kept as poster-a2 (2).pdf"},
        {"rename fails", "update", 0, copyServerError(), false,
         "the old file is removed, the copy is kept as poster-a2 (2).pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_served->install();
        runTask(m_files->fetch(kSpring));
        m_server.clearRequests();
        const QString method = QString::fromLatin1(c.method);
        // A reply tied to a file matters for deleteById: the move of the next file deletes 501 by
        // the same method and must get its normal answer. With 0 the single queued reply goes to
        // the next call, which is the poster's since it runs first.
        if (c.fileId != 0)
            m_served->copies.setFileReply(method, c.fileId, c.reply);
        else
            m_server.setAnswerSequence(kFilePersister, method, {c.reply});
        answers = {{ZTClashChoice::overwrite}};

        const ZTFileCopyOutcome outcome = run(CopyMoveMode::move, {kPoster, kFolderFile});
        EXPECT_EQ(outcome.failed, 1);
        // Fatal, because first() below may not be called on an empty list.
        ASSERT_EQ(outcome.problems.size(), 1);
        EXPECT_EQ(outcome.problems.first().fileName, u"poster-a2.pdf"_qs);
        EXPECT_TRUE(outcome.problems.first().reason.contains(QString::fromUtf8(c.reason)))
            << outcome.problems.first().reason.toStdString();
        EXPECT_EQ(exists(kAutumnPoster), c.oldTargetStays);
        EXPECT_TRUE(exists(kPoster)); // a failed file's source stays
        EXPECT_EQ(outcome.copied, 1); // the next file went on
        EXPECT_FALSE(exists(kFolderFile));
        EXPECT_FALSE(deletedIds().contains(0));
        EXPECT_FALSE(outcome.isOk());
    }
}

TEST_F(FileCopyLoopTest, PerFileFailuresAreCountedAndTheLoopGoesOn)
{
    // A plain copy refused, an id the store does not hold, a failed name question, and a
    // moved file whose source cannot be removed.
    m_served->copies.setFileReply(u"copy"_qs, kFolderFile, copyServerError());
    m_served->copies.setFileReply(u"deleteById"_qs, kHero, copyServerError());
    // File 501 fails on its copy and 999999 on the lookup. The hero's copy succeeds and just its
    // delete is refused, so it counts as copied and not removed, not as failed: 2 failed, 1
    // copied, 1 not removed.
    const ZTFileCopyOutcome outcome = run(CopyMoveMode::move, {kFolderFile, 999999, kHero});
    EXPECT_EQ(outcome.failed, 2);
    EXPECT_EQ(outcome.copied, 1);
    EXPECT_EQ(outcome.notRemoved, 1);
    EXPECT_TRUE(exists(kHero));
    EXPECT_TRUE(namesIn(kAutumn).contains(u"hero-tulpen.jpg"_qs));
    // A file the store does not know has no name to show, so its id stands in the list. The hero
    // is listed too, with the reason its source stays.
    EXPECT_EQ(outcome.message(CorvaneText::of(CorvaneText::Language::en)),
              u"Moved 1, overwritten 0, renamed 0, skipped 0, failed 2, not removed from the "
              u"source: 1. Failed: folder-voorjaar.pdf (storage is down), 999999 (file 999999 "
              u"not found), hero-tulpen.jpg (the source stays: storage is down)"_qs);

    m_server.clearRequests();
    // findByName is how the loop looks for a clash. If that fails it cannot know whether the name
    // is free, so the file fails before a copy is sent.
    m_server.setAnswerSequence(kFilePersister, u"findByName"_qs, {copyServerError()});
    const ZTFileCopyOutcome failedQuestion = run(CopyMoveMode::copy, {kPoster});
    EXPECT_EQ(failedQuestion.failed, 1);
    EXPECT_TRUE(m_server.calls(kFilePersister, u"copy"_qs).isEmpty());
}

TEST_F(FileCopyLoopTest, AllNamesTakenFailsTheFileWithoutACopy)
{
    // Takes up each name that a rename could try. "(1)" is left out because the target holds it
    // from the start.
    for (const QString &taken : renameCandidates(u"poster-a2.pdf"_qs)) {
        if (taken != u"poster-a2 (1).pdf")
            m_served->records.write(kCopyFileClass,
                                    JsonMap::create({{u"customerId"_qs, JsonValue(kCopyCustomer)},
                                                     {u"parentId"_qs, JsonValue(kAutumn)},
                                                     {u"name"_qs, JsonValue(taken)}}));
    }
    // Both choices need a free name, a rename for the result and an overwrite for its temporary
    // copy. With none left both stop before copying, so the old target is not touched.
    for (const ZTClashChoice choice : {ZTClashChoice::rename, ZTClashChoice::overwrite}) {
        m_server.clearRequests();
        answers = {{choice}};
        const ZTFileCopyOutcome outcome = run(CopyMoveMode::copy, {kPoster});
        EXPECT_EQ(outcome.failed, 1);
        ASSERT_EQ(outcome.problems.size(), 1);
        EXPECT_EQ(outcome.problems.first().reason, u"No free name for poster-a2.pdf"_qs);
        EXPECT_TRUE(m_server.calls(kFilePersister, u"copy"_qs).isEmpty());
        EXPECT_TRUE(exists(kAutumnPoster));
    }
}

// A clashing record the server answers without an id is copied as a free name: nothing is
// ever removed by id 0.
TEST_F(FileCopyLoopTest, AClashWithoutAnIdIsAPlainCopy)
{
    // File 501 has no real clash in the target; this reply alone makes one up, with a name but no
    // id.
    m_server.setAnswerSequence(
        kFilePersister, u"findByName"_qs,
        {HttpReply{
            200,
            R"({"customerId":2,"parentId":403,"name":"x","active":true,"version":1,"createdAt":"2026-03-01T09:00:00.000Z"})"}});
    // An overwrite stands ready, yet the file has to count as copied and no delete may be sent, as
    // there is no id to remove.
    answers = {{ZTClashChoice::overwrite}};
    const ZTFileCopyOutcome outcome = run(CopyMoveMode::copy, {kFolderFile});
    EXPECT_EQ(outcome.copied, 1)
        << outcome.message(CorvaneText::of(CorvaneText::Language::en)).toStdString();
    EXPECT_EQ(m_served->copies.zeroDeletes(), 0);
    EXPECT_TRUE(m_server.calls(kFilePersister, u"deleteById"_qs).isEmpty());
}

TEST(FileCopyOutcome, SummaryInBothLanguages)
{
    ZTFileCopyOutcome outcome;
    outcome.copied = 3;
    outcome.overwritten = 1;
    outcome.skipped = 2;
    // The mode was not set, so the default wording is that of a copy. The parts on sources not
    // removed and on failed files are left out while they are empty.
    EXPECT_EQ(outcome.message(CorvaneText::of(CorvaneText::Language::nl)),
              u"Gekopieerd 3, overschreven 1, hernoemd 0, overgeslagen 2, mislukt 0"_qs);
    outcome.mode = CopyMoveMode::move;
    outcome.notRemoved = 1;
    outcome.problems.append({u"a.pdf"_qs, u"x"_qs});
    EXPECT_EQ(outcome.message(CorvaneText::of(CorvaneText::Language::nl)),
              u"Verplaatst 3, overschreven 1, hernoemd 0, overgeslagen 2, mislukt 0, niet uit de "
              u"bron verwijderd: 1. Mislukt: a.pdf (x)"_qs);
    // Here failed is still 0, so a source not removed or a listed problem is enough to make the
    // outcome not ok.
    EXPECT_FALSE(outcome.isOk());
}

} // namespace
} // namespace zt
