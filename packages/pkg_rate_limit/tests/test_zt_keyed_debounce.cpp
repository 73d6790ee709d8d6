/*
 * Checks that calls debounced per key are merged, flushed, cancelled and dropped, using the event
 * loop and real timers. Addresses of local objects serve as keys, and what the targets recorded
 * shows which calls ran and with which arguments. The second test also covers calls that change
 * the debounce from inside their own run.
 */
#include "pkg_rate_limit/zt_keyed_debounce.h"

#include <QList>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace zt;

namespace {

struct Target
{
    QList<QString> heard;
    void operator()(const QString &text) { heard << text; }
};

} // namespace

TEST(ZTKeyedDebounce, ABurstRunsItsTargetOnceWithTheLastArgumentsPerKey)
{
    ZTKeyedDebounce debounce;
    QList<QString> first;
    QList<QString> second;
    const auto toFirst = [&first](const QString &t) { first << t; };
    const auto toSecond = [&second](const QString &t) { second << t; };
    // Each call replaces the one before and restarts the 50 ms wait, so only "abc" is left to
    // deliver.
    for (const char *text : {"a", "ab", "abc"})
        debounce.call(&first, 50ms, toFirst, QString::fromLatin1(text));
    // A second key has its own timer and call, so it neither delays nor replaces the first.
    debounce.call(&second, 50ms, toSecond, QStringLiteral("x"));
    EXPECT_TRUE(debounce.isPending(&first));
    EXPECT_TRUE(first.isEmpty()); // a delay of 0 or more never runs inside the caller
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first.isEmpty() && !second.isEmpty(); }, 2000));
    EXPECT_EQ(first, QList<QString>{QStringLiteral("abc")});
    EXPECT_EQ(second, QList<QString>{QStringLiteral("x")});
    // More than twice the delay, so a second run of either target would have shown up.
    QTest::qWait(120);
    EXPECT_EQ(first.size(), 1);
    EXPECT_FALSE(debounce.isPending(&first));

    // A key used again after it fired waits again.
    debounce.call(&first, 0ms, toFirst, QStringLiteral("again"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.size() == 2; }, 2000));
}

TEST(ZTKeyedDebounce, FlushRunsAtOnceCancelDropsAndTheEndDropsWhatIsPending)
{
    Target target;
    auto debounce = std::make_unique<ZTKeyedDebounce>();
    // call() stores its target by value and invokes it as const. A Target passed directly would be
    // a copy with a non-const operator(), which does not compile; the lambda reaches the original.
    const auto deliver = [&target](const QString &t) { target(t); };
    EXPECT_FALSE(debounce->flush(&target));
    EXPECT_FALSE(debounce->cancel(&target));

    // Ten seconds rules out the timer as the one that delivered: only flush() can have run the
    // call.
    debounce->call(&target, 10s, deliver, QStringLiteral("flushed"));
    EXPECT_TRUE(debounce->flush(&target));
    EXPECT_EQ(target.heard, QList<QString>{QStringLiteral("flushed")});
    EXPECT_FALSE(debounce->flush(&target)); // once only

    debounce->call(&target, 30ms, deliver, QStringLiteral("cancelled"));
    EXPECT_TRUE(debounce->cancel(&target));
    debounce->call(&target, 30ms, deliver, QStringLiteral("dropped with the debounce"));
    // The timers are destroyed with their entries, so the 90 ms wait, three times the delay, must
    // add nothing.
    debounce.reset();
    QTest::qWait(90);
    EXPECT_EQ(target.heard, QList<QString>{QStringLiteral("flushed")});

    // A target may debounce its own key again, and may end the debounce it runs in.
    auto owner = std::make_unique<ZTKeyedDebounce>();
    int runs = 0;
    // The first run queues itself again under the key being fired; the second destroys the
    // debounce. Both rely on fire() having moved the call into a local, which keeps the running
    // closure alive when its entry goes.
    std::function<void()> again = [&] {
        if (++runs == 1)
            owner->run(&runs, 0ms, again);
        else
            owner.reset();
    };
    owner->run(&runs, 0ms, again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner; }, 2000));
    EXPECT_EQ(runs, 2);
}
