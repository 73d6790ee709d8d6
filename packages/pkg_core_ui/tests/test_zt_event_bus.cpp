/*
 * Tests the event bus and the registry that ties handler methods to it. fire only queues a
 * delivery, so each test fires first and then calls drainMicrotasks() to make the handlers run;
 * whatever happens between the two calls shows how queued events treat listeners that come or go.
 * Handlers append to a string list, whose content and order are then compared.
 */
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"

#include "pkg_core/zt_microtask.h"
#include "zt_captured_log.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct SignedIn
{};
struct Named
{
    QString name;
};
// Has the same layout as Named, so a listener for it shows that events are matched by type and not
// by shape.
struct AlsoNamed
{
    QString name;
};

// Has no Q_OBJECT macro, so its meta-object is QObject's and the log texts expected below say
// QObject, not Screen.
class Screen final : public QObject
{
public:
    explicit Screen(QStringList *log, QString tag)
        : m_log(log)
        , m_tag(std::move(tag))
    {}
    void EB_Named(const Named &e) { *m_log << m_tag + QStringLiteral(":") + e.name; }
    // A second method for the same event type, needed to show that the method is part of the
    // registry key.
    void EB_OtherNamed(const Named &e) { *m_log << m_tag + QStringLiteral("/other:") + e.name; }

private:
    QStringList *m_log;
    QString m_tag;
};

} // namespace

TEST(ZTEventBus, DeliversAfterTheFirerReturnsInFiringOrderAmongDeferredTasks)
{
    ZTEventBus bus;
    QObject context;
    QStringList order;
    // The returned subscription must be kept in a variable: letting go of it ends the listening.
    auto named = bus.listen<Named>(&context, [&](const Named &e) { order << e.name; });
    auto other = bus.listen<AlsoNamed>(&context, [&](const AlsoNamed &) { order << "wrong"; });
    scheduleMicrotask([&] { order << QStringLiteral("task before"); });
    bus.fire(Named{"first"});
    scheduleMicrotask([&] { order << QStringLiteral("task between"); });
    bus.fire(Named{"second"});
    // Nothing may run inside fire itself, neither the handlers nor the tasks queued before them.
    EXPECT_TRUE(order.isEmpty());
    drainMicrotasks();
    EXPECT_EQ(order, (QStringList{"task before", "first", "task between", "second"}));
}

TEST(ZTEventBus, ReachesOnlyListenersPresentWhenFiredAndStillThere)
{
    ZTEventBus bus;
    QStringList seen;
    auto context = std::make_unique<QObject>();
    QObject keeper;
    auto early = bus.listen<SignedIn>(context.get(), [&](const SignedIn &) { seen << "gone"; });
    auto cancelled = bus.listen<SignedIn>(&keeper, [&](const SignedIn &) { seen << "cancelled"; });
    bus.fire(SignedIn{});
    // Subscribed after the event was fired but before it is delivered, so it must not hear it.
    auto late = bus.listen<SignedIn>(&keeper, [&](const SignedIn &) { seen << "late"; });
    // Destroying the context removes the first listener while its event is still queued; the next
    // line cancels the second by hand.
    context.reset();
    cancelled.cancel();
    drainMicrotasks();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(early.isActive());
    // Only the late listener is left.
    EXPECT_EQ(bus.listenerCount(), 1);
    {
        // The subscription goes out of scope at the end of the block and takes its listener with
        // it, so the count falls from 2 back to 1.
        auto scoped = bus.listen<SignedIn>(&keeper, [](const SignedIn &) {});
        EXPECT_EQ(bus.listenerCount(), 2);
    }
    EXPECT_EQ(bus.listenerCount(), 1);
}

// What a handler does to the bus during a delivery: a listener it adds hears only later
// events, one it cancels is not called, and a bus it destroys calls nobody after it.
TEST(ZTEventBus, AHandlerMayChangeTheListenersOrEndTheBusDuringADelivery)
{
    QObject keeper;
    QStringList seen;
    auto bus = std::make_unique<ZTEventBus>();
    // Declared ahead of the listeners because the first handler captures both by reference and
    // changes them during a delivery.
    ZTEventBusSubscription added;
    ZTEventBusSubscription third;
    auto first = bus->listen<Named>(&keeper, [&](const Named &e) {
        seen << "first:" + e.name;
        if (e.name == QStringLiteral("1")) {
            added = bus->listen<Named>(&keeper, [&](const Named &n) { seen << "added:" + n.name; });
            // The third listener is cancelled during event 1 before its turn has come, so it never
            // appears in the expected list.
            third.cancel();
        }
        // Destroys the bus from inside its own delivery; the loop has to notice this before it
        // looks for another listener.
        if (e.name == QStringLiteral("3"))
            bus.reset();
    });
    auto second = bus->listen<Named>(&keeper, [&](const Named &e) { seen << "second:" + e.name; });
    third = bus->listen<Named>(&keeper, [&](const Named &e) { seen << "third:" + e.name; });
    bus->fire(Named{"1"});
    bus->fire(Named{"2"}); // fired before the listener was added
    drainMicrotasks();
    // The first event fired once the added listener exists, and so the first one it hears.
    bus->fire(Named{"after"});
    drainMicrotasks();
    EXPECT_EQ(seen, (QStringList{"first:1", "second:1", "first:2", "second:2", "first:after",
                                 "second:after", "added:after"}));

    seen.clear();
    bus->fire(Named{"3"});
    drainMicrotasks();
    // The second and the added listener were still subscribed, but the bus ended before their
    // turn.
    EXPECT_EQ(seen, (QStringList{"first:3"}));
}

