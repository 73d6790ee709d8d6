#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zt;

TEST(ZTMicrotaskQueue, RunsInFifoOrderWithTasksQueuedWhileDraining)
{
    QStringList order;
    scheduleMicrotask([&] {
        order << QStringLiteral("a");
        scheduleMicrotask([&] { order << QStringLiteral("c"); });
    });
    scheduleMicrotask([&] { order << QStringLiteral("b"); });
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(drainMicrotasks(), 3);
    EXPECT_EQ(order, (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(ZTMicrotaskQueue::instance().isEmpty());
}

TEST(ZTMicrotaskQueue, ThrowingTaskDoesNotStopTheTasksBehindIt)
{
    bool ran = false;
    scheduleMicrotask([] { throw std::runtime_error("boom"); });
    scheduleMicrotask([&] { ran = true; });
    drainMicrotasks();
    EXPECT_TRUE(ran);
}

TEST(ZTMicrotaskQueue, DrainsFromTheEventLoop)
{
    bool ran = false;
    scheduleMicrotask([&] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(ZTCompletion, WaitersResumeDeferredInOrderAlsoWhenAlreadyCompleted)
{
    QStringList order;
    ZTCompletion completion;
    completion.then([&] { order << QStringLiteral("first"); });
    completion.then([&] { order << QStringLiteral("second"); });
    completion.complete();
    completion.complete();
    EXPECT_TRUE(order.isEmpty());
    drainMicrotasks();
    completion.then([&] { order << QStringLiteral("late"); });
    EXPECT_EQ(order, (QStringList{"first", "second"}));
    drainMicrotasks();
    EXPECT_EQ(order, (QStringList{"first", "second", "late"}));
    EXPECT_TRUE(completion.isCompleted());
}

TEST(ZTStreamController, DeliversAfterAddReturnsToListenersPresentWhenAdded)
{
    ZTStreamController<int> controller;
    QStringList seen;
    auto first = controller.stream().listen([&](int v) { seen << QStringLiteral("a%1").arg(v); });
    controller.add(1);
    auto second = controller.stream().listen([&](int v) { seen << QStringLiteral("b%1").arg(v); });
    controller.add(2);
    EXPECT_TRUE(seen.isEmpty());
    drainMicrotasks();
    EXPECT_EQ(seen, (QStringList{"a1", "a2", "b2"}));
}

TEST(ZTStreamController, CancelDropsEventsAlreadyQueued)
{
    ZTStreamController<int> controller;
    int count = 0;
    auto sub = controller.stream().listen([&](int) { ++count; });
    controller.add(1);
    sub.cancel();
    drainMicrotasks();
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(controller.hasListener());
    EXPECT_FALSE(sub.isActive());
}

TEST(ZTStreamController, HeldEventsReachTheFirstListenerThenDone)
{
    ZTStreamController<int> controller({.holdUntilListened = true});
    controller.add(1);
    controller.add(2);
    auto done = controller.close();
    drainMicrotasks();
    EXPECT_FALSE(done.isCompleted());
    QList<int> seen;
    bool gotDone = false;
    controller.stream().listen(ZTStreamHandlers<int>{.onData = [&](int v) { seen << v; },
                                                     .onDone = [&] { gotDone = true; }});
    drainMicrotasks();
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    EXPECT_TRUE(gotDone);
    EXPECT_TRUE(done.isCompleted());
}

TEST(ZTStreamController, ErrorWithCancelOnErrorEndsTheSubscription)
{
    for (bool cancelOnError : {false, true}) {
        ZTStreamController<int> controller;
        int data = 0;
        int errors = 0;
        controller.stream().listen(
            ZTStreamHandlers<int>{.onData = [&](int) { ++data; },
                                  .onError = [&](std::exception_ptr) { ++errors; },
                                  .cancelOnError = cancelOnError});
        controller.addError(std::make_exception_ptr(std::runtime_error("x")));
        controller.add(1);
        drainMicrotasks();
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(data, cancelOnError ? 0 : 1) << cancelOnError;
    }
}
