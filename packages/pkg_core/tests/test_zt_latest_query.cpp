// The "latest request wins" query: which wait gets its answer, that nothing reaches an owner
// that went, that failures are reported once, and that every wait ends.
#include "pkg_core/zt_latest_query.h"
#include "zt_captured_log.h"

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace zt;

namespace {

// A request the test answers: it ends when `gate` completes, with `value` or by throwing.
struct Gate
{
    ZTCompletion opened;
    int value = 0;
    bool fails = false;

    void answer(int v)
    {
        value = v;
        opened.complete();
    }
    void fail()
    {
        fails = true;
        opened.complete();
    }
};

QCoro::Task<int> request(std::shared_ptr<Gate> gate)
{
    co_await gate->opened;
    if (gate->fails)
        throw std::runtime_error("no answer");
    co_return gate->value;
}

// What one wait ended with.
struct Outcome
{
    bool ended = false;
    std::optional<int> answer;
};

// The asking object: its query is a member, so both go together.
class Asker final : public QObject
{
public:
    explicit Asker(ZTLatestQuery<int>::ErrorHandler onError = {})
        : query(this, "count read", std::move(onError))
    {}
    ZTLatestQuery<int> query;
};

void ask(ZTLatestQuery<int> &query, std::shared_ptr<Gate> gate, Outcome &outcome)
{
    detach(
        [](ZTLatestQuery<int> *q, std::shared_ptr<Gate> g, Outcome *out) -> QCoro::Task<> {
            out->answer = co_await q->ask(request(std::move(g)));
            out->ended = true;
        }(&query, std::move(gate), &outcome),
        "test ask");
}

// Two requests of one asker, each with its outcome.
struct TwoAsks
{
    Asker asker;
    std::shared_ptr<Gate> first = std::make_shared<Gate>();
    std::shared_ptr<Gate> second = std::make_shared<Gate>();
    Outcome a;
    Outcome b;
};

} // namespace

// Two requests whose answers come in either order: only the later ask gets one, and the
// earlier wait ends as soon as it is overtaken.
TEST(ZTLatestQuery, OnlyTheLatestAskGetsItsAnswerWhateverOrderTheyCome)
{
    for (const bool latestFirst : {true, false}) {
        SCOPED_TRACE(latestFirst ? "latest answers first" : "latest answers last");
        TwoAsks t;
        auto &[asker, first, second, a, b] = t;
        ask(asker.query, first, a);
        EXPECT_TRUE(asker.query.isAsking());
        ask(asker.query, second, b);
        drainMicrotasks();
        EXPECT_TRUE(a.ended);
        EXPECT_FALSE(a.answer);
        EXPECT_FALSE(b.ended);
        EXPECT_EQ(asker.query.generation(), 2u);

        if (latestFirst) {
            second->answer(2);
            drainMicrotasks();
            first->answer(1);
        } else {
            first->answer(1);
            drainMicrotasks();
            EXPECT_FALSE(b.ended);
            second->answer(2);
        }
        drainMicrotasks();
        EXPECT_TRUE(b.ended);
        EXPECT_EQ(b.answer, 2);
        EXPECT_FALSE(a.answer);
        EXPECT_FALSE(asker.query.isAsking());
    }
}

// An answer that has arrived but not yet reached its waiter is still overtaken by a later ask
// or a drop: the waiter resumes deferred and must not take it then.
TEST(ZTLatestQuery, AnAnswerNotYetDeliveredIsDroppedByALaterAskOrADrop)
{
    for (const bool byDrop : {true, false}) {
        SCOPED_TRACE(byDrop ? "drop" : "later ask");
        TwoAsks t;
        auto &[asker, first, second, a, b] = t;
        ask(asker.query, first, a);
        drainMicrotasks();
        first->answer(1);
        // The request's completion is queued; the later step comes before it runs.
        if (byDrop)
            asker.query.drop();
        else
            ask(asker.query, second, b);
        drainMicrotasks();
        EXPECT_TRUE(a.ended);
        EXPECT_FALSE(a.answer);
        second->answer(2);
        drainMicrotasks();
        EXPECT_EQ(b.answer, byDrop ? std::nullopt : std::optional<int>(2));
    }
}

// The owner goes while its request is under way: the wait ends at once with nothing, the
// request runs to its end without reaching anyone, and its failure is not reported.
TEST(ZTLatestQuery, NothingArrivesAfterTheOwnerWentAndItsWaitEnds)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "request fails" : "request answers");
        zt::testing::CapturedLog log(QStringLiteral("ZTLatestQuery"));
        int reported = 0;
        auto asker = std::make_unique<Asker>([&](std::exception_ptr) { ++reported; });
        auto gate = std::make_shared<Gate>();
        Outcome outcome;
        ask(asker->query, gate, outcome);
        drainMicrotasks();
        asker.reset();
        drainMicrotasks();
        EXPECT_TRUE(outcome.ended);
        EXPECT_FALSE(outcome.answer);

        if (fails)
            gate->fail();
        else
            gate->answer(7);
        drainMicrotasks();
        EXPECT_FALSE(outcome.answer);
        EXPECT_EQ(reported, 0);
        EXPECT_TRUE(log.records.empty());
    }
}

