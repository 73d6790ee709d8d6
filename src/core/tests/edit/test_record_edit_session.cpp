/*
 * Drives a ZTRecordEditSession without a server: values are typed into it, and what it reports is
 * compared with the record it was made from. The early tests look at dirty state and findings
 * alone. The later ones give the session a persister built from lambdas that keep what was sent
 * and can suspend a call, so that a test can act in the middle of a save and then resume it. A
 * save is started first, the test waits until the call is held, answers it, and then runs the
 * returned task to its outcome. The persister is declared before the session in these tests,
 * because its lambdas point back to it.
 */
#include "core/edit/zt_record_edit_session.h"
#include "stores/files_store_fixture.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QSignalSpy>

#include <qcoro/qcorotimer.h>

#include <coroutine>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using Kind = ZTFieldFinding::Kind;
using Outcome = ZTEditOutcome::Kind;
using SentRecord = ZTRecordPersister::Record;

// A stored file with a metadata value "title" and no "code".
std::shared_ptr<const IDatabaseObject> storedFile()
{
    // A new object comes from each call, so a test that compares the session's record with its
    // original has to keep the one it passed in.
    auto file = std::make_shared<CorvaneFile>(testFile(900, 50, u"typen.pdf"_s));
    file->setField(u"title"_s, u"Typen"_s);
    return file;
}

