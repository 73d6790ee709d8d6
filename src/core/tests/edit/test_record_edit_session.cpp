#include "core/edit/zt_record_edit_session.h"
#include "stores/files_store_fixture.h"
#include "zt_run_task.h"

#include <QSignalSpy>

#include <coroutine>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using Kind = ZTFieldFinding::Kind;
using Outcome = ZTSaveResult::Outcome;

// A stored file with a metadata value "title" and no "code".
std::shared_ptr<const IDatabaseObject> storedFile()
{
    auto file = std::make_shared<CorvaneFile>(testFile(900, 50, u"typen.pdf"_s));
    file->setField(u"title"_s, u"Typen"_s);
    return file;
}

TEST(RecordEditSession, AFieldIsDirtyWhileItDiffersFromTheOriginal)
{
    struct Step
    {
        FieldValue value;
        bool dirty;
    };
    struct Case
    {
        const char *what;
        QString key;
        QList<Step> steps;
    };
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
    session.setValue(u"code"_s, u"T-1"_s);
    EXPECT_EQ(values.count(), 2) << "an equal value is no change";
    EXPECT_EQ(session.dirtyKeys(), (QStringList{u"title"_s, u"code"_s}));
    session.setValue(u"title"_s, u"Typen"_s);
    EXPECT_EQ(session.dirtyKeys(), QStringList{u"code"_s});
    EXPECT_EQ(session.edited().getString(u"title"_s), u"Typen"_s);
    EXPECT_EQ(session.edited().getString(u"code"_s), u"T-1"_s);
    EXPECT_EQ(session.editedCopy()->toJsonText(), session.edited().toJsonText());
    EXPECT_EQ(session.original()->getString(u"code"_s), QString());
}

TEST(RecordEditSession, FindingsFollowTheRulesAndWhatTheRecordRefuses)
{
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
        bool recordKept;
    };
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
        session.setRules(c.key, {.required = c.required});
        if (c.act == Act::set)
            session.setValue(c.key, c.value);
        else if (c.act == Act::unreadable)
            session.setUnreadable(c.key, std::get<QString>(c.value));
        EXPECT_EQ(session.findings(c.key), c.expected);
        EXPECT_EQ(session.hasFindings(), !c.expected.isEmpty());
        EXPECT_EQ(session.keysWithFindings(),
                  c.expected.isEmpty() ? QStringList() : QStringList{c.key});
        EXPECT_EQ(changed.count(), c.expected.isEmpty() ? 0 : 1);
        EXPECT_EQ(session.isDirty(c.key), c.dirty);
        EXPECT_EQ(session.edited().toJsonText() == original->toJsonText(), c.recordKept)
            << "what is refused or unreadable leaves the record as it was";
    }
}

TEST(RecordEditSession, AGoodValueOrAGoneEditorEndsAnInvalidFinding)
{
    ZTRecordEditSession session(storedFile());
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
    session.setUnreadable(u"title"_s, u"no number"_s);
    session.setValue(u"title"_s, u"Typen"_s);
    EXPECT_FALSE(session.hasFindings()) << "the same value as before still ends it";
    EXPECT_FALSE(session.isDirty(u"title"_s));
}

// A save whose answer the test gives: the call waits until answer() is called.
class HeldSave final
{
public:
    ZTRecordSave save()
    {
        return
            [this](std::shared_ptr<const IDatabaseObject> record) -> QCoro::Task<CallResult<bool>> {
                sent.append(record);
                co_await Wait{this};
                if (throws)
                    throw std::runtime_error("the save broke");
                co_return m_answer;
            };
    }
    void answer(CallResult<bool> result)
    {
        m_answer = std::move(result);
        if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, {}))
            waiting.resume();
    }
    QList<std::shared_ptr<const IDatabaseObject>> sent;
    bool throws = false;

private:
    struct Wait
    {
        HeldSave *held;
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
        HeldSave held;
        held.throws = c.throws;
        const auto original = storedFile();
        ZTRecordEditSession session(original, held.save());
        session.setValue(u"title"_s, u"Nieuw"_s);
        QSignalSpy busy(&session, &ZTRecordEditSession::busyChanged);
        QSignalSpy finished(&session, &ZTRecordEditSession::saveFinished);
        QCoro::Task<ZTSaveResult> saving = session.save();
        EXPECT_TRUE(session.isBusy());
        ASSERT_EQ(held.sent.size(), 1);
        EXPECT_EQ(held.sent.first()->getString(u"title"_s), u"Nieuw"_s);
        held.answer(c.answer);
        const ZTSaveResult result = runTask(std::move(saving));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(session.isBusy());
        EXPECT_EQ(busy.count(), 2);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(session.value(u"title"_s), FieldValue(u"Nieuw"_s)) << "values always stay";
        EXPECT_EQ(session.isDirty(), !result.isSaved());
        EXPECT_EQ(original->getString(u"title"_s), u"Typen"_s);
        EXPECT_EQ(session.original()->getString(u"title"_s),
                  result.isSaved() ? u"Nieuw"_s : u"Typen"_s);
    }
}

