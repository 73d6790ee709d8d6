// The cell states' own rules, over a service whose answers the test holds: which answer a cell
// shows, that nothing reaches a cell or states that went, and how many are asked at once.
#include "core/cells/zt_record_cell_states.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "zt_until.h"

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// Drives ZTRecordCellStates with painted sign-in block cells and a service that records each
// question and leaves it waiting. Painting leads, after a short debounce, to isSignInBlocked,
// which appends a HeldQuestion to a list; a test then picks an entry by its index and answers it
// whenever the scenario needs. The fixture owns the service, the bus, a view and the states, and
// its helpers wait for a question count or read back what a cell shows. Answers travel through
// coroutines, so tests drain microtasks or wait for idle before checking a result.
const QString kUser = u"CorvaneUser"_s;

// One sign-in block question the test answers.
struct HeldQuestion
{
    qint64 userId = 0;
    ZTCompletion answered;
    // Stays at nothing unless answerWith replaces it, so a question released by answerAll alone
    // gives its waiter no value.
    CallResult<bool> answer = CallResult<bool>::nothing();

    void answerWith(CallResult<bool> given)
    {
        // The answer is stored before the completion fires, because heldAnswer reads it as soon as
        // it resumes; the other order could hand out the initial nothing.
        answer = std::move(given);
        answered.complete();
    }
};

// Takes the shared pointer by value so that the coroutine frame co-owns the question: a test may
// clear the service's list while this is still suspended.
QCoro::Task<CallResult<bool>> heldAnswer(std::shared_ptr<HeldQuestion> question)
{
    co_await question->answered;
    co_return question->answer;
}

// Holds every sign-in block question; the other calls are not asked by these cells.
class HeldBlocks final : public IRecordCellService
{
public:
    QCoro::Task<CallResult<bool>> isSignInBlocked(CorvaneUser user) override
    {
        // This method is a plain function rather than a coroutine, so the question is listed
        // during the call itself, and list order is the order of asking. The tests rely on that
        // when they index the list.
        auto question = std::make_shared<HeldQuestion>();
        question->userId = user.id.value_or(0);
        questions.append(question);
        return heldAnswer(question);
    }
    QCoro::Task<CallResult<bool>> unblockSignIn(CorvaneUser) override { co_return answered(true); }

    QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>> isLocked(qint64, QString, qint64,
                                                                       QString) override
    {
        co_return CallResult<CorvaneEntityLocksIsLockedResult>::nothing();
    }
    QCoro::Task<CallResult<std::optional<CorvaneUser>>> findUser(qint64, qint64, QString) override
    {
        co_return CallResult<std::optional<CorvaneUser>>::nothing();
    }
    QCoro::Task<CallResult<std::optional<QString>>> thumbnailLink(const CorvaneFile &,
                                                                  QString) override
    {
        co_return CallResult<std::optional<QString>>::nothing();
    }
    QCoro::Task<CallResult<std::optional<QString>>> previewLink(const CorvaneFile &,
                                                                QString) override
    {
        co_return CallResult<std::optional<QString>>::nothing();
    }
    QCoro::Task<CallResult<bool>> isStored(qint64, qint64, QString) override
    {
        co_return answered(false);
    }
    QCoro::Task<CallResult<bool>> fileExists(qint64, qint64, qint64, QString) override
    {
        co_return answered(false);
    }
    QCoro::Task<CallResult<void>> requestThumbnail(qint64, qint64, qint64, QString) override
    {
        co_return CallResult<void>::nothing();
    }
    QCoro::Task<CallResult<void>> requestPreview(qint64, qint64, qint64, QString) override
    {
        co_return CallResult<void>::nothing();
    }
    QCoro::Task<CallResult<qint64>> folderCount(qint64, qint64, QString) override
    {
        co_return CallResult<qint64>::nothing();
    }
    QCoro::Task<ZTImageDownload> downloadImage(QUrl, ZTImageDownloadOptions) override
    {
        co_return ZTImageDownload{};
    }

