/*
 * Runs the edit, copy, move, duplicate and add flows against a test server and compares what the
 * port was asked to launch, which lock calls reached the server and which locks are left there.
 * The fixture signs Anna in, lists Voorjaar 2027 and builds the flows on that state. Each test
 * starts with selectFiles, which sets the selection and wipes what was recorded before, then runs
 * a flow and compares. One test holds back a server answer, destroys the flows and lets the answer
 * through afterwards.
 */
#include "file_system_client_test.h"
#include "file_system_world.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "core/file_system/zt_file_system_flows.h"
#include "test_server/answer_sequence.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace zt {
namespace {

// Porvelt's "Campagnes/Voorjaar 2027" (402) holds poster-a1.pdf (600) and poster-a3.pdf (601)
// and affiche-voorjaar.pdf (819), which bas (703) has locked; jaarplan-2026.pdf (1410) lies in
// a folder the stores never fetched.
constexpr qint64 kFlowCampagnes = 401;
constexpr qint64 kFlowVoorjaar = 402;
constexpr qint64 kFlowPosterA1 = 600;
constexpr qint64 kFlowPosterA3 = 601;
constexpr qint64 kFlowLockedByBas = 819;
constexpr qint64 kFlowNotFetched = 1410;
const QString kFlowLocks = u"corvaneEntityLocks"_qs;

// The screen's side of the flows: it records what it was asked to open.
class FlowRecordingPort final : public IFileSystemFlowPort
{
public:
    QCoro::Task<std::optional<bool>> ask(ZTFlowQuestion question) override
    {
        asked.append(question.title + u": "_qs + question.question);
        co_return true;
    }
    void launchChild(ZTApplicationInfo info) override { launched.append(info); }

    QStringList asked;
    QList<ZTApplicationInfo> launched;
};

enum class FlowKind { edit, copy, move, duplicate };

// Copy and move share copyTo and differ in the mode string alone. This is no coroutine itself: it
// hands back the flow's own task, so the reference to the flows is read only while the call is
// made.
QCoro::Task<> runFlow(ZTFileSystemFlows &flows, FlowKind flow)
{
    switch (flow) {
    case FlowKind::edit:
        return flows.edit();
    case FlowKind::copy:
        return flows.copyTo(u"copy"_qs);
    case FlowKind::move:
        return flows.copyTo(u"move"_qs);
    case FlowKind::duplicate:
        return flows.duplicate();
    }
    return flows.edit();
}

class FileSystemFlowsTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
        ZTFileSystemState &state = open();
        runTask(state.ON_ChildFolderClick(kFlowCampagnes));
        runTask(state.ON_FolderSelectionChanged({kFlowVoorjaar}));
        drainMicrotasks();
        // A flow on a record the store lacks opens nothing, so poster-a1 has to be there first. A
        // fatal failure here makes googletest skip the test body, so no test meets an empty
        // m_flows.
        ASSERT_TRUE(m_files->findById(kFlowPosterA1));
        m_flows = std::make_unique<ZTFileSystemFlows>(
            *m_state, m_port,
            ZTFileSystemFlowServices{
                .factory = &m_factory, .customers = m_customers.get(), .groups = m_groups.get()});
        m_server.clearRequests();
    }
    void TearDown() override
    {
        // The flows were built on the state and on pointers to the stores, so they go before the
        // base class tears down its part.
        m_flows.reset();
        FileSystemWorldTest::TearDown();
    }
    void selectFiles(QList<qint64> ids)
    {
        // The requests are cleared after the selection, so that whatever the selection itself asks
        // is not counted as the flow's.
        m_state->ON_FileSelectionChanged(ids);
        m_server.clearRequests();
        // Locks granted in one case would disturb the next, so the server's list is emptied and
        // then gets bas's lock on 819 back.
        m_served->locks.clear();
        m_served->locks.lock({kPorvelt, u"CorvaneFile"_qs, kFlowLockedByBas, 703});
        m_port.launched.clear();
        m_errors.events.clear();
    }
    // One record is locked with lock and several with a single lockMultiple, so editing 600 and
    // 601 together counts as 1. The isLocked check is left out of the count.
    qsizetype lockCalls() const
    {
        return m_server.calls(kFlowLocks, u"lock"_qs).size() +
               m_server.calls(kFlowLocks, u"lockMultiple"_qs).size();
    }
    // Takes each lock that is not bas's as Anna's, which holds because selectFiles empties the
    // list and puts back just the one of user 703.
    QList<qint64> heldByAnna() const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.locks()) {
            if (lock.userId != 703)
                ids.append(lock.recordId);
        }
        return ids;
    }
    static QJsonObject payloadOf(const ZTApplicationInfo &info)
    {
        return QJsonDocument::fromJson(info.payload.toUtf8()).object();
    }

    // The editors and the copy slideout take locks over; the batch editor has no component.
    const KnownTagsFactory m_factory{[](const QString &tag) {
        return tag == ZTComponentTags::fileRecordEditorSlideout ||
               tag == ZTComponentTags::fileCopyToSlideout;
    }};
    FlowRecordingPort m_port;
    std::unique_ptr<ZTFileSystemFlows> m_flows;
};