TEST(RecordEditSession, AFieldIsDirtyWhileItDiffersFromTheOriginal)
{
    struct Step
    {
        FieldValue value;
        // Expected for the field and for the whole session alike, as a case touches a single key.
        bool dirty;
    };
    struct Case
    {
        const char *what;
        QString key;
        QList<Step> steps;
    };
    // The last step of each case must bring the field back to clean, because the loop ends by
    // comparing the edited record with the untouched JSON. Each step must also differ from the
    // value before it, since the value signals are counted against the number of steps. An empty
    // text after no value does count as a changed value, though it leaves the field clean.
    const Case cases[] = {
        {"a metadata value changed and changed back",
         u"title"_s,
         {{u"Nieuw"_s, true}, {u"Nieuwer"_s, true}, {u"Typen"_s, false}}},
        {"a column changed and changed back",
         u"name"_s,
         {{u"andere.pdf"_s, true}, {u"typen.pdf"_s, false}}},
        {"an empty text where there was no value is no change",
         u"code"_s,
         {{u""_s, false}, {u"T-1"_s, true}, {u""_s, false}}},
        {"an emptied value that was there is a change",
         u"title"_s,
         {{u""_s, true}, {FieldValue(), true}, {u"Typen"_s, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto original = storedFile();
        const QByteArray before = original->toJsonText();
        ZTRecordEditSession session(original);
        QSignalSpy fieldDirty(&session, &ZTRecordEditSession::fieldDirtyChanged);
        QSignalSpy sessionDirty(&session, &ZTRecordEditSession::dirtyChanged);
        QSignalSpy values(&session, &ZTRecordEditSession::fieldValueChanged);
        // Counts the changes of the dirty state rather than the steps. For the first case the
        // states are true, true, false: the first and third step differ from the state before
        // them, so flips is 2 while three values were signalled.
        bool wasDirty = false;
        int flips = 0;
        for (const Step &step : c.steps) {
            session.setValue(c.key, step.value);
            EXPECT_EQ(session.value(c.key), step.value);
            EXPECT_EQ(session.isDirty(c.key), step.dirty);
            EXPECT_EQ(session.isDirty(), step.dirty);
            flips += step.dirty != wasDirty;
            wasDirty = step.dirty;
        }
        EXPECT_EQ(fieldDirty.count(), flips) << "signalled on each flip only";
        EXPECT_EQ(sessionDirty.count(), flips);
        EXPECT_EQ(values.count(), int(c.steps.size()));
        for (const auto &signal : std::as_const(values))
            EXPECT_EQ(signal.at(0).toString(), c.key);
        EXPECT_EQ(original->toJsonText(), before) << "the original is never written";
        // Compares the whole JSON, so an emptied "code" must not stay behind as an extra entry:
        // the original had no such value.
        EXPECT_EQ(session.edited().toJsonText(), before) << "no trace of a change taken back";
    }
}

TEST(RecordEditSession, TheCloneTakesTheValuesAndOtherFieldsStayWhenOneGoesBack)
{
    ZTRecordEditSession session(storedFile());
    QSignalSpy values(&session, &ZTRecordEditSession::fieldValueChanged);
    session.setValue(u"title"_s, u"Typen"_s);
    EXPECT_EQ(values.count(), 0) << "the original's value is no change";
    session.setValue(u"title"_s, u"Nieuw"_s);
    session.setValue(u"code"_s, u"T-1"_s);
    // Repeats the value just set, so the count below stays at 2: one signal for "title" and one
    // for "code".
    session.setValue(u"code"_s, u"T-1"_s);
    EXPECT_EQ(values.count(), 2) << "an equal value is no change";
    // The list is compared in order, with "title", which was changed first, before "code".
    EXPECT_EQ(session.dirtyKeys(), (QStringList{u"title"_s, u"code"_s}));
    session.setValue(u"title"_s, u"Typen"_s);
    EXPECT_EQ(session.dirtyKeys(), QStringList{u"code"_s});
    // Taking "title" back must write the old value into the clone again, and must leave the "T-1"
    // of the other field alone.
    EXPECT_EQ(session.edited().getString(u"title"_s), u"Typen"_s);
    EXPECT_EQ(session.edited().getString(u"code"_s), u"T-1"_s);
    EXPECT_EQ(session.editedCopy()->toJsonText(), session.edited().toJsonText());
    EXPECT_EQ(session.original()->getString(u"code"_s), QString());
}

TEST(RecordEditSession, FindingsFollowTheRulesAndWhatTheRecordRefuses)
{
    // How the case reaches the session: not at all, by setValue, or by setUnreadable, which takes
    // the raw text of the editor in place of a value.
    enum class Act { none, set, unreadable };
    struct Case
    {
        const char *what;
        QString key;
        bool required;
        Act act;
        FieldValue value;
        QList<ZTFieldFinding> expected;
        bool dirty;
        // Whether the edited record still has the JSON of the original. It is separate from dirty:
        // a refused or unreadable entry makes the field dirty while the record stays as it was.
        bool recordKept;
    };
    // The expected text of the finding is taken from the record itself: a clone is given the wrong
    // type and the message it throws is kept. The test therefore follows the record's wording. If
    // nothing is thrown the result is empty, and the assertion below ends the test before the
    // cases run.
    const QString typeRefusal = [] {
        auto probe = storedFile()->cloneObject();
        try {
            probe->setField(u"active"_s, u"ja"_s);
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    }();
    ASSERT_FALSE(typeRefusal.isEmpty()) << "a bool column refuses a text";
    // Blanks count as no value for the required rule, yet they are written: "  " in "title" gives
    // a required finding, a dirty field and a changed record. A missing required value gives a
    // finding without any typing, so that field is not dirty.
    const Case cases[] = {
        {"a required field without a value",
         u"code"_s,
         true,
         Act::none,
         {},
         {{Kind::required, {}}},
         false,
         true},
        {"a required field emptied",
         u"title"_s,
         true,
         Act::set,
         u""_s,
         {{Kind::required, {}}},
         true,
         false},
        {"a required field given blanks",
         u"title"_s,
         true,
         Act::set,
         u"  "_s,
         {{Kind::required, {}}},
         true,
         false},
        {"a required field with a value", u"title"_s, true, Act::set, u"Nieuw"_s, {}, true, false},
        {"an empty field that is not required", u"code"_s, false, Act::set, u""_s, {}, false, true},
        {"an editor that holds no value",
         u"title"_s,
         true,
         Act::unreadable,
         u"12,,3"_s,
         {{Kind::invalid, u"12,,3"_s}},
         true,
         true},
        {"a value of another kind than the column's",
         u"active"_s,
         false,
         Act::set,
         u"ja"_s,
         {{Kind::invalid, typeRefusal}},
         true,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One original for the session and the comparison: two made apart may differ in time.
        const auto original = storedFile();
        ZTRecordEditSession session(original);
        QSignalSpy changed(&session, &ZTRecordEditSession::fieldFindingsChanged);
        // The rule comes before the value. For the "code" case that never gets a value this call
        // alone raises the finding. For "title" the stored "Typen" satisfies the rule, so the
        // finding appears when the value is set.
        session.setRules(c.key, {.required = c.required});
        if (c.act == Act::set)
            session.setValue(c.key, c.value);
        else if (c.act == Act::unreadable)
            session.setUnreadable(c.key, std::get<QString>(c.value));
        EXPECT_EQ(session.findings(c.key), c.expected);
        EXPECT_EQ(session.hasFindings(), !c.expected.isEmpty());
        EXPECT_EQ(session.keysWithFindings(),
                  c.expected.isEmpty() ? QStringList() : QStringList{c.key});
        // One signal per case that ends with a finding. A rule that is met, or a value that breaks
        // no rule, must not signal.
        EXPECT_EQ(changed.count(), c.expected.isEmpty() ? 0 : 1);
        EXPECT_EQ(session.isDirty(c.key), c.dirty);
        EXPECT_EQ(session.edited().toJsonText() == original->toJsonText(), c.recordKept)
            << "what is refused or unreadable leaves the record as it was";
    }
}

TEST(RecordEditSession, AGoodValueOrAGoneEditorEndsAnInvalidFinding)
{
    ZTRecordEditSession session(storedFile());
    // A text for the bool column is refused by the record, so the finding exists while the column
    // still holds true. Setting false afterwards shows that the next good value does reach the
    // column.
    session.setValue(u"active"_s, u"ja"_s);
    ASSERT_TRUE(session.hasFindings());
    EXPECT_TRUE(session.edited().active) << "the column kept its value";
    session.setValue(u"active"_s, false);
    EXPECT_FALSE(session.hasFindings());
    EXPECT_FALSE(session.edited().active);

    session.setUnreadable(u"title"_s, u"no number"_s);
    EXPECT_TRUE(session.isDirty(u"title"_s));
    session.clearUnreadable(u"title"_s);
    EXPECT_FALSE(session.hasFindings());
    EXPECT_FALSE(session.isDirty(u"title"_s)) << "back to its last value, the original's";
    // The session still holds "Typen" as its last value while the editor is unreadable. Setting
    // "Typen" is therefore no change of value, and a shortcut for equal values must not skip
    // ending the finding.
    session.setUnreadable(u"title"_s, u"no number"_s);
    session.setValue(u"title"_s, u"Typen"_s);
    EXPECT_FALSE(session.hasFindings()) << "the same value as before still ends it";
    EXPECT_FALSE(session.isDirty(u"title"_s));
}

// A persister whose update (and validation, when held) waits until the test answers; insert
// answers at once. Every record sent is kept.
class HeldPersister final
{
public:
    // The lambdas capture this, so the HeldPersister must stay at its address and outlive the
    // session and any call still under way, also when the session is deleted first.
    ZTRecordPersister persister()
    {
        ZTRecordPersister made;
        made.validate = [this](SentRecord record,
                               QString) -> QCoro::Task<CallResult<CorvaneValidationResult>> {
            // Kept before the wait, so a test can count and read what was sent while the call is
            // still held.
            validated.append(record);
            // Read once, when the call starts. Clearing the flag later does not release a call
            // that already waits; answer() has to resume it.
            if (holdValidate)
                co_await Wait{this};
            co_return CallResult<CorvaneValidationResult>::answered(report);
        };
        made.insert = [this](SentRecord record) -> QCoro::Task<CallResult<qint64>> {
            inserted.append(record);
            co_return CallResult<qint64>::answered(newId);
        };
        made.update = [this](SentRecord record) -> QCoro::Task<CallResult<bool>> {
            updated.append(record);
            // The throw and the answer are both decided after this wait, so they take effect when
            // answer() resumes the call and not when the update is sent.
            co_await Wait{this};
            if (throws)
                throw std::runtime_error("the save broke");
            co_return m_answer;
        };
        return made;
    }
    ZTRecordEditSession::Options options() { return {.persister = persister()}; }
    // Ends the call that waits, with that answer for an update.
    void answer(CallResult<bool> result = CallResult<bool>::answered(true))
    {
        // Stored before the resume, because the resumed update reads m_answer at once. With no
        // call waiting, the answer is just kept.
        m_answer = std::move(result);
        // The handle is taken out before it is resumed. Resuming a held validation can run
        // straight on into the update, which stores its own handle in m_waiting; clearing the
        // member after the resume would lose that one, and the save would never end.
        if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, {}))
            waiting.resume();
    }
    bool isWaiting() const { return bool(m_waiting); }

    QList<SentRecord> validated;
    QList<SentRecord> inserted;
    QList<SentRecord> updated;
    CorvaneValidationResult report;
    qint64 newId = 77;
    bool holdValidate = false;
    bool throws = false;

private:
    // Always suspends and leaves the handle with the persister. There is room for one handle, so
    // two calls must not wait at the same time: the second would overwrite the first.
    struct Wait
    {
        HeldPersister *held;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { held->m_waiting = waiting; }
        void await_resume() const noexcept {}
    };
    std::coroutine_handle<> m_waiting;
    CallResult<bool> m_answer = CallResult<bool>::nothing();
};

CallFailure failure(const QString &text)
{
    CallFailure f;
    f.text = text;
    return f;
}

CorvaneValidationError findingAt(const QString &path)
{
    CorvaneValidationError error;
    error.instancePath = path;
    error.message = u"wrong"_s;
    return error;
}

TEST(RecordEditSession, ASaveClearsDirtyOnlyWhenTheServerStoredTheRecord)
{
    struct Case
    {
        const char *what;
        CallResult<bool> answer;
        bool throws;
        Outcome outcome;
        QString error;
    };
    // False and no answer both count as refused, without an error text. A failed call and an
    // exception both count as failed, and the text comes from the failure or from the exception's
    // what().
    const Case cases[] = {
        {"stored", CallResult<bool>::answered(true), false, Outcome::saved, {}},
        {"refused", CallResult<bool>::answered(false), false, Outcome::refused, {}},
        {"answered nothing", CallResult<bool>::nothing(), false, Outcome::refused, {}},
        {"failed", CallResult<bool>::failed(failure(u"server down"_s)), false, Outcome::failed,
         u"server down"_s},
        {"threw", CallResult<bool>::nothing(), true, Outcome::failed, u"the save broke"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HeldPersister held;
        held.throws = c.throws;
        const auto original = storedFile();
        ZTRecordEditSession session(original, held.options());
        session.setValue(u"title"_s, u"Nieuw"_s);
        QSignalSpy busy(&session, &ZTRecordEditSession::busyChanged);
        QSignalSpy settled(&session, &ZTRecordEditSession::settled);
        // The task starts running at the call, which is why the session is busy before anything
        // has been awaited.
        QCoro::Task<ZTEditOutcome> saving = session.save();
        EXPECT_TRUE(session.isBusy());
        ASSERT_TRUE(waitUntil([&] { return held.isWaiting(); }));
        ASSERT_EQ(held.updated.size(), 1) << "a stored id is updated";
        EXPECT_EQ(held.validated.size(), 1) << "after its validation";
        EXPECT_EQ(held.updated.first()->getString(u"title"_s), u"Nieuw"_s);
        held.answer(c.answer);
        const ZTEditOutcome result = runTask(std::move(saving));
        EXPECT_EQ(result.kind, c.outcome);
        EXPECT_EQ(result.failure ? result.failure->text : QString(), c.error);
        EXPECT_FALSE(session.isBusy());
        // Once for becoming busy and once for becoming free; the validation and the update within
        // one save do not signal apart.
        EXPECT_EQ(busy.count(), 2);
        EXPECT_EQ(settled.count(), 1);
        EXPECT_EQ(session.value(u"title"_s), FieldValue(u"Nieuw"_s)) << "values always stay";
        EXPECT_EQ(session.isDirty(), !result.isSaved());
        // The object passed in is left alone even after a stored save. The session then has
        // another object as its original, which is why the two checks here expect different titles
        // in the first case.
        EXPECT_EQ(original->getString(u"title"_s), u"Typen"_s);
        EXPECT_EQ(session.original()->getString(u"title"_s),
                  result.isSaved() ? u"Nieuw"_s : u"Typen"_s);
    }
}

// No id, or one not above 0, is inserted; the id answered becomes the original's. An insert
// answered without an id stored nothing.
TEST(RecordEditSession, ARecordWithoutAnIdIsInserted)
{
    for (const std::optional<qint64> id : {std::optional<qint64>(), std::optional<qint64>(0)}) {
        SCOPED_TRACE(id ? "id 0" : "no id");
        HeldPersister held;
        auto file = std::make_shared<CorvaneFile>(testFile(0, 50, u"nieuw.pdf"_s));
        // Set after construction to give the two forms of "not stored yet": an empty optional and
        // 0.
        file->id = id;
        ZTRecordEditSession session(file, held.options());
        session.setValue(u"name"_s, u"nieuw-2.pdf"_s);
        const ZTEditOutcome result = runTask(session.save());
        EXPECT_EQ(result.kind, Outcome::saved);
        EXPECT_EQ(result.savedId, 77);
        ASSERT_EQ(held.inserted.size(), 1);
        EXPECT_TRUE(held.updated.isEmpty());
        EXPECT_EQ(held.inserted.first()->name, u"nieuw-2.pdf"_s);
        EXPECT_EQ(session.original()->id, 77) << "a second save updates it";
        EXPECT_FALSE(session.isDirty());

        // An answer of 0 is no id. The second session can start from the same file because the
        // first save did not write the new id into it. Nothing is typed here, and the save still
        // gets as far as the insert's answer.
        held.newId = 0;
        ZTRecordEditSession again(file, held.options());
        EXPECT_EQ(runTask(again.save()).kind, Outcome::refused);
        EXPECT_EQ(again.original()->id, id);
    }
}

// Findings of the server stop the save and stay as the report; a field the record cannot take
// stops the press before anything goes out.
TEST(RecordEditSession, FindingsStopTheSaveAndStayAsTheReport)
{
    HeldPersister held;
    held.report.report.append(findingAt(u"/name"_s));
    ZTRecordEditSession session(storedFile(), held.options());
    QSignalSpy reports(&session, &ZTRecordEditSession::reportChanged);
    session.setValue(u"name"_s, u""_s);
    // No report yet is different from an empty one: after the clean validation below the report
    // has a value but no findings to show.
    EXPECT_FALSE(session.report().has_value());
    const ZTEditOutcome result = runTask(session.save());
    EXPECT_EQ(result.kind, Outcome::findings);
    ASSERT_EQ(result.validation.report.size(), 1);
    EXPECT_TRUE(session.showsFindings());
    EXPECT_EQ(reports.count(), 1);
    EXPECT_TRUE(held.updated.isEmpty());
    EXPECT_TRUE(session.isDirty()) << "the typed value stays";

    // The server's findings do not block the next press. Validating again asks anew, and the clean
    // answer replaces the old report.
    held.report = {};
    EXPECT_EQ(runTask(session.validate()).kind, Outcome::valid);
    EXPECT_FALSE(session.showsFindings());
    EXPECT_TRUE(session.report().has_value());

    session.setUnreadable(u"title"_s, u"no number"_s);
    EXPECT_EQ(runTask(session.save()).kind, Outcome::unreadable);
    // The two are the first save and the later validate. The unreadable field ended the last save
    // before its validation was sent.
    EXPECT_EQ(held.validated.size(), 2) << "nothing went out";
}

// From the press until the last call settled a second press sends nothing; so does any press
// after close(). A Cancel during the save lets it settle, and what waits for it runs once after.
TEST(RecordEditSession, ASecondPressAndCancelDuringASave)
{
    HeldPersister held;
    held.holdValidate = true;
    ZTRecordEditSession session(storedFile(), held.options());
    session.setValue(u"title"_s, u"Nieuw"_s);
    QCoro::Task<ZTEditOutcome> first = session.save();
    // Needs no event loop: the save runs within the call until the held validation suspends it.
    ASSERT_TRUE(held.isWaiting());
    EXPECT_FALSE(session.mayPress());
    // An ignored press comes back at once with its own outcome, so running its task does not wait
    // for the first save.
    EXPECT_EQ(runTask(session.save()).kind, Outcome::ignored);
    EXPECT_EQ(runTask(session.validate()).kind, Outcome::ignored);

    int released = 0;
    int alsoReleased = 0;
    // Closing does not cancel what is under way: the update below is sent after this call and its
    // outcome is still saved. It just refuses later presses.
    session.close();
    session.whenSettled([&released] { ++released; });
    session.whenSettled([&alsoReleased] { ++alsoReleased; });
    EXPECT_EQ(released, 0) << "the save is under way";
    // Cleared before the answer. The waiting validation is resumed by answer(), and the
    // isWaiting() that follows is then true because of the update.
    held.holdValidate = false;
    held.answer(); // validation answers; the update waits
    ASSERT_TRUE(held.isWaiting());
    EXPECT_EQ(released, 0) << "the update is under way";
    held.answer();
    EXPECT_EQ(runTask(std::move(first)).kind, Outcome::saved);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(alsoReleased, 1) << "each release once";
    EXPECT_EQ(held.validated.size(), 1);
    EXPECT_EQ(held.updated.size(), 1) << "stored once";

    EXPECT_EQ(runTask(session.save()).kind, Outcome::ignored) << "closed";
    session.whenSettled([&released] { ++released; });
    EXPECT_EQ(released, 2) << "nothing under way: at once";
}

TEST(RecordEditSession, AChangeMadeDuringASaveStaysDirty)
{
    struct Case
    {
        const char *what;
        // Applied in order while the update is held. The checks at the end read the last entry, so
        // a case needs at least one.
        QList<std::pair<QString, FieldValue>> during;
        QStringList dirtyAfter;
    };
    // Dirty is measured against what was sent, "Nieuw", once the save has settled. Setting the
    // field back to "Typen" during the save therefore leaves it dirty, although that was the
    // original when it was typed. Going through "Tussen" to "Nieuw" ends clean, because the last
    // value equals the stored one.
    const Case cases[] = {
        {"the saved field changed again", {{u"title"_s, u"Nieuwer"_s}}, {u"title"_s}},
        {"another field changed", {{u"code"_s, u"T-2"_s}}, {u"code"_s}},
        {"the saved field set back to the old original", {{u"title"_s, u"Typen"_s}}, {u"title"_s}},
        {"the saved field changed and set to the value sent",
         {{u"title"_s, u"Tussen"_s}, {u"title"_s, u"Nieuw"_s}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HeldPersister held;
        ZTRecordEditSession session(storedFile(), held.options());
        session.setValue(u"title"_s, u"Nieuw"_s);
        QCoro::Task<ZTEditOutcome> saving = session.save();
        ASSERT_TRUE(held.isWaiting());
        for (const auto &[key, value] : c.during)
            session.setValue(key, value);
        held.answer();
        ASSERT_EQ(runTask(std::move(saving)).kind, Outcome::saved);
        EXPECT_EQ(session.dirtyKeys(), c.dirtyAfter);
        EXPECT_EQ(session.isDirty(), !c.dirtyAfter.isEmpty());
        const auto &[lastKey, lastValue] = c.during.last();
        EXPECT_EQ(session.value(lastKey), lastValue);
        // The new original must not overwrite the clone: what was typed during the save has to be
        // in the record that a next save would send.
        EXPECT_EQ(session.edited().getField(lastKey), lastValue);
        EXPECT_EQ(session.original()->getString(u"title"_s), u"Nieuw"_s) << "what was sent";
    }
}

// The editor may go while its save runs: the answer still comes, and the release waits for it.
TEST(RecordEditSession, TheSessionMayGoWhileItsSaveRuns)
{
    HeldPersister held;
    // Made with new so that it can be deleted in the middle of the save. The task and the release
    // callback must both survive it, so neither may depend on the session object once it is gone.
    auto *session = new ZTRecordEditSession(storedFile(), held.options());
    session->setValue(u"title"_s, u"Nieuw"_s);
    QCoro::Task<ZTEditOutcome> saving = session->save();
    int released = 0;
    session->whenSettled([&released] { ++released; });
    delete session;
    EXPECT_EQ(released, 0);
    held.answer();
    EXPECT_EQ(runTask(std::move(saving)).kind, Outcome::saved);
    EXPECT_EQ(released, 1);
}

// What the screen keeps outside the fields is written into each copy sent, by its step; the
// session's own record never holds it.
TEST(RecordEditSession, TheShapeWritesIntoEachSendByItsStep)
{
    HeldPersister held;
    ZTRecordEditSession session(storedFile(), held.options());
    // Appends instead of replacing, so the field shows which steps one copy went through. The
    // array is indexed by the enum's number, which needs the steps in the order validate, save,
    // store from 0.
    session.setShape([](IDatabaseObject &record, ZTSendStep step) {
        const char *steps[] = {"validate", "save", "store"};
        record.setField(u"step"_s,
                        record.getString(u"step"_s) + QString::fromLatin1(steps[int(step)]));
    });
    session.setValue(u"title"_s, u"Nieuw"_s);
    EXPECT_EQ(runTask(session.validate()).kind, Outcome::valid);
    QCoro::Task<ZTEditOutcome> saving = session.save();
    ASSERT_TRUE(held.isWaiting());
    held.answer();
    EXPECT_EQ(runTask(std::move(saving)).kind, Outcome::saved);
    ASSERT_EQ(held.validated.size(), 2);
    EXPECT_EQ(held.validated.at(0)->getString(u"step"_s), u"validate"_s);
    // Reads "save" and not "validatesave", because the write of the earlier validate press went
    // into its own copy.
    EXPECT_EQ(held.validated.at(1)->getString(u"step"_s), u"save"_s);
    ASSERT_EQ(held.updated.size(), 1);
    // The record for the update has been through two steps: "save" before its validation and
    // "store" before it is sent.
    EXPECT_EQ(held.updated.at(0)->getString(u"step"_s), u"savestore"_s);
    EXPECT_EQ(session.edited().getString(u"step"_s), u"savestore"_s)
        << "the stored record is the original now";
    // The stored text came in through the shape and not through setValue. It is in the original
    // and in the edited record alike after the save, so it does not count as a change.
    EXPECT_FALSE(session.isDirty(u"step"_s));
}

// A fetched original: loading until the answer, then editing over it, or missing.
TEST(RecordEditSession, LoadTakesTheFetchedOriginalOrSaysItIsMissing)
{
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "found" : "missing");
        HeldPersister held;
        ZTRecordEditSession session(nullptr, held.options());
        QSignalSpy phases(&session, &ZTRecordEditSession::phaseChanged);
        // The flag is a parameter, so it is copied into the coroutine and is still valid after the
        // sleep.
        auto fetch = [](bool found) -> QCoro::Task<std::shared_ptr<const IDatabaseObject>> {
            // Makes the fetch suspend, so that the loading phase can be seen and a press tried
            // during it.
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            co_return found ? storedFile() : nullptr;
        };
        session.load(fetch(found));
        EXPECT_EQ(session.phase(), ZTRecordEditSession::Phase::loading);
        EXPECT_EQ(runTask(session.save()).kind, Outcome::ignored);
        ASSERT_TRUE(
            waitUntil([&] { return session.phase() != ZTRecordEditSession::Phase::loading; }));
        // One signal for entering loading and one for leaving it, whether the record was found or
        // not.
        EXPECT_EQ(phases.count(), 2);
        if (!found) {
            EXPECT_EQ(session.phase(), ZTRecordEditSession::Phase::missing);
            EXPECT_FALSE(session.mayPress());
            continue;
        }
        EXPECT_EQ(session.phase(), ZTRecordEditSession::Phase::editing);
        EXPECT_EQ(session.value(u"title"_s), FieldValue(u"Typen"_s));
        EXPECT_EQ(session.original()->id, 900);
        EXPECT_TRUE(session.mayPress());
    }
}

} // namespace
} // namespace zt
