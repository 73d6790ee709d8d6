/*
 * Runs the session's validate and save through the real client against the demo server of
 * DemoClientTest. A test takes a folder as the server stores it, or a new one, types a name and
 * presses. It then checks three sides: the outcome, the messages on the event bus, and the records
 * and requests the server holds. Scripted replies stand in for the refusals and failures that the
 * server would not give by itself.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../heard_on_bus.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_record_edit_session_saves {

using namespace Qt::StringLiterals;
using Outcome = ZTEditOutcome::Kind;

// The locale goes to the server as an argument of the validation, and the message on the bus comes
// in its language: the same kind of finding reads "1 invalid field" or "1 foutief veld".
const ZTEditLocale kEnglish{u"en_US"_s, SharedText::Language::en};
const ZTEditLocale kDutch{u"nl_NL"_s, SharedText::Language::nl};

// The session's presses over real sockets: anna (Porvelt) edits folders; "Voorjaar 2027" is 402.
class RecordEditSessionSavesTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a failed sign-in does not
        // show up as a row of failed saves.
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
    }

    // Returned as a pointer so that a test can drop the session while its save runs. The client
    // and the bus are passed as plain pointers into the fixture, which outlives the sessions made
    // in a test.
    std::unique_ptr<ZTRecordEditSession> sessionOf(std::shared_ptr<const IDatabaseObject> record)
    {
        return std::make_unique<ZTRecordEditSession>(
            std::move(record),
            ZTRecordEditSession::Options{
                .persister = ZTRecordPersister::of(EntityClass::CorvaneFolder, m_client.get()),
                .bus = &m_bus});
    }
    // Parses the server's own record anew, so each call gives a separate object in the state of
    // that moment. It is null when the id is unknown.
    std::shared_ptr<CorvaneFolder> stored(qint64 id) const
    {
        const JsonMapPtr map = m_served->records.record(u"CorvaneFolder"_s, id);
        return map ? std::make_shared<CorvaneFolder>(CorvaneFolder::fromJson(JsonValue(map)))
                   : nullptr;
    }
    // Passes the server's validation as it stands, so a test that is about the insert needs no
    // typing first.
    std::shared_ptr<CorvaneFolder> fresh() const
    {
        auto folder = std::make_shared<CorvaneFolder>(CorvaneFolder::empty());
        folder->customerId = 2;
        folder->parentId = 402;
        folder->name = u"Nieuw"_s;
        return folder;
    }
    // Counts from the start of the test and is not reset between presses, so expected numbers
    // include the earlier saves.
    int calls(const QString &method) const
    {
        return int(m_server.calls(u"corvaneFolderPersister"_s, method).size());
    }
    // The messages the bus delivered since the last call, errors after the OK ones.
    QStringList heard(qsizetype count)
    {
        // A timeout is recorded as a failure but does not end the helper; the texts that did
        // arrive are still returned and compared.
        EXPECT_TRUE(
            waitUntil([&] { return m_ok.events.size() + m_errors.events.size() >= count; }));
        QStringList texts;
        // Swapping in an empty list is what makes the next call start from new messages alone.
        for (const SimpleOkEvent &e : std::exchange(m_ok.events, {}))
            texts << u"ok: "_s + e.message;
        for (const SimpleErrorEvent &e : std::exchange(m_errors.events, {}))
            texts << u"error: "_s + e.message;
        return texts;
    }

    // Declared before the listeners, which are built on it; members are destroyed in reverse
    // order, so the bus goes last.
    ZTEventBus m_bus;
    HeardOnBus<SimpleOkEvent> m_ok{m_bus};
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
};

TEST_F(RecordEditSessionSavesTest, ValidateReportsFindingsOrThatAllIsValid)
{
    struct Case
    {
        const char *what;
        QString name;
        ZTEditLocale locale;
        Outcome kind;
        QString message;
    };
    // A finding at a field is summed up as a count, while one about the record as a whole is shown
    // with its own text.
    const Case cases[] = {
        {"clean", u"Zomer 2027"_s, kEnglish, Outcome::valid, u"ok: All fields are valid"_s},
        {"an empty name, in Dutch", u""_s, kDutch, Outcome::findings, u"error: 1 foutief veld"_s},
        {"a record-level finding", u"duplicate"_s, kEnglish, Outcome::findings,
         u"error: This name exists already"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto session = sessionOf(fresh());
        session->setValue(u"name"_s, c.name);
        const ZTEditOutcome outcome = runTask(session->validate(c.locale));
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(heard(1), QStringList{c.message});
        EXPECT_EQ(session->showsFindings(), c.kind == Outcome::findings);
        EXPECT_FALSE(session->isBusy());
    }
    const QList<RecordedRequest> sent = m_server.calls(u"corvaneFolderPersister"_s, u"validate"_s);
    ASSERT_EQ(sent.size(), 3);
    // Index 1 is the Dutch case, the second of the three presses.
    EXPECT_EQ(sent.at(1).argument(u"locale").toString(), u"nl_NL"_s);
    EXPECT_EQ(sent.at(1).argument(u"folder").mapIf()->value(u"name").toString(), u""_s);
    EXPECT_EQ(calls(u"insert"_s) + calls(u"update"_s), 0) << "validation stores nothing";
}

// A record without an id is inserted, then updated by the id it got; any other id is updated,
// also one no store of the client holds. Findings store nothing and keep the typed values.
TEST_F(RecordEditSessionSavesTest, SaveInsertsOrUpdatesByTheIdAndFindingsStoreNothing)
{
    const auto session = sessionOf(fresh());
    session->setValue(u"name"_s, u"Zomer 2027"_s);
    const ZTEditOutcome inserted = runTask(session->save(kEnglish));
    ASSERT_EQ(inserted.kind, Outcome::saved);
    ASSERT_GT(inserted.savedId, 0);
    EXPECT_EQ(stored(inserted.savedId)->name, u"Zomer 2027"_s);
    EXPECT_EQ(calls(u"insert"_s), 1);

    // Comes from the server's records with its id set, so this save must take the update path and
    // leave the insert count at 1.
    const auto folder = sessionOf(stored(402));
    folder->setValue(u"name"_s, u"Voorjaar 2027 (oud)"_s);
    EXPECT_EQ(runTask(folder->save(kEnglish)).kind, Outcome::saved);
    EXPECT_EQ(stored(402)->name, u"Voorjaar 2027 (oud)"_s);
    EXPECT_EQ(calls(u"insert"_s), 1);
    EXPECT_EQ(calls(u"update"_s), 1);
    // Lets queued deliveries run first; without it the check for no errors could pass because a
    // message had not arrived yet.
    drainMicrotasks();
    EXPECT_TRUE(m_errors.events.isEmpty());

    folder->setValue(u"name"_s, u""_s);
    EXPECT_EQ(runTask(folder->save(kEnglish)).kind, Outcome::findings);
    // Both kinds of message are collected here, so this also shows that the two stored saves put
    // no OK message on the bus.
    EXPECT_EQ(heard(1), QStringList{u"error: 1 invalid field"_s});
    EXPECT_EQ(calls(u"update"_s), 1);
    EXPECT_EQ(folder->value(u"name"_s), FieldValue(u""_s));
    EXPECT_TRUE(folder->isDirty());
}

// Update false and an insert without an id store nothing and say so; a failed call is
// reported, a transport failure too; the values stay for another try.
TEST_F(RecordEditSessionSavesTest, ARefusedOrFailedSaveIsNoSuccess)
{
    // The server answers false (a lock of someone else, say).
    m_server.setAnswerSequence(u"corvaneFolderPersister"_s, u"update"_s,
                               {HttpReply{200, "false", {}}});
    const auto refusing = sessionOf(stored(402));
    refusing->setValue(u"name"_s, u"Voorjaar 2027 (oud)"_s);
    EXPECT_EQ(runTask(refusing->save(kEnglish)).kind, Outcome::refused);
    EXPECT_EQ(heard(1), QStringList{u"error: The record was not saved"_s});
    EXPECT_TRUE(refusing->isDirty());
    // The scripted "false" took the place of the real update, so the stored name is unchanged.
    EXPECT_EQ(stored(402)->name, u"Voorjaar 2027"_s);

    m_server.setAnswerSequence(u"corvaneFolderPersister"_s, u"insert"_s, {HttpReply{200, "0", {}}});
    const auto noId = sessionOf(fresh());
    EXPECT_EQ(runTask(noId->save(kEnglish)).kind, Outcome::refused);
    EXPECT_EQ(heard(1), QStringList{u"error: The record was not saved"_s});

    m_server.setAnswerSequence(u"corvaneFolderPersister"_s, u"validate"_s,
                               {HttpReply{500, "broken", {}}});
    // A failed call may be announced as a simple or as a fatal error, so both are listened for and
    // either one is enough.
    HeardOnBus<FatalErrorEvent> fatal(m_bus);
    const auto failing = sessionOf(fresh());
    const ZTEditOutcome failed = runTask(failing->save(kEnglish));
    EXPECT_EQ(failed.kind, Outcome::failed);
    EXPECT_TRUE(failed.failure.has_value());
    EXPECT_TRUE(waitUntil([&] { return !m_errors.events.isEmpty() || !fatal.events.isEmpty(); }));
    // The one insert is that of the session before, which was answered with 0.
    EXPECT_EQ(calls(u"insert"_s), 1) << "the failed validation stored nothing";
}

// Two users edit one record and the other saves first: the update is refused as a conflict, said
// so (with how to see the other change), and the typed values stay for the form.
TEST_F(RecordEditSessionSavesTest, AVersionConflictSaysSoAndKeepsTheTypedValues)
{
    const auto mine = sessionOf(stored(402));
    // Both are read before either saves, so they start from the same version. Reading this one
    // after the first save would give no conflict.
    const auto theirs = sessionOf(stored(402));
    theirs->setValue(u"name"_s, u"Voorjaar 2027 (hun)"_s);
    ASSERT_EQ(runTask(theirs->save(kEnglish)).kind, Outcome::saved);
    mine->setValue(u"name"_s, u"Voorjaar 2027 (mijn)"_s);
    EXPECT_EQ(runTask(mine->save(kEnglish)).kind, Outcome::conflict);
    EXPECT_EQ(heard(1),
              QStringList{u"error: Someone else changed this record since you opened it. Your "
                          u"changes are still in the form: press Cancel and open the record "
                          u"again to see the other change."_s});
    EXPECT_EQ(stored(402)->name, u"Voorjaar 2027 (hun)"_s) << "nothing lost of theirs";
    EXPECT_EQ(mine->value(u"name"_s), FieldValue(u"Voorjaar 2027 (mijn)"_s));
    EXPECT_TRUE(mine->isDirty());
    EXPECT_TRUE(mine->mayPress()) << "it may be saved again";
}

// A second press while the server holds the validation sends nothing; Cancel (close) lets the
// save settle, and the release waits for it, also when the editor went meanwhile.
TEST_F(RecordEditSessionSavesTest, ASecondPressIsIgnoredAndCancelLetsTheSaveSettleFirst)
{
    // Held at the server, so the request has really gone out when the second press is made.
    m_served->edits.holdValidate = true;
    auto session = sessionOf(stored(402));
    session->setValue(u"name"_s, u"Voorjaar 2027 (oud)"_s);
    std::optional<ZTEditOutcome> first;
    // The references are parameters of the coroutine. The session is used just to start the save,
    // so it may be destroyed during the wait; the optional is written at the end and has to live
    // until then.
    auto run = [](ZTRecordEditSession &session,
                  std::optional<ZTEditOutcome> &into) -> QCoro::Task<> {
        into = co_await session.save(kEnglish);
    };
    detach(run(*session, first), "first save");
    // Pressing again before the request has arrived would not show that the second press sends
    // nothing: the count must be 1 first and still be 1 at the end.
    ASSERT_TRUE(waitUntil([&] { return calls(u"validate"_s) == 1; }));
    EXPECT_TRUE(session->isBusy());
    EXPECT_EQ(runTask(session->save(kEnglish)).kind, Outcome::ignored);
    EXPECT_EQ(runTask(session->validate(kEnglish)).kind, Outcome::ignored);

    int released = 0;
    session->close();
    session->whenSettled([&released] { ++released; });
    // Closed and registered first, then destroyed: the release must be kept by the running save
    // and not by the session.
    session.reset();
    EXPECT_EQ(released, 0);
    // Cleared before the release so that no later validation is held; the returned 1 says that one
    // request was waiting.
    m_served->edits.holdValidate = false;
    EXPECT_EQ(m_served->records.releaseHeld(), 1);
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_EQ(first->kind, Outcome::saved);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(calls(u"validate"_s), 1);
    EXPECT_EQ(calls(u"update"_s), 1) << "stored once";
}

} // namespace test_record_edit_session_saves
} // namespace zt