TEST(RecordEditSession, ASaveWhileBusyOrWithFindingsSendsNothing)
{
    HeldSave held;
    ZTRecordEditSession session(storedFile(), held.save());
    session.setValue(u"title"_s, u"Nieuw"_s);
    QCoro::Task<ZTSaveResult> first = session.save();
    ASSERT_TRUE(session.isBusy());
    EXPECT_EQ(runTask(session.save()).outcome, Outcome::busy);
    EXPECT_EQ(held.sent.size(), 1);
    held.answer(CallResult<bool>::answered(true));
    EXPECT_EQ(runTask(std::move(first)).outcome, Outcome::saved);

    session.setRules(u"code"_s, {.required = true});
    EXPECT_EQ(runTask(session.save()).outcome, Outcome::hasFindings);
    EXPECT_FALSE(session.isBusy());
    ZTRecordEditSession unsaved(storedFile());
    EXPECT_EQ(runTask(unsaved.save()).outcome, Outcome::noSave);
    EXPECT_EQ(held.sent.size(), 1);
}

TEST(RecordEditSession, AChangeMadeDuringASaveStaysDirty)
{
    struct Case
    {
        const char *what;
        QList<std::pair<QString, FieldValue>> during;
        QStringList dirtyAfter;
    };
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
        HeldSave held;
        ZTRecordEditSession session(storedFile(), held.save());
        session.setValue(u"title"_s, u"Nieuw"_s);
        QCoro::Task<ZTSaveResult> saving = session.save();
        for (const auto &[key, value] : c.during)
            session.setValue(key, value);
        held.answer(CallResult<bool>::answered(true));
        ASSERT_EQ(runTask(std::move(saving)).outcome, Outcome::saved);
        EXPECT_EQ(session.dirtyKeys(), c.dirtyAfter);
        EXPECT_EQ(session.isDirty(), !c.dirtyAfter.isEmpty());
        const auto &[lastKey, lastValue] = c.during.last();
        EXPECT_EQ(session.value(lastKey), lastValue);
        EXPECT_EQ(session.edited().getField(lastKey), lastValue);
        EXPECT_EQ(session.original()->getString(u"title"_s), u"Nieuw"_s) << "what was sent";
    }
}

TEST(RecordEditSession, TheSessionMayGoWhileItsSaveRuns)
{
    HeldSave held;
    auto *session = new ZTRecordEditSession(storedFile(), held.save());
    session->setValue(u"title"_s, u"Nieuw"_s);
    QCoro::Task<ZTSaveResult> saving = session->save();
    delete session;
    held.answer(CallResult<bool>::answered(true));
    EXPECT_EQ(runTask(std::move(saving)).outcome, Outcome::saved);
}

// The save of the record editors: the file persister's update, over real sockets.
class RecordEditSessionSaveTest : public FilesStoreTest
{
protected:
    ZTRecordSave fileUpdate()
    {
        Client *client = m_client.get();
        return [client](std::shared_ptr<const IDatabaseObject> record) {
            return ZTClientCallMixin::doClientCall(
                [client, record] {
                    return client->corvaneFilePersister.update(
                        dynamic_cast<const CorvaneFile &>(*record), false);
                },
                u"update file"_s);
        };
    }
    std::shared_ptr<const IDatabaseObject> fetched(qint64 id)
    {
        const std::optional<CorvaneFile> file =
            runTask(m_client->corvaneFilePersister.findById(kCustomer, id));
        return file ? std::make_shared<const CorvaneFile>(*file) : nullptr;
    }
};

TEST_F(RecordEditSessionSaveTest, TheServerStoresTheEditAndAStaleVersionKeepsItDirty)
{
    signInAs(11);
    const qint64 id = seed(file(0, 50, u"typen.pdf"_s));
    const auto stored = fetched(id);
    ASSERT_TRUE(stored);
    ZTRecordEditSession session(stored, fileUpdate());
    session.setValue(u"name"_s, u"hernoemd.pdf"_s);
    session.setValue(u"title"_s, u"Nieuw"_s);
    ASSERT_EQ(runTask(session.save()).outcome, Outcome::saved);
    EXPECT_FALSE(session.isDirty());
    const auto onServer = fetched(id);
    EXPECT_EQ(onServer->name, u"hernoemd.pdf"_s);
    EXPECT_EQ(onServer->getString(u"title"_s), u"Nieuw"_s);

    // Another edit of the record as it was: the server holds a newer version now.
    ZTRecordEditSession stale(stored, fileUpdate());
    stale.setValue(u"name"_s, u"ander.pdf"_s);
    const ZTSaveResult refused = runTask(stale.save());
    EXPECT_EQ(refused.outcome, Outcome::refused);
    EXPECT_TRUE(stale.isDirty(u"name"_s));
    EXPECT_EQ(stale.value(u"name"_s), FieldValue(u"ander.pdf"_s));
    EXPECT_EQ(fetched(id)->name, u"hernoemd.pdf"_s);
}

} // namespace
} // namespace zt
