/*
 * Exercises the deferred task queue and what runs on top of it: completions, streams and
 * cancellable subscriptions. The tests mostly queue work, drain the queue by hand and compare what
 * the handlers recorded with the expected order or count. The queue is reached through
 * ZTMicrotaskQueue::instance() rather than made per test, and the queued lambdas hold references
 * to a test's locals. A test therefore has to drain what it queued before it returns, or a later
 * drain could run a lambda whose locals are gone.
 */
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
        // Queued while "a" runs, when "b" is already waiting, so it lands behind "b".
        scheduleMicrotask([&] { order << QStringLiteral("c"); });
    });
    scheduleMicrotask([&] { order << QStringLiteral("b"); });
    EXPECT_TRUE(order.isEmpty());
    // The count includes the task queued during the drain: two queued up front plus "c" makes 3.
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
    // No explicit drain here: scheduling alone must be enough for the event loop to run the task.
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
    // Completing again must not resume the waiters again; otherwise order would hold "first" and
    // "second" twice below.
    completion.complete();
    EXPECT_TRUE(order.isEmpty());
    drainMicrotasks();
    // The completion is already done, yet the waiter is queued instead of called inline, so "late"
    // is still missing from the next check and appears after the second drain.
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
    // The subscription is kept in a variable because it ends when its holder goes away.
    auto first = controller.stream().listen([&](int v) { seen << QStringLiteral("a%1").arg(v); });
    controller.add(1);
    // Joins between the two adds, so it must miss event 1 although that event has not been
    // delivered yet: "b1" is absent from the expected list.
    auto second = controller.stream().listen([&](int v) { seen << QStringLiteral("b%1").arg(v); });
    controller.add(2);
    EXPECT_TRUE(seen.isEmpty());
    drainMicrotasks();
    EXPECT_EQ(seen, (QStringList{"a1", "a2", "b2"}));
}

// A listener that takes shares gets the controller's own object of each event, the same one
// every such listener gets, in order and without onData; a plain listener beside it still gets
// references.
TEST(ZTStreamController, SharedListenersGetTheEventsOwnObject)
{
    ZTStreamController<QString> controller;
    std::vector<std::shared_ptr<const QString>> first;
    std::vector<std::shared_ptr<const QString>> second;
    QStringList plain;
    // Counts calls of onData, which must stay at 0 when the same handlers also set onShared.
    int copied = 0;
    const auto sharing = [&copied](std::vector<std::shared_ptr<const QString>> &into) {
        return ZTStreamHandlers<QString>{.onData = [&copied](const QString &) { ++copied; },
                                         .onShared =
                                             [&into](std::shared_ptr<const QString> event) {
                                                 into.push_back(std::move(event));
                                             }};
    };
    auto a = controller.stream().listen(sharing(first));
    auto b = controller.stream().listen(sharing(second));
    auto c = controller.stream().listen([&](const QString &v) { plain << v; });
    controller.add(QStringLiteral("x"));
    controller.add(QStringLiteral("y"));
    drainMicrotasks();
    // These sizes are asserted, not just expected, because the indexing below would run past the
    // end of a shorter vector.
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(*first[0], QStringLiteral("x"));
    EXPECT_EQ(*first[1], QStringLiteral("y"));
    // Compares addresses, since equal text would also pass for two separate copies. Both vectors
    // still own their events, so the addresses belong to live objects.
    EXPECT_EQ(first[0].get(), second[0].get());
    EXPECT_EQ(first[1].get(), second[1].get());
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(plain, (QStringList{"x", "y"}));
}

// Events keep their place among the other deferred tasks, also those that their handlers and
// other code queue between two adds, and a handler that throws stops no event behind it.
TEST(ZTStreamController, EventsKeepTheirPlaceAmongOtherTasks)
{
    ZTStreamController<int> controller;
    QStringList order;
    auto sub = controller.stream().listen([&](int v) {
        order << QStringLiteral("e%1").arg(v);
        // Events 2 to 5 and "between" are already queued when event 1 is handled, so this task
        // runs after "e5".
        if (v == 1)
            scheduleMicrotask([&] { order << QStringLiteral("from e1"); });
        if (v == 2)
            throw std::runtime_error("handler failed");
        // An event added from inside a handler joins the end of the queue, behind "from e1", and
        // is still delivered by the same drain.
        if (v == 4)
            controller.add(6);
    });
    controller.add(1);
    controller.add(2);
    scheduleMicrotask([&] { order << QStringLiteral("between"); });
    controller.add(3);
    controller.add(4);
    controller.add(5);
    drainMicrotasks();
    EXPECT_EQ(order, (QStringList{"e1", "e2", "between", "e3", "e4", "e5", "from e1", "e6"}));
}