    static CallResult<bool> answered(bool value) { return CallResult<bool>::answered(value); }
    // Answers every question still held, so that no coroutine waits for ever.
    void answerAll()
    {
        // Questions that were already answered are completed again here and keep the answer they
        // were given.
        for (const auto &question : std::as_const(questions))
            question->answered.complete();
        // Gives the resumed coroutines their turn before the caller clears the list or ends the
        // test.
        drainMicrotasks();
    }

    QList<std::shared_ptr<HeldQuestion>> questions;
};

class CellStatesAnswersTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The states go before the held questions are released, so these leftover answers arrive
        // when no cell is there to take them.
        m_states.reset();
        m_service.answerAll();
    }

    ZTRecordCellStates &makeStates(ZTRecordCellStatesOptions options = {})
    {
        // Overrides whatever the caller passed, so every test asks soon after painting; capacity
        // and maxInFlight stay as given.
        options.debounce = std::chrono::milliseconds(1);
        // Sign-in block cells read no store.
        ZTRecordCellStatesDependencies dependencies;
        dependencies.service = &m_service;
        dependencies.bus = &m_bus;
        // Replaces any earlier states, so a reference returned by a previous call is no longer
        // valid after this one.
        m_states = std::make_unique<ZTRecordCellStates>(dependencies, options);
        return *m_states;
    }
    static ZTCellPlacement blockCell(qint64 userId, int row = 0)
    {
        // The id goes into both the record and the key: the service reads it from the record,
        // while lookups such as blocked go by the key.
        auto user = std::make_shared<CorvaneUser>(CorvaneUser::empty());
        user->id = userId;
        return {.key = {ZTCellKind::signInBlock, kUser, userId},
                .row = row,
                .column = 0,
                .record = std::move(user)};
    }
    // Keeps "not known" apart from "not blocked": nullopt means there is no entry or no answer
    // yet, while false is a real answer. Needs m_states to be set.
    std::optional<bool> blocked(qint64 userId) const
    {
        const auto *state =
            m_states->stateOf<ZTSignInBlockCellState>({ZTCellKind::signInBlock, kUser, userId});
        return state && m_states->state({ZTCellKind::signInBlock, kUser, userId})->answered
                   ? std::optional<bool>(state->blocked)
                   : std::nullopt;
    }
    // Waits for exactly this many questions since the list was last cleared, because the debounce
    // delays asking. Answered questions stay in the list and still count.
    bool asked(qsizetype count)
    {
        return waitUntil([&] { return m_service.questions.size() == count; });
    }

    HeldBlocks m_service;
    ZTEventBus m_bus;
    QObject m_view;
    // Declared last and so destroyed first, since the states hold plain pointers to the service
    // and the bus above.
    std::unique_ptr<ZTRecordCellStates> m_states;
};

