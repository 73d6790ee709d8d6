#include "core/client_call/zt_shared_calls.h"
#include "zt_until.h"

#include <QCoroSignal>

#include <stdexcept>

#include <gtest/gtest.h>

namespace zt {
namespace {

// A call that waits until the test opens its gate, counting how often it was made.
struct SharedCallGate
{
    int calls = 0;
    bool fail = false;
    ZTSharedCallDone opened;
    QCoro::Task<int> call(int answer)
    {
        ++calls;
        co_await qCoro(&opened, &ZTSharedCallDone::done);
        if (fail)
            throw std::runtime_error("refused");
        co_return answer;
    }
    void open() { Q_EMIT opened.done(); }
};

struct SharedCallOutcome
{
    std::optional<int> answer;
    bool failed = false;
};

QCoro::Task<> askShared(ZTSharedCalls<int, int> &calls, SharedCallGate &gate, int key,
                        std::shared_ptr<SharedCallOutcome> outcome)
{
    try {
        outcome->answer = co_await calls.run(key, [&gate, key] { return gate.call(key * 10); });
    } catch (const std::exception &) {
        outcome->failed = true;
    }
}

} // namespace

TEST(SharedCalls, OverlappingCallsOfOneKeyShareOneAnswerAndLaterOnesAskAnew)
{
    SharedCallGate gate;
    auto calls = std::make_unique<ZTSharedCalls<int, int>>();
    std::vector<std::shared_ptr<SharedCallOutcome>> outcomes;
    std::vector<QCoro::Task<>> running;
    for (const int key : {1, 1, 2, 1}) {
        outcomes.push_back(std::make_shared<SharedCallOutcome>());
        running.push_back(askShared(*calls, gate, key, outcomes.back()));
    }
    EXPECT_EQ(gate.calls, 2) << "one call per key";
    EXPECT_EQ(calls->inFlight(), 2);
    // The owner may go while its calls are in flight.
    calls.reset();
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return outcomes.back()->answer.has_value(); }));
    EXPECT_EQ(outcomes[0]->answer, 10);
    EXPECT_EQ(outcomes[1]->answer, 10);
    EXPECT_EQ(outcomes[2]->answer, 20);
    EXPECT_EQ(outcomes[3]->answer, 10);

    // After the answer a call asks again; a failure reaches every caller that waited on it.
    ZTSharedCalls<int, int> again;
    gate.fail = true;
    auto first = std::make_shared<SharedCallOutcome>();
    auto second = std::make_shared<SharedCallOutcome>();
    running.push_back(askShared(again, gate, 1, first));
    running.push_back(askShared(again, gate, 1, second));
    EXPECT_EQ(gate.calls, 3);
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return first->failed && second->failed; }));
    EXPECT_EQ(again.inFlight(), 0);
}

} // namespace zt
