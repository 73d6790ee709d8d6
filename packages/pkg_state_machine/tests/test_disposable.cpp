/*
 * Checks the disposal order, the bookkeeping of children and the refusal of late additions, using
 * nodes that log each run of their hook. Disposal advances only as deferred tasks run, so the
 * tests call dispose, look at the state in between, then drain the microtask queue and check the
 * outcome.
 */
#include "pkg_state_machine/disposable.h"

#include "pkg_core/zt_microtask.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// Records the order of disposals; each takes one deferred turn.
class Node final : public Disposable
{
public:
    Node(QString name, QStringList *log)
        : Disposable(QStringLiteral("Node"))
        , m_name(std::move(name))
        , m_log(log)
    {}

protected:
    // The hook runs twice per disposal. The first run sees awaitingDisposal and logs "before"; the
    // second comes after the children are done and logs "after".
    QCoro::Task<> onDispose() override
    {
        *m_log << m_name + (state() == DisposableState::awaitingDisposal
                                ? QStringLiteral(" before")
                                : QStringLiteral(" after"));
        // Suspending here would let the entries of a and b interleave if the owner did not wait
        // for each child in turn.
        co_await nextMicrotask();
    }

private:
    QString m_name;
    QStringList *m_log;
};

} // namespace

TEST(Disposable, ReleasesChildrenOneAfterAnotherAndCompletesLast)
{
    QStringList log;
    auto owner = std::make_shared<Node>(QStringLiteral("owner"), &log);
    owner->manageDisposable(std::make_shared<Node>(QStringLiteral("a"), &log));
    owner->manageDisposable(std::make_shared<Node>(QStringLiteral("b"), &log));
    // A controller without a listener must not hold up the owner's disposal.
    ZTStreamController<int> neverListened;
    owner->manageStreamController(neverListened);
    ZTStreamController<int> source;
    int received = 0;
    auto subscription = owner->listenToStream<int>(source.stream(), [&](int) { ++received; });

    bool finished = false;
    auto task = owner->dispose();
    owner->dispose(); // joins the first
    QObject context;
    QCoro::connect(std::move(task), &context, [&] { finished = true; });
    // The task has run up to the first suspension inside onDispose, so the children are not yet
    // touched.
    EXPECT_EQ(owner->state(), DisposableState::awaitingDisposal);
    EXPECT_FALSE(owner->isDisposed());
    drainMicrotasks();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(owner->isDisposed());
    EXPECT_EQ(owner->state(), DisposableState::disposed);
    // One "owner before" and one "owner after" also show that the second dispose call did not
    // repeat the work.
    EXPECT_EQ(log, (QStringList{"owner before", "a before", "a after", "b before", "b after",
                                "owner after"}));
    EXPECT_TRUE(neverListened.done().isCompleted());
    EXPECT_TRUE(subscription->didComplete().isCompleted());
    // The source outlives the owner; a value sent now must not reach the cancelled handler.
    source.add(1);
    drainMicrotasks();
    EXPECT_EQ(received, 0);
    EXPECT_EQ(owner->childCount(), 0);
}

TEST(Disposable, ForgetsChildrenAndSourcesThatEndOnTheirOwn)
{
    QStringList log;
    auto owner = std::make_shared<Node>(QStringLiteral("owner"), &log);
    auto child = std::make_shared<Node>(QStringLiteral("child"), &log);
    owner->manageDisposable(child);
    owner->manageDisposable(child); // once in the set
    ZTStreamController<int> source;
    owner->manageStreamController(source);
    // The child counted once, plus the controller.
    EXPECT_EQ(owner->childCount(), 2);
    // Child and controller end without the owner, whose callbacks on their done signals then drop
    // them from its list.
    child->dispose();
    source.close();
    drainMicrotasks();
    EXPECT_EQ(owner->childCount(), 0);
    log.clear();
    owner->dispose();
    drainMicrotasks();
    // No "child" entries: the owner has forgotten it and does not dispose it again.
    EXPECT_EQ(log, (QStringList{"owner before", "owner after"}));
}

TEST(Disposable, ManagingIsRefusedWhileDisposingAndAfter)
{
    QStringList log;
    auto owner = std::make_shared<Node>(QStringLiteral("owner"), &log);
    auto manage = [&] { owner->manageDisposable(std::make_shared<Node>(QString(), &log)); };
    owner->dispose();
    EXPECT_EQ(owner->state(), DisposableState::awaitingDisposal);
    // Still allowed, as the children are copied only after the first hook run; a child added now
    // is disposed with the rest.
    EXPECT_NO_THROW(manage());
    drainMicrotasks();
    EXPECT_TRUE(owner->isDisposed());
    try {
        manage();
        FAIL();
    } catch (const StateError &e) {
        EXPECT_STREQ(e.what(), "Node.manageDisposable not allowed, object is already disposed");
    }
    EXPECT_EQ(toString(DisposableState::awaitingDisposal), "DisposableState.awaitingDisposal");
}

TEST(ManagedStreamSubscription, CompletesOnceByCancelOrDone)
{
    // Each round ends the subscription one way and then tries the other, so a second completion
    // would raise the count to 2.
    for (bool cancelFirst : {true, false}) {
        ZTStreamController<int> source;
        ManagedStreamSubscription<int> subscription(source.stream(), [](int) {});
        int completions = 0;
        subscription.didComplete().then([&] { ++completions; });
        if (cancelFirst)
            subscription.cancel();
        source.close();
        drainMicrotasks();
        subscription.cancel();
        drainMicrotasks();
        EXPECT_EQ(completions, 1) << cancelFirst;
    }
}
