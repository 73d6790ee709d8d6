/*
 * Runs batch validation and saving against a demo server and looks at the result from three sides:
 * the returned outcome, the calls the server recorded and the messages heard on the event bus. A
 * batch pairs records read from the server with new print runs, and records whose value is
 * unchanged are left out of the work. Messages are awaited, since they need not have arrived when
 * the task ends. Findings and stale records let a run go on, a failing call or a cancel ends it.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../heard_on_bus.h"

#include "core/editors/zt_batch_run.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "test_server/answer_sequence.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_batch_run {

using namespace Qt::StringLiterals;
using End = ZTBatchOutcome::End;

const ZTEditLocale kEnglish{u"en_US"_s, SharedText::Language::en};
const QString kFiles = u"corvaneFilePersister"_s;
// "oplage" of the files 2220..2225 of "Voorjaar 2027 oplagen": 100, 200, ... 600; 2225 is a
// layout file.
const ZTBatchField kPrintRun{u"oplage"_s, 2210, u"int"_s};

class BatchRunTest : public DemoClientTest
{
protected:
    // The base fixture and the sign-in come first, as the persister is built on their client. If
    // the sign-in fails, the fatal assertion keeps the test body from running, so m_run is not
    // used while null.
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
        m_run = std::make_unique<ZTBatchRun>(ZTBatchRun::Options{
            .persister = ZTRecordPersister::of(EntityClass::CorvaneFile, m_client.get()),
            .bus = &m_bus,
            .delay = std::chrono::milliseconds(0)});
        // The run is also the context object, so the connection ends with it.
        QObject::connect(m_run.get(), &ZTBatchRun::progressChanged, m_run.get(),
                         [this](int count, int total) { m_progress << QPair(count, total); });
    }

    // Looks the record up at each call, so a call after a save sees what was saved; null when the
    // server has no such id.
    std::shared_ptr<const IDatabaseObject> stored(qint64 id) const
    {
        const JsonMapPtr map = m_served->records.record(u"CorvaneFile"_s, id);
        return map ? std::make_shared<CorvaneFile>(CorvaneFile::fromJson(JsonValue(map))) : nullptr;
    }
    // The files 2220.. with these print runs.
    QList<ZTBatchItem> items(const QList<qint64> &runs) const
    {
        QList<ZTBatchItem> made;
        // The position decides the id: {250, 200} gives 2220 the value 250 and 2221 the value 200,
        // which it already has. A test passes the stored value to get an unchanged record.
        for (qsizetype i = 0; i < runs.size(); ++i)
            made << ZTBatchItem{stored(2220 + i), FieldValue(runs.at(i))};
        return made;
    }
    // The record must exist. -1 stands for a field that holds no integer, so such a field fails a
    // comparison instead of throwing.
    qint64 printRunOnServer(qint64 id) const
    {
        const FieldValue value = stored(id)->getField(u"oplage"_s);
        return std::holds_alternative<qint64>(value) ? std::get<qint64>(value) : -1;
    }
    int calls(const QString &method) const { return int(m_server.calls(kFiles, method).size()); }

    // Declared before the listeners and the run because they refer to it: members are destroyed in
    // reverse order, so the bus goes last of these.
    ZTEventBus m_bus;
    HeardOnBus<SimpleOkEvent> m_ok{m_bus};
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    std::unique_ptr<ZTBatchRun> m_run;
    QList<QPair<int, int>> m_progress;
};

TEST_F(BatchRunTest, NothingChangedSendsNothingAndCountsAsValidated)
{
    // These are the values already stored, so no record is left to send and the total, which
    // counts changed records, is 0.
    const ZTBatchOutcome validated =
        runTask(m_run->validate(items({100, 200, 300}), kPrintRun, kEnglish));
    EXPECT_TRUE(validated.isClean());
    EXPECT_EQ(validated.total, 0);
    const ZTBatchOutcome saved =
        runTask(m_run->save(items({100, 200, 300}), kPrintRun, SharedText::Language::en));
    EXPECT_TRUE(saved.isClean());
    EXPECT_EQ(calls(u"validate"_s) + calls(u"findById"_s) + calls(u"update"_s), 0);
    // Each of the two runs still reports once, so a user gets an answer even when nothing was
    // sent.
    ASSERT_TRUE(waitUntil([&] { return m_ok.events.size() == 2; }));
    EXPECT_EQ(m_ok.events.at(0).message, u"Validated"_s);
    EXPECT_EQ(m_ok.events.at(1).message, u"Saved 0, failed 0"_s);
    EXPECT_FALSE(m_run->isBusy());
}

TEST_F(BatchRunTest, OnlyChangedRecordsAreValidatedThenSavedIntoAFreshCopy)
{
    // Five files, two of which keep their value; the layout file changes too.
    const QList<ZTBatchItem> batch = items({250, 200, 250, 400, 250, 250});
    // Stored are 100, 200, 300, 400, 500, 600. Against 250, 200, 250, 400, 250, 250 the second and
    // fourth are equal, which leaves four calls for 2220, 2222, 2224 and 2225.
    const ZTBatchOutcome validated = runTask(m_run->validate(batch, kPrintRun, kEnglish));
    EXPECT_TRUE(validated.isClean());
    EXPECT_EQ(calls(u"validate"_s), 4);
    // Checked before the save adds its own steps. The first pair is reported before any record is
    // finished.
    EXPECT_EQ(m_progress, (QList<QPair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    const JsonMapPtr sent =
        m_server.calls(kFiles, u"validate"_s).first().argument(u"file"_s).toMap();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(u"metadataDefinitionIds"_s).toList()->size(), 1u)
        << "validation names only the chosen field";
    EXPECT_EQ(printRunOnServer(2220), 100) << "validation stores nothing";

    const ZTBatchOutcome saved = runTask(m_run->save(batch, kPrintRun, SharedText::Language::en));
    EXPECT_TRUE(saved.isClean());
    EXPECT_EQ(saved.savedIds, (QList<qint64>{2220, 2222, 2224, 2225}));
    // The layout file is listed here as well as among the saved ids, not instead.
    EXPECT_EQ(saved.layoutFileIds, (QList<qint64>{2225}));
    EXPECT_EQ(calls(u"findById"_s), 4) << "each record is read again before it is written";
    for (const qint64 id : saved.savedIds) {
        EXPECT_EQ(printRunOnServer(id), 250);
        // Validation sent a copy cut down to one definition; all five here show that this copy is
        // not what gets saved.
        EXPECT_EQ(stored(id)->metadataDefinitionIds->size(), 5) << "the whole record is stored";
    }
    EXPECT_EQ(printRunOnServer(2221), 200);
    EXPECT_EQ(batch.first().stored->getField(u"oplage"_s), FieldValue(qint64(100)))
        << "the records handed in stay as they are";
    // The validation already left one message, so the one for the save is at index 1.
    ASSERT_TRUE(waitUntil([&] { return m_ok.events.size() == 2; }));
    EXPECT_EQ(m_ok.events.at(1).message, u"Saved 4, failed 0"_s);
}

TEST_F(BatchRunTest, FindingsAreKeptPerRecordInOneMessage)
{
    const ZTBatchOutcome outcome =
        runTask(m_run->validate(items({20000, 30000, 250}), kPrintRun, kEnglish));
    // done means that the run reached its last record; whether all were valid is told by
    // isClean().
    EXPECT_EQ(outcome.end, End::done);
    EXPECT_FALSE(outcome.isClean());
    EXPECT_EQ(calls(u"validate"_s), 3) << "a failing record does not stop the others";
    EXPECT_EQ(outcome.failedIds, (QList<qint64>{2220, 2221}));
    EXPECT_EQ(outcome.results.value(2220).kind, ZTBatchRecordResult::Kind::findings);
    EXPECT_EQ(outcome.results.value(2220).validation.report.first().instancePath, u"/oplage"_s);
    EXPECT_EQ(outcome.results.value(2222).kind, ZTBatchRecordResult::Kind::valid);
    ASSERT_TRUE(waitUntil([&] { return m_errors.events.size() == 1; }));
    // One message covers the whole run: two records with one invalid field each.
    EXPECT_EQ(m_errors.events.at(0).message, u"2 records are not valid: 2 invalid fields"_s);
    EXPECT_TRUE(m_ok.events.isEmpty());
}

TEST_F(BatchRunTest, AStaleRecordIsCountedAsFailedAndTheRunGoesOn)
{
    // Makes the server change 2221 just before its update arrives, so even the version read a
    // moment earlier is out of date.
    m_served->records.switches.changeBeforeUpdateOf = 2221;
    const ZTBatchOutcome outcome =
        runTask(m_run->save(items({250, 250, 250}), kPrintRun, SharedText::Language::en));
    EXPECT_EQ(outcome.end, End::done);
    EXPECT_EQ(outcome.savedIds, (QList<qint64>{2220, 2222}));
    EXPECT_EQ(outcome.failedIds, (QList<qint64>{2221}));
    // A refused record is an answer about that record alone, which is why 2222 is still saved;
    // compare the failing call in the next test.
    EXPECT_EQ(outcome.results.value(2221).kind, ZTBatchRecordResult::Kind::refused);
    EXPECT_EQ(printRunOnServer(2221), 200) << "the other client's version stays";
    ASSERT_TRUE(waitUntil([&] { return m_errors.events.size() == 1; }));
    EXPECT_EQ(m_errors.events.at(0).message, u"Saved 2, failed 1"_s);
    EXPECT_TRUE(m_ok.events.isEmpty());
}

TEST_F(BatchRunTest, AFailingCallEndsTheRunWithWhatWasSaved)
{
    // Two answers are enough for three records, as the run must stop at the second.
    m_server.setAnswerSequence(kFiles, u"update"_s,
                               {HttpReply{200, "true", {}}, HttpReply{500, "broken", {}}});
    const ZTBatchOutcome outcome =
        runTask(m_run->save(items({250, 250, 250}), kPrintRun, SharedText::Language::en));
    EXPECT_EQ(outcome.end, End::failed);
    EXPECT_EQ(outcome.savedIds, (QList<qint64>{2220}));
    // 2222 was not tried and so appears in neither list.
    EXPECT_EQ(outcome.failedIds, (QList<qint64>{2221}));
    EXPECT_EQ(calls(u"update"_s), 2) << "nothing is sent after the failure";
    EXPECT_FALSE(m_run->isBusy());
    // Searches for the summary instead of counting, since the failing call may put an error of its
    // own on the bus.
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(
            m_errors.events.begin(), m_errors.events.end(),
            [](const SimpleErrorEvent &e) { return e.message == u"Saved 1, failed 1"_s; });
    }));
}

TEST_F(BatchRunTest, CancelStopsAfterTheCallUnderWayAndAPressMeanwhileIsIgnored)
{
    // Keeps the first answer back, so that the run is still busy when the next steps come.
    m_served->edits.holdValidate = true;
    std::optional<ZTBatchOutcome> first;
    // The lambda captures nothing: a coroutine can outlive the closure it was started from, but
    // its parameters live on in its own frame. The two references must stay valid until it ends,
    // which the wait for first ensures.
    auto run = [](ZTBatchRun &batch, QList<ZTBatchItem> items,
                  std::optional<ZTBatchOutcome> &into) -> QCoro::Task<> {
        into = co_await batch.validate(std::move(items), kPrintRun, kEnglish);
    };
    detach(run(*m_run, items({250, 250, 250}), first), "first validation");
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    // A second request on a busy run returns at once and is not queued; the update count at the
    // end confirms it.
    EXPECT_EQ(runTask(m_run->save(items({250}), kPrintRun, SharedText::Language::en)).end,
              End::ignored);
    // The cancel must precede the release. The other way round, the run could send the second
    // record before it learns of the cancel.
    m_run->cancel();
    m_served->edits.holdValidate = false;
    m_served->records.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first->end, End::cancelled);
    EXPECT_EQ(calls(u"validate"_s), 1);
    EXPECT_EQ(calls(u"update"_s), 0);
    EXPECT_FALSE(m_run->isBusy());
}

} // namespace test_batch_run
} // namespace zt