// A cell asked again while its first question waits shows the latest answer, whichever comes
// first; an older answer never overwrites it, and a failed latest question keeps what was shown.
TEST_F(CellStatesAnswersTest, ACellShowsItsLatestQuestionsAnswer)
{
    struct Row
    {
        const char *what;
        bool latestFirst;
        CallResult<bool> latest;
        std::optional<bool> shown;
    };
    // The older question is answered false in every row, so an overwrite would show up as false
    // where true or nullopt is expected. In the failing row nothing was shown before, so nullopt
    // is what remains.
    const Row rows[] = {
        {"latest answers first", true, HeldBlocks::answered(true), true},
        {"latest answers last", false, HeldBlocks::answered(true), true},
        {"latest fails", false, CallResult<bool>::failed(CallFailure{}), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        m_service.answerAll();
        // Starts the count from zero again, so that asked(1) and the indexes 0 and 1 refer to this
        // row's questions.
        m_service.questions.clear();
        ZTRecordCellStates &states = makeStates();
        states.painted(&m_view, {blockCell(704)});
        ASSERT_TRUE(asked(1));
        states.refresh({ZTCellKind::signInBlock, kUser, 704});
        // A second question while the first still waits shows that refresh does not simply join
        // the pending one.
        ASSERT_TRUE(asked(2));
        const auto older = m_service.questions[0];
        const auto latest = m_service.questions[1];
        if (row.latestFirst) {
            latest->answerWith(row.latest);
            // Lets the latest answer land before the older one is given; without this both would
            // be pending together and the order would not be tested.
            drainMicrotasks();
            older->answerWith(HeldBlocks::answered(false));
        } else {
            older->answerWith(HeldBlocks::answered(false));
            drainMicrotasks();
            EXPECT_EQ(blocked(704), std::nullopt) << "the older answer is dropped";
            latest->answerWith(row.latest);
        }
        EXPECT_TRUE(waitUntil([&] { return states.isIdle(); }));
        EXPECT_EQ(blocked(704), row.shown);
    }
}

// What went while its question waited: the cell's entry (dropped from the bounded set), or the
// states themselves. The answer reaches nobody and the states stay idle.
TEST_F(CellStatesAnswersTest, NoAnswerReachesACellOrStatesThatWent)
{
    for (const bool statesGo : {false, true}) {
        SCOPED_TRACE(statesGo ? "the states go" : "the entry is dropped");
        m_service.answerAll();
        m_service.questions.clear();
        ZTRecordCellStates &states = makeStates({.capacity = 2});
        int heard = 0;
        QObject::connect(&states, &ZTRecordCellStates::cellChanged, &m_view,
                         [&heard](const QObject *, int, int) { ++heard; });
        QObject other;
        states.painted(&other, {blockCell(704)});
        ASSERT_TRUE(asked(1));
        if (statesGo) {
            m_states.reset();
        } else {
            states.forget(&other);
            // Capacity is 2, so once the other view is forgotten these two cells push the entry
            // for 704 out while its question still waits.
            states.painted(&m_view, {blockCell(1, 0), blockCell(2, 1)});
            ASSERT_EQ(states.state({ZTCellKind::signInBlock, kUser, 704}), nullptr);
        }
        m_service.questions[0]->answerWith(HeldBlocks::answered(true));
        drainMicrotasks();
        // When the states went, the reference is dangling and must not be touched; that case only
        // requires the late answer to resume harmlessly.
        if (!statesGo) {
            // The count includes the question for 704 at index 0, so the two shown cells are at
            // indexes 1 and 2.
            ASSERT_TRUE(asked(3));
            m_service.questions[1]->answerWith(HeldBlocks::answered(false));
            m_service.questions[2]->answerWith(HeldBlocks::answered(false));
            EXPECT_TRUE(waitUntil([&] { return states.isIdle(); }));
            EXPECT_EQ(states.state({ZTCellKind::signInBlock, kUser, 704}), nullptr);
            EXPECT_EQ(states.queriesInFlight(), 0);
            EXPECT_EQ(heard, 2) << "only the two shown cells changed";
        }
    }
}

// At most maxInFlight questions wait at once; each answer lets the next one go, in frame order.
TEST_F(CellStatesAnswersTest, AFewQuestionsAtATimeInFrameOrder)
{
    ZTRecordCellStates &states = makeStates({.maxInFlight = 2});
    QList<ZTCellPlacement> frame;
    for (int row = 0; row < 5; ++row)
        frame.append(blockCell(100 + row, row));
    states.painted(&m_view, frame);
    ASSERT_TRUE(asked(2));
    for (int answered = 0; answered < 5; ++answered) {
        m_service.questions[answered]->answerWith(HeldBlocks::answered(answered % 2 == 0));
        drainMicrotasks();
        EXPECT_LE(states.queriesInFlight(), 2);
        // Two questions start out, and each answer admits one more until all five are asked: the
        // expected totals are 3, 4, 5, 5, 5. So the next index always exists when the loop reaches
        // it.
        EXPECT_TRUE(asked(std::min(5, answered + 3)));
    }
    EXPECT_TRUE(waitUntil([&] { return states.isIdle(); }));
    QList<qint64> order;
    for (const auto &question : std::as_const(m_service.questions))
        order.append(question->userId);
    EXPECT_EQ(order, (QList<qint64>{100, 101, 102, 103, 104}));
    // Even indexes were answered true: user 102 is index 2 and so blocked, user 103 is index 3 and
    // so not. This shows each answer reached its own cell.
    EXPECT_EQ(blocked(102), true);
    EXPECT_EQ(blocked(103), false);
}

} // namespace
} // namespace zt