// A failure of the latest request goes to the handler once, or is logged without one; a
// failure of an overtaken request is not reported at all. Either wait gives nothing.
TEST(ZTLatestQuery, TheLatestRequestsFailureIsReportedOnce)
{
    {
        std::vector<QString> reported;
        Asker asker([&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                reported.push_back(QString::fromUtf8(e.what()));
            }
        });
        auto overtaken = std::make_shared<Gate>();
        auto latest = std::make_shared<Gate>();
        Outcome a;
        Outcome b;
        ask(asker.query, overtaken, a);
        ask(asker.query, latest, b);
        overtaken->fail();
        latest->fail();
        drainMicrotasks();
        EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("no answer")});
        EXPECT_TRUE(b.ended);
        EXPECT_FALSE(b.answer);
    }
    {
        zt::testing::CapturedLog log(QStringLiteral("ZTLatestQuery"));
        Asker asker;
        auto gate = std::make_shared<Gate>();
        Outcome outcome;
        ask(asker.query, gate, outcome);
        gate->fail();
        drainMicrotasks();
        EXPECT_EQ(log.messages(QStringLiteral("ZTLatestQuery"), Level::WARNING),
                  QStringList{QStringLiteral("count read failed: no answer")});
        EXPECT_TRUE(outcome.ended);
    }
}

namespace {

// The owner of a load of three steps: an answer, a plain wait checked by hand, a step without
// an answer.
class Loader final : public QObject
{
public:
    explicit Loader(ZTLatestLoad::ErrorHandler onError)
        : load(this, "three steps", std::move(onError))
    {}
    ZTLatestLoad load;
};

struct LoadRun
{
    std::shared_ptr<Gate> gates[3] = {std::make_shared<Gate>(), std::make_shared<Gate>(),
                                      std::make_shared<Gate>()};
    int stepsDone = 0;
    bool ended = false;
};

QCoro::Task<> voidRequest(std::shared_ptr<Gate> gate)
{
    co_await request(std::move(gate));
}

QCoro::Task<> threeSteps(ZTLatestLoad::Ticket ticket, LoadRun *run)
{
    const auto stop = [run] { run->ended = true; };
    if (!co_await ticket.step(request(run->gates[0])))
        co_return stop();
    ++run->stepsDone;
    co_await run->gates[1]->opened;
    if (!ticket)
        co_return stop();
    if (run->gates[1]->fails) {
        ticket.fail(std::make_exception_ptr(std::runtime_error("second step")));
        co_return stop();
    }
    ++run->stepsDone;
    if (!co_await ticket.step(voidRequest(run->gates[2])))
        co_return stop();
    ++run->stepsDone;
    stop();
}

} // namespace

// A load of several steps: what stops it (a newer load, a drop, its owner's end) stops every
// later step of it, at once where it waits in a step; a failure is reported only while its load
// is the latest.
TEST(ZTLatestLoad, EveryStepOfAStaleLoadStopsAndOnlyTheCurrentLoadReportsFailures)
{
    enum class Cut { none, newerLoad, drop, ownerEnds };
    struct Row
    {
        const char *what;
        Cut cut;
        int cutBeforeStep; // the step under way when the load is cut
        int failingStep;   // -1: none fails
        int stepsDone;
        int reported;
    };
    const Row rows[] = {
        {"runs through", Cut::none, -1, -1, 3, 0},
        {"a newer load during the first step", Cut::newerLoad, 0, -1, 0, 0},
        {"a newer load during the plain wait", Cut::newerLoad, 1, -1, 1, 0},
        {"dropped during the last step", Cut::drop, 2, -1, 2, 0},
        {"the owner ends during the first step", Cut::ownerEnds, 0, -1, 0, 0},
        {"the owner ends during the last step", Cut::ownerEnds, 2, -1, 2, 0},
        {"the current load's first step fails", Cut::none, -1, 0, 0, 1},
        {"the current load's plain wait fails", Cut::none, -1, 1, 1, 1},
        {"a stale load's step fails", Cut::newerLoad, 0, 0, 0, 0},
        {"a step fails after the owner ended", Cut::ownerEnds, 2, 2, 2, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        int reported = 0;
        auto loader = std::make_unique<Loader>([&reported](std::exception_ptr) { ++reported; });
        LoadRun run;
        LoadRun newer;
        detach(threeSteps(loader->load.start(), &run), "test load");
        drainMicrotasks();
        for (int step = 0; step < 3; ++step) {
            if (step == row.cutBeforeStep) {
                switch (row.cut) {
                case Cut::none:
                    break;
                case Cut::newerLoad:
                    detach(threeSteps(loader->load.start(), &newer), "newer load");
                    break;
                case Cut::drop:
                    loader->load.drop();
                    break;
                case Cut::ownerEnds:
                    loader.reset();
                    break;
                }
                drainMicrotasks();
                // A wait in a step ends at once; a plain wait ends when what it waits for does.
                EXPECT_EQ(run.ended, step != 1);
            }
            if (step == row.failingStep)
                run.gates[step]->fail();
            else
                run.gates[step]->answer(step);
            drainMicrotasks();
        }
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.stepsDone, row.stepsDone);
        EXPECT_EQ(reported, row.reported);
        if (row.cut == Cut::newerLoad) {
            for (const auto &gate : newer.gates)
                gate->answer(0);
            drainMicrotasks();
            EXPECT_EQ(newer.stepsDone, 3) << "the newer load goes on";
            EXPECT_EQ(loader->load.generation(), 2u);
        }
        if (loader)
            EXPECT_FALSE(loader->load.isBusy());
    }
}