// A free selection is locked and launched with the locked ids; a component that takes locks
// over keeps them, one without a component gets none and the lock goes back; a selection whose
// first record bas holds is refused before anything is locked or opened.
TEST_F(FileSystemFlowsTest, LocksAreGrantedHandedOverOrRefused)
{
    struct Case
    {
        const char *what;
        FlowKind flow;
        QList<qint64> selected;
        QString launchedTag; // empty: nothing opens
        QList<qint64> keptByAnna;
        QList<QList<qint64>> released;
        qsizetype lockCalls;
    };
    // In "edit two files" one call locks 600 and 601 and the batch editor is launched; m_factory
    // does not know its tag, so both ids are released together and none is kept. For a file bas
    // holds the lock count stays 0, because the refusal comes before any lock is asked for.
    const Case cases[] = {
        {"edit one file",
         FlowKind::edit,
         {kFlowPosterA1},
         ZTComponentTags::fileRecordEditorSlideout,
         {kFlowPosterA1},
         {},
         1},
        {"edit two files",
         FlowKind::edit,
         {kFlowPosterA1, kFlowPosterA3},
         ZTComponentTags::batchRecordEditorSlideout,
         {},
         {{kFlowPosterA1, kFlowPosterA3}},
         1},
        {"copy two files",
         FlowKind::copy,
         {kFlowPosterA1, kFlowPosterA3},
         ZTComponentTags::fileCopyToSlideout,
         {kFlowPosterA1, kFlowPosterA3},
         {},
         1},
        {"move one file",
         FlowKind::move,
         {kFlowPosterA3},
         ZTComponentTags::fileCopyToSlideout,
         {kFlowPosterA3},
         {},
         1},
        {"duplicate locks nothing",
         FlowKind::duplicate,
         {kFlowPosterA1},
         ZTComponentTags::fileRecordEditorSlideout,
         {},
         {},
         0},
        {"edit a file bas holds", FlowKind::edit, {kFlowLockedByBas}, {}, {}, {}, 0},
        {"copy a file bas holds first",
         FlowKind::copy,
         {kFlowLockedByBas, kFlowPosterA1},
         {},
         {},
         {},
         0},
        {"duplicate a file bas holds", FlowKind::duplicate, {kFlowLockedByBas}, {}, {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        selectFiles(c.selected);
        runTask(runFlow(*m_flows, c.flow));
        drainMicrotasks();
        ASSERT_EQ(m_port.launched.size(), c.launchedTag.isEmpty() ? 0 : 1);
        EXPECT_EQ(lockCalls(), c.lockCalls);
        // The unlock may reach the server after the flow's task has ended, so it is waited for.
        // The held locks are read after it; sooner, a lock on its way back could still count as
        // kept.
        EXPECT_TRUE(waitUntil([&] { return unlocks() == c.released; })) << unlocks().size();
        EXPECT_EQ(heldByAnna(), c.keptByAnna);
        if (c.launchedTag.isEmpty()) {
            EXPECT_EQ(errors(), QStringList{u"Item is locked"_qs});
            continue;
        }
        const ZTApplicationInfo &info = m_port.launched.first();
        EXPECT_EQ(info.componentTag, c.launchedTag);
        EXPECT_TRUE(info.modal);
        const QJsonObject payload = payloadOf(info);
        if (c.flow == FlowKind::copy || c.flow == FlowKind::move) {
            EXPECT_EQ(payload.value(u"mode"_qs).toString(),
                      c.flow == FlowKind::copy ? u"copy"_qs : u"move"_qs);
            EXPECT_EQ(payload.value(u"recordIds"_qs).toArray().size(), c.selected.size());
        } else if (c.flow == FlowKind::duplicate) {
            // A new record that names its source.
            EXPECT_EQ(payload.value(u"copyOfId"_qs).toInteger(), kFlowPosterA1);
            // toInteger gives 0 for a missing or null value too, so a payload without an id passes
            // as well as one that says 0.
            EXPECT_EQ(payload.value(u"id"_qs).toInteger(), 0);
        } else if (c.selected.size() == 1) {
            EXPECT_EQ(payload.value(u"id"_qs).toInteger(), kFlowPosterA1);
            EXPECT_EQ(payload.value(u"name"_qs).toString(), u"poster-a1.pdf"_qs);
        }
        EXPECT_TRUE(errors().isEmpty());
    }
}

// A selected record the store does not hold opens no editor, and its lock goes back.
TEST_F(FileSystemFlowsTest, AFlowThatOpensNothingReleasesWhatItLocked)
{
    selectFiles({kFlowNotFetched});
    runTask(m_flows->edit());
    EXPECT_TRUE(m_port.launched.isEmpty());
    // The lock is taken before the missing record stops the flow, so one lock call and one release
    // of 1410 are expected.
    EXPECT_EQ(m_server.calls(kFlowLocks, u"lock"_qs).size(), 1);
    EXPECT_TRUE(waitUntil([&] { return unlocks() == QList<QList<qint64>>{{kFlowNotFetched}}; }));
    EXPECT_TRUE(heldByAnna().isEmpty());
}

// The owner goes while the server has not answered yet: the late answer opens nothing, and a
// lock taken on the way goes back.
TEST_F(FileSystemFlowsTest, AnswersAfterTheOwnerWentAreIgnored)
{
    struct Case
    {
        const char *what;
        FlowKind flow;
        QList<qint64> selected;
        const char *heldMethod; // the call whose answer arrives after the owner went
        QByteArray answer;
        QList<QList<qint64>> released;
    };
    // Held at isLocked, a flow has locked nothing yet when its owner goes, so no release is
    // expected. Held at lock or lockMultiple, the late "true" grants a lock that no component will
    // take over, so its ids have to come back.
    const Case cases[] = {
        {"edit, during the lock check", FlowKind::edit, {kFlowPosterA1}, "isLocked", "false", {}},
        {"edit, while locking", FlowKind::edit, {kFlowPosterA1}, "lock", "true", {{kFlowPosterA1}}},
        {"copy, while locking",
         FlowKind::copy,
         {kFlowPosterA1, kFlowPosterA3},
         "lockMultiple",
         "true",
         {{kFlowPosterA1, kFlowPosterA3}}},
        {"duplicate, during the lock check",
         FlowKind::duplicate,
         {kFlowPosterA1},
         "isLocked",
         "false",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the flows of SetUp; each later one finds them destroyed by the case
        // before and builds its own.
        if (!m_flows)
            m_flows = std::make_unique<ZTFileSystemFlows>(
                *m_state, m_port, ZTFileSystemFlowServices{.factory = &m_factory});
        selectFiles(c.selected);
        std::function<void()> send;
        HttpReply held{200, c.answer};
        held.hold = [&send](std::function<void()> s) { send = std::move(s); };
        m_server.setAnswerSequence(kFlowLocks, QString::fromLatin1(c.heldMethod), {held});
        bool done = false;
        // The lambda captures nothing, because the closure is gone once this statement ends while
        // the coroutine is still suspended. Its parameters refer to objects outside it: done lives
        // until the end of the round, and the flows are used just to start the flow, before the
        // reset below.
        auto running = [](ZTFileSystemFlows &flows, FlowKind flow, bool &done) -> QCoro::Task<> {
            co_await runFlow(flows, flow);
            done = true;
        }(*m_flows, c.flow, done);
        // Once send is filled, the flow has asked the held question and is waiting for it. Calling
        // an empty std::function would throw, hence the assertion.
        ASSERT_TRUE(waitUntil([&] { return bool(send); }));
        m_flows.reset();
        send();
        ASSERT_TRUE(waitUntil([&] { return done; }));
        drainMicrotasks();
        EXPECT_TRUE(m_port.launched.isEmpty());
        EXPECT_TRUE(waitUntil([&] { return unlocks() == c.released; })) << unlocks().size();
        EXPECT_TRUE(heldByAnna().isEmpty());
        EXPECT_TRUE(errors().isEmpty());
    }
}

// Add opens the editor with a new record under the folder shown, and locks nothing.
TEST_F(FileSystemFlowsTest, AddOpensANewRecordInTheListedFolder)
{
    // With poster-a1 selected, the checks also show that the new record takes its parent from the
    // listed folder, 402, and nothing from the selected file.
    selectFiles({kFlowPosterA1});
    runTask(m_flows->add());
    ASSERT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(m_port.launched.first().componentTag, ZTComponentTags::fileRecordEditorSlideout);
    const QJsonObject payload = payloadOf(m_port.launched.first());
    EXPECT_EQ(payload.value(u"parentId"_qs).toInteger(), kFlowVoorjaar);
    EXPECT_EQ(payload.value(u"id"_qs).toInteger(), 0);
    EXPECT_EQ(lockCalls(), 0);
}

} // namespace
} // namespace zt