TEST(ZTEventBus, ClosedBusDeliversNothingFiredBeforeOrAfter)
{
    ZTEventBus bus;
    QObject keeper;
    QStringList seen;
    auto before = bus.listen<SignedIn>(&keeper, [&](const SignedIn &) { seen << "before"; });
    // Still queued when the bus closes, so closing has to stop this delivery as well as later
    // ones.
    bus.fire(SignedIn{});
    bus.close();
    // Listening on a closed bus is allowed and gives a subscription that is inactive from the
    // start.
    auto after = bus.listen<SignedIn>(&keeper, [&](const SignedIn &) { seen << "after"; });
    bus.fire(SignedIn{});
    drainMicrotasks();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(bus.isClosed());
    EXPECT_FALSE(before.isActive());
    EXPECT_FALSE(after.isActive());
    EXPECT_EQ(bus.listenerCount(), 0);
}

TEST(EventBusExtension, DuplicatePairWarnsAndKeepsOneSubscription)
{
    zt::testing::CapturedLog log;
    ZTEventBus bus;
    QStringList seen;
    Screen screen(&seen, QStringLiteral("s"));
    screen.setObjectName(QStringLiteral("files"));
    // The registry is shared by the whole process, so the test compares with the count it found
    // and not with zero.
    const int before = EventBusExtension::subscriptionCount();
    EventBusExtension::registerHandler(bus, &screen, &Screen::EB_Named);
    EventBusExtension::registerHandler(bus, &screen, &Screen::EB_Named);
    EXPECT_EQ(EventBusExtension::subscriptionCount(), before + 1);
    bus.fire(Named{"x"});
    drainMicrotasks();
    // One entry for one event: the second registration cancelled the first instead of adding to
    // it.
    EXPECT_EQ(seen, (QStringList{"s:x"}));
    const QStringList warnings = log.messages(QStringLiteral("EventBusExtension"), Level::WARNING);
    ASSERT_EQ(warnings.size(), 1);
    // The object name set above appears in parentheses, and the handler is described by its type,
    // which begins with the return type.
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("QObject(files) already listens to void (")))
        << warnings[0].toStdString();
    EventBusExtension::unregisterHandler(&screen, &Screen::EB_Named);
}

TEST(EventBusExtension, PairsAreKeyedBySubscriberAndMethodOnly)
{
    ZTEventBus bus;
    ZTEventBus secondBus;
    QStringList seen;
    Screen a(&seen, QStringLiteral("a"));
    Screen b(&seen, QStringLiteral("b"));
    EventBusExtension::registerHandler(bus, &a, &Screen::EB_Named);
    EventBusExtension::registerHandler(bus, &a, &Screen::EB_OtherNamed);
    EventBusExtension::registerHandler(bus, &b, &Screen::EB_Named);
    bus.fire(Named{"1"});
    drainMicrotasks();
    // Three different pairs: one subscriber with two methods, and one method with two subscribers.
    // None replaces another.
    EXPECT_EQ(seen, (QStringList{"a:1", "a/other:1", "b:1"}));

    seen.clear();
    EventBusExtension::unregisterHandler(&a, &Screen::EB_Named);
    EventBusExtension::registerHandler(secondBus, &b, &Screen::EB_Named); // replaces b on bus
    bus.fire(Named{"2"});
    secondBus.fire(Named{"3"});
    drainMicrotasks();
    // Event 2 misses b, whose subscription moved to the second bus, and misses a's first method,
    // which was unregistered. Event 3 reaches b alone.
    EXPECT_EQ(seen, (QStringList{"a/other:2", "b:3"}));
    EventBusExtension::unregisterHandler(&a, &Screen::EB_OtherNamed);
    EventBusExtension::unregisterHandler(&b, &Screen::EB_Named);
}

TEST(EventBusExtension, UnregisterTwiceAndDestroyedSubscribers)
{
    zt::testing::CapturedLog log;
    ZTEventBus bus;
    QStringList seen;
    const int before = EventBusExtension::subscriptionCount();
    auto screen = std::make_unique<Screen>(&seen, QStringLiteral("s"));
    EventBusExtension::registerHandler(bus, screen.get(), &Screen::EB_Named);
    EventBusExtension::unregisterHandler(screen.get(), &Screen::EB_Named);
    // A second call finds no entry and must only log that, leaving the registry as it is.
    EventBusExtension::unregisterHandler(screen.get(), &Screen::EB_Named);
    const QStringList finest = log.messages(QStringLiteral("EventBusExtension"), Level::FINEST);
    ASSERT_GE(finest.size(), 5);
    // The records run in this order: 0 the registration, 1 the cancelling, 2 a count, 3 the
    // missing handler, 4 a count.
    EXPECT_TRUE(finest[1].startsWith(QStringLiteral("## Cancelling listener for (QObject@0x")));
    EXPECT_TRUE(finest[3].startsWith(QStringLiteral("## No handler stored for (QObject@0x")));
    EXPECT_EQ(finest[4], QStringLiteral("## listener count: %1").arg(before));

    EventBusExtension::registerHandler(bus, screen.get(), &Screen::EB_Named);
    bus.fire(Named{"after"});
    // The subscriber dies while its event is queued. Its destruction must clear both the registry
    // entry and the bus's listener, without a call to unregisterHandler.
    screen.reset();
    drainMicrotasks();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(EventBusExtension::subscriptionCount(), before);
    EXPECT_EQ(bus.listenerCount(), 0);
}
