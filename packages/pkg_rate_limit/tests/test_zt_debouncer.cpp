/*
 * Checks the debouncer and throttler against real timers, with a harness that pushes integers into
 * a source and records what comes out. Each test compares the record right after add(), when only
 * leading events and errors may have passed, and again once the event loop has let the window end.
 * Positive checks poll for up to 2 s, while checks that nothing more arrives wait two full
 * windows.
 */
#include "pkg_rate_limit/zt_debouncer.h"

#include <QList>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;
using namespace zt;

namespace {

// The source is synchronous so that events reach the transformer inside add().
struct Harness
{
    // Errors are recorded as -1 in the same list as the data, so one comparison also checks their
    // order. The handlers capture this, so a harness has to stay where it was built.
    explicit Harness(ZTStream<int> (*bind)(ZTStream<int>), bool cancelOnError = false)
    {
        subscription =
            bind(source.stream())
                .listen(ZTStreamHandlers<int>{.onData = [this](const int &v) { seen << v; },
                                              .onError = [this](std::exception_ptr) { seen << -1; },
                                              .onDone = [this] { done = true; },
                                              .cancelOnError = cancelOnError});
    }
    ZTStreamController<int> source{{.sync = true}};
    ZTStreamSubscription subscription;
    QList<int> seen;
    bool done = false;
};

// Long enough for the synchronous checks to finish inside the window; the waits below are derived
// from it.
constexpr auto kWindow = 200ms;

ZTStream<int> throttled(ZTStream<int> s)
{
    return ZTThrottler<int>(kWindow).bind(std::move(s));
}
ZTStream<int> trailing(ZTStream<int> s)
{
    return ZTDebouncer<int>(kWindow).bind(std::move(s));
}
ZTStream<int> leadingRestart(ZTStream<int> s)
{
    return ZTDebouncer<int>(kWindow, std::nullopt, true).bind(std::move(s));
}

} // namespace

TEST(ZTThrottler, PassesTheFirstAtOnceAndTheLatestAtTheWindowEnd)
{
    Harness single(&throttled);
    single.source.add(1);
    EXPECT_EQ(single.seen, QList<int>{1});

    Harness burst(&throttled);
    for (int v : {1, 2, 3, 4})
        burst.source.add(v);
    EXPECT_EQ(burst.seen, QList<int>{1});
    EXPECT_TRUE(QTest::qWaitFor([&] { return burst.seen.size() == 2; }, 2000));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(burst.seen, (QList<int>{1, 4}));
    burst.source.add(5); // a new window opens and passes at once
    EXPECT_EQ(burst.seen, (QList<int>{1, 4, 5}));
    // Long enough for the window opened by 5 to end: with nothing pending, neither 5 nor the lone
    // 1 may be repeated.
    QTest::qWait(2 * kWindow.count());
    EXPECT_EQ(single.seen, QList<int>{1});
    EXPECT_EQ(burst.seen, (QList<int>{1, 4, 5}));
}

TEST(ZTDebouncer, EventsRestartTheWindowWithoutMaxWait)
{
    Harness plain(&trailing);
    Harness leading(&leadingRestart);
    for (int v : {1, 2, 3}) {
        plain.source.add(v);
        leading.source.add(v);
        // A fifth of the window, 40 ms, so each event arrives while the window is open. The third
        // restarts it at about 80 ms, leaving it open at the checks after the loop.
        QTest::qWait(kWindow.count() / 5);
    }
    EXPECT_TRUE(plain.seen.isEmpty());
    EXPECT_EQ(leading.seen, QList<int>{1});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return plain.seen.size() == 1 && leading.seen.size() == 2; }, 2000));
    EXPECT_EQ(plain.seen, QList<int>{3});
    EXPECT_EQ(leading.seen, (QList<int>{1, 3}));
}

TEST(ZTDebouncer, EndOfSourceClosesAfterTheOpenWindow)
{
    Harness idle(&throttled);
    // No event has opened a window, so the end passes through inside close().
    idle.source.close();
    EXPECT_TRUE(idle.done);

    Harness open(&throttled);
    open.source.add(1);
    open.source.add(2);
    open.source.close();
    // Event 2 is still held, so the end has to wait for it; closing earlier would lose it.
    EXPECT_FALSE(open.done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.done; }, 2000));
    EXPECT_EQ(open.seen, (QList<int>{1, 2}));
}

TEST(ZTDebouncer, ErrorsPassAtOnceAndCancelOnErrorDropsThePending)
{
    for (bool cancelOnError : {false, true}) {
        Harness h(&throttled, cancelOnError);
        h.source.add(1);
        h.source.add(2);
        h.source.addError(std::make_exception_ptr(std::runtime_error("x")));
        EXPECT_EQ(h.seen, (QList<int>{1, -1}));
        QTest::qWait(2 * kWindow.count());
        // Without cancelOnError the held 2 still arrives at the window's end, after the error.
        // With it, the record stays at 1, -1.
        EXPECT_EQ(h.seen, cancelOnError ? (QList<int>{1, -1}) : (QList<int>{1, -1, 2}))
            << cancelOnError;
    }
}

TEST(ZTDebouncer, CancellingTheOutputCancelsTheSource)
{
    Harness h(&throttled);
    EXPECT_TRUE(h.source.hasListener());
    // Cancelling the output runs Window::cancel(), which cancels the listening on the source;
    // otherwise the source would keep a listener nobody hears.
    h.subscription.cancel();
    EXPECT_FALSE(h.source.hasListener());
}
