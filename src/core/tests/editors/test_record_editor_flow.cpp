/*
 * Runs the record editor flow against the loopback server with folders: validate, save as insert
 * or update, refusals, failures and overlapping presses. An outcome comes back from the awaited
 * task, while the user's messages travel over the event bus and arrive later, so the tests wait or
 * drain microtasks before they look at them. The recorded server calls show what was really sent,
 * and the served records show what was stored.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../heard_on_bus.h"

#include "core/editors/zt_record_editor_flow.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using OutcomeKind = ZTRecordEditorOutcome::Kind;

// Each value pairs the locale sent with the request with the language of the messages on the bus.
// The Dutch validate row checks both halves: nl_NL in the request and "1 foutief veld" on the bus.
const ZTEditLocale kEnglish{u"en_US"_s, SharedText::Language::en};
const ZTEditLocale kDutch{u"nl_NL"_s, SharedText::Language::nl};

// Anna (Porvelt) saves folders; "Voorjaar 2027" is 402.
class RecordEditorFlowTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because signing in and building the persister both use the
        // client it provides.
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
        m_flow = std::make_unique<ZTRecordEditorFlow>(ZTRecordEditorFlow::Options{
            .persister = ZTRecordPersister::of(EntityClass::CorvaneFolder, m_client.get()),
            .bus = &m_bus,
            .delay = std::chrono::milliseconds(0)});
    }

    // Reads the server's side, not a client store, and builds a new object from the JSON. A test
    // can therefore edit the result and call this again to see what the server holds; an unknown
    // id gives nullptr.
    std::shared_ptr<CorvaneFolder> stored(qint64 id) const
    {
        const JsonMapPtr map = m_served->records.record(u"CorvaneFolder"_s, id);
        return map ? std::make_shared<CorvaneFolder>(CorvaneFolder::fromJson(JsonValue(map)))
                   : nullptr;
    }
    // Sets no id, so saving the result takes the insert path.
    std::shared_ptr<CorvaneFolder> fresh(const QString &name) const
    {
        auto folder = std::make_shared<CorvaneFolder>(CorvaneFolder::empty());
        folder->customerId = 2;
        folder->parentId = 402;
        folder->name = name;
        return folder;
    }
    int calls(const QString &method) const
    {
        return int(m_server.calls(u"corvaneFolderPersister"_s, method).size());
    }

    // Declared before the listeners and the flow that refer to it: members are destroyed in
    // reverse order, so the bus outlives them.
    ZTEventBus m_bus;
    HeardOnBus<SimpleOkEvent> m_ok{m_bus};
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    // Held by pointer so that a test can destroy the flow while a save is still running.
    std::unique_ptr<ZTRecordEditorFlow> m_flow;
};

TEST_F(RecordEditorFlowTest, ValidateReportsFindingsOrThatAllIsValid)
{
    struct Case
    {
        const char *what;
        QString name;
        ZTEditLocale locale;
        OutcomeKind kind;
        QStringList ok;
        QStringList errors;
    };
    const Case cases[] = {
        {"clean", u"Zomer 2027"_s, kEnglish, OutcomeKind::valid, {u"All fields are valid"_s}, {}},
        {"an empty name, in Dutch",
         u""_s,
         kDutch,
         OutcomeKind::findings,
         {},
         {u"1 foutief veld"_s}},
        {"a record-level finding stops it too",
         u"duplicate"_s,
         kEnglish,
         OutcomeKind::findings,
         {},
         {u"This name exists already"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are emptied per row, since the wait below counts exactly one message of
        // either kind for this row.
        m_ok.events.clear();
        m_errors.events.clear();
        const ZTRecordEditorOutcome outcome = runTask(m_flow->validate(fresh(c.name), c.locale));
        EXPECT_EQ(outcome.kind, c.kind);
        // The messages go through the bus, which delivers them later.
        EXPECT_TRUE(waitUntil([&] { return m_ok.events.size() + m_errors.events.size() == 1; }));
        QStringList ok, errors;
        for (const SimpleOkEvent &e : m_ok.events)
            ok << e.message;
        for (const SimpleErrorEvent &e : m_errors.events)
            errors << e.message;
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(errors, c.errors);
        EXPECT_FALSE(m_flow->isBusy());
    }
    const QList<RecordedRequest> sent = m_server.calls(u"corvaneFolderPersister"_s, u"validate"_s);
    // One request per row, in row order, so index 1 below is the Dutch row.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.at(1).argument(u"locale").toString(), u"nl_NL"_s);
    EXPECT_EQ(calls(u"insert"_s) + calls(u"update"_s), 0) << "validation stores nothing";
}

TEST_F(RecordEditorFlowTest, SaveInsertsWithoutAnIdAndUpdatesAnyStoredId)
{
    const ZTRecordEditorOutcome inserted = runTask(m_flow->save(fresh(u"Zomer 2027"_s), kEnglish));
    ASSERT_EQ(inserted.kind, OutcomeKind::saved);
    // Must stop the test on failure: the lookup below dereferences its result, which is null for
    // an id the server does not hold.
    ASSERT_GT(inserted.savedId, 0);
    EXPECT_EQ(stored(inserted.savedId)->name, u"Zomer 2027"_s);
    EXPECT_EQ(calls(u"insert"_s), 1);

    // No store of the client holds 402: it is still updated, never inserted again.
    std::shared_ptr<CorvaneFolder> folder = stored(402);
    folder->name = u"Voorjaar 2027 (oud)"_s;
    const ZTRecordEditorOutcome updated = runTask(m_flow->save(folder, kEnglish));
    EXPECT_EQ(updated.kind, OutcomeKind::saved);
    EXPECT_EQ(stored(402)->name, u"Voorjaar 2027 (oud)"_s);
    // Still the one insert of the first save, so the second save did not take that path.
    EXPECT_EQ(calls(u"insert"_s), 1);
    // Error messages are delivered later; without draining, the empty list would prove nothing.
    drainMicrotasks();
    EXPECT_TRUE(m_errors.events.isEmpty());
}

TEST_F(RecordEditorFlowTest, ARefusedOrFailedSaveIsNoSuccess)
{
    // The server holds a newer version: update answers false.
    std::shared_ptr<CorvaneFolder> stale = stored(402);
    // One version lower makes this copy older than the record the server holds.
    stale->version -= 1;
    EXPECT_EQ(runTask(m_flow->save(stale, kEnglish)).kind, OutcomeKind::refused);
    ASSERT_TRUE(waitUntil([&] { return m_errors.events.size() == 1; }));
    EXPECT_EQ(m_errors.events.at(0).message, u"The record was not saved"_s);

    // An insert answered without an id.
    m_server.setAnswerSequence(u"corvaneFolderPersister"_s, u"insert"_s, {HttpReply{200, "0", {}}});
    EXPECT_EQ(runTask(m_flow->save(fresh(u"Zomer"_s), kEnglish)).kind, OutcomeKind::refused);

    // A failed validate call is reported, a transport failure too.
    m_server.setAnswerSequence(u"corvaneFolderPersister"_s, u"validate"_s,
                               {HttpReply{500, "broken", {}}});
    HeardOnBus<FatalErrorEvent> fatal(m_bus);
    const qsizetype before = m_errors.events.size();
    EXPECT_EQ(runTask(m_flow->save(fresh(u"Zomer"_s), kEnglish)).kind, OutcomeKind::failed);
    // Either channel will do: one more plain error than before, or a fatal error event.
    EXPECT_TRUE(
        waitUntil([&] { return m_errors.events.size() > before || !fatal.events.isEmpty(); }));
    // The one insert counted is the earlier one that was answered with 0.
    EXPECT_EQ(calls(u"insert"_s), 1) << "the failed validation stored nothing";
}

TEST_F(RecordEditorFlowTest, APressWhileOneIsAnsweredIsIgnoredAndTheReleaseWaitsForIt)
{
    // The server keeps the validate answer back, which holds the first save in flight for as long
    // as the test needs.
    m_served->edits.holdValidate = true;
    std::optional<ZTRecordEditorOutcome> first;
    // A coroutine that captures nothing: the folder moves into its own frame, while the flow and
    // the result slot are references to things the test owns.
    auto run = [](ZTRecordEditorFlow &flow, std::shared_ptr<CorvaneFolder> folder,
                  std::optional<ZTRecordEditorOutcome> &into) -> QCoro::Task<> {
        // The slot is filled only once the save has returned, so has_value() below marks the end
        // of the save.
        into = co_await flow.save(std::move(folder), kEnglish);
    };
    detach(run(*m_flow, fresh(u"Zomer 2027"_s), first), "first save");
    // Waits until the request has reached the server, so the following presses surely meet a save
    // in progress.
    ASSERT_TRUE(waitUntil([&] { return calls(u"validate"_s) == 1; }));
    EXPECT_TRUE(m_flow->isBusy());
    EXPECT_EQ(runTask(m_flow->save(fresh(u"Zomer 2027"_s), kEnglish)).kind, OutcomeKind::ignored);
    EXPECT_EQ(runTask(m_flow->validate(fresh(u"Zomer 2027"_s), kEnglish)).kind,
              OutcomeKind::ignored);

    // The editor goes while its save is held: the release waits until the save has settled.
    int released = 0;
    // Registered before the flow is destroyed. The count stays 0 after the reset and becomes 1
    // only once the held save has ended.
    m_flow->releaseWhenSettled([&released] { ++released; });
    m_flow.reset();
    EXPECT_EQ(released, 0);
    // The hold is lifted before the waiting answer is let go; the returned 1 confirms that only
    // the first press had reached the server.
    m_served->edits.holdValidate = false;
    EXPECT_EQ(m_served->records.releaseHeld(), 1);
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first->kind, OutcomeKind::saved);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(calls(u"insert"_s), 1) << "stored once";
}

} // namespace
} // namespace zt