TEST(ZTStreamController, CancelDropsEventsAlreadyQueued)
{
    ZTStreamController<int> controller;
    int count = 0;
    auto sub = controller.stream().listen([&](int) { ++count; });
    controller.add(1);
    // The event is queued but not delivered; cancelling must drop it, so the drain leaves count at
    // 0.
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
    // With nobody listening, draining delivers neither the held events nor the end, so the
    // completion returned by close() stays open until a listener has received them.
    EXPECT_FALSE(done.isCompleted());
    QList<int> seen;
    bool gotDone = false;
    auto sub = controller.stream().listen(ZTStreamHandlers<int>{.onData = [&](int v) { seen << v; },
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
        auto sub = controller.stream().listen(
            ZTStreamHandlers<int>{.onData = [&](int) { ++data; },
                                  .onError = [&](std::exception_ptr) { ++errors; },
                                  .cancelOnError = cancelOnError});
        // The error and the value are both queued before the drain. With cancelOnError the error
        // ends the subscription and the value behind it is dropped (data 0); without it the value
        // still arrives (data 1).
        controller.addError(std::make_exception_ptr(std::runtime_error("x")));
        controller.add(1);
        drainMicrotasks();
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(data, cancelOnError ? 0 : 1) << cancelOnError;
    }
}

// A subscriber that holds its subscription: going away ends it, with events already queued.
struct Subscriber
{
    QList<int> *seen;
    // Declared after seen, so it is initialised once seen is set and destroyed before it. Its
    // handler captures this, so a Subscriber must stay at one address while subscribed.
    ZTStreamSubscription subscription;
    Subscriber(const ZTStream<int> &stream, QList<int> *into)
        : seen(into)
        , subscription(stream.listen([this](int v) { seen->append(v); }))
    {}
};

TEST(ZTSubscription, EndsWithItsHolderOrItsOwnerAndNoHandlerRunsAfter)
{
    struct Row
    {
        const char *name;
        bool held; // else tied to a QObject owner
        bool hold; // events held for the first listener (else queued as deferred tasks)
    };
    const Row rows[] = {
        {"holder destroyed, events queued", true, false},
        {"holder destroyed, events held", true, true},
        {"owner destroyed (endWith), events queued", false, false},
        {"owner destroyed (ownedBy), events held", false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ZTStreamController<int> controller({.holdUntilListened = row.hold});
        QList<int> seen;
        bool ended = false;
        // Wraps the controller's stream so that the test can see the cancel action run. The shared
        // pointer in that action keeps the inner subscription alive after this function returns; a
        // plain local would end it at once.
        ZTStream<int> stream([&controller, &ended](ZTStreamHandlers<int> handlers) {
            auto inner = std::make_shared<ZTStreamSubscription>(
                controller.stream().listen(std::move(handlers)));
            return ZTStreamSubscription([inner, &ended] {
                inner->cancel();
                ended = true;
            });
        });
        if (row.hold) {
            // Nobody listens yet, so these two events are held for the subscriber made below,
            // which must go away before the drain can hand them over.
            controller.add(1);
            controller.add(2);
        }
        if (row.held) {
            auto subscriber = std::make_unique<Subscriber>(stream, &seen);
            controller.add(3);
            subscriber.reset();
        } else {
            auto owner = std::make_unique<QObject>();
            if (row.hold) {
                // The returned subscription is not stored here; ownedBy ties its life to the
                // owner, which is destroyed after event 4 is added.
                stream.listen([&seen](int v) { seen.append(v); }).ownedBy(owner.get());
            } else {
                // endWith leaves the handle with the caller, so the test can check that destroying
                // the owner made it inactive.
                ZTStreamSubscription tied =
                    stream.listen([&seen](int v) { seen.append(v); }).endWith(owner.get());
                controller.add(3);
                owner.reset();
                EXPECT_FALSE(tied.isActive());
            }
            controller.add(4);
            // Ends the ownedBy row; in the endWith row the owner is already gone and this does
            // nothing.
            owner.reset();
        }
        drainMicrotasks();
        EXPECT_TRUE(seen.isEmpty());
        EXPECT_TRUE(ended);
        EXPECT_FALSE(controller.hasListener());
    }
}

TEST(ZTSubscription, MovesWithoutCancellingAndReplacingCancelsTheOldOne)
{
    int cancels = 0;
    ZTSubscription first([&] { ++cancels; });
    ZTSubscription moved(std::move(first));
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(moved.isActive());
    // The new action adds 10 where the old one adds 1, so the total tells which ran: 1 here means
    // that replacing cancelled the old one alone.
    moved = ZTSubscription([&] { cancels += 10; });
    EXPECT_EQ(cancels, 1);
    moved.cancel();
    // A repeated cancel does nothing: the total is 1 + 10 = 11, not 21.
    moved.cancel();
    EXPECT_EQ(cancels, 11);
    // A cancel action that throws is logged, not thrown out of a destructor.
    {
        // Destroyed at the end of this block. Destructors are noexcept by default, so an exception
        // escaping from one would terminate the program.
        ZTSubscription failing([] { throw std::runtime_error("gone"); });
    }
    QObject owner;
    ZTSubscription tied([&] { ++cancels; });
    tied.endWith(&owner);
    // Being tied to an owner does not prevent cancelling by hand, which runs the action while the
    // owner still lives: 11 + 1 = 12.
    tied.cancel();
    EXPECT_EQ(cancels, 12);
}
