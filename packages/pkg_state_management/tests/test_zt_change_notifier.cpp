#include "pkg_state_management/zt_change_notifier.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct Counted
{
    explicit Counted(QObject *source)
    {
        QObject::connect(static_cast<ZTChangeNotifier *>(source), &ZTChangeNotifier::changed,
                         &context, [this] { ++count; });
    }
    QObject context;
    int count = 0;
};

class GuardedNotifier final : public ZTChangeNotifier
{
public:
    bool muted = false;
    void notifyListeners() override
    {
        if (!muted)
            ZTChangeNotifier::notifyListeners();
    }
};

} // namespace

TEST(ZTChangeNotifier, NotifiesListenersOnlyWhileLive)
{
    ZTChangeNotifier notifier;
    notifier.notifyListeners(); // nobody listens: no effect, no error
    Counted counted(&notifier);
    EXPECT_TRUE(notifier.hasListeners());
    notifier.notifyListeners();
    EXPECT_EQ(counted.count, 1);
    notifier.dispose();
    EXPECT_TRUE(notifier.isDisposed());
    EXPECT_FALSE(notifier.hasListeners());
    notifier.notifyListeners();
    notifier.notifyListenersDebounced(1);
    QTest::qWait(20);
    EXPECT_EQ(counted.count, 1);
}

// Waits on the wall clock without running the event loop, so no timer can fire meanwhile.
void spin(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
    }
}

// When a notifier's changed() first came, on the test's clock.
qint64 firstNotification(ZTChangeNotifier &notifier, const QElapsedTimer &clock, qint64 *at)
{
    QObject::connect(&notifier, &ZTChangeNotifier::changed, &notifier, [&clock, at] {
        if (*at < 0)
            *at = clock.elapsed();
    });
    return *at;
}

// The calls come without the event loop running in between, over more than the delay: a
// timer that were not restarted by each call would fire at once afterwards. Bounds hold
// however slow the machine: only lower bounds on when the notification comes.
TEST(ZTChangeNotifier, DebouncedBurstEndsInOneNotificationAfterTheLastCall)
{
    constexpr int kDelay = 100;
    ZTChangeNotifier first;
    ZTChangeNotifier second;
    Counted a(&first);
    Counted b(&second);
    QElapsedTimer clock;
    clock.start();
    qint64 firstAt = -1;
    qint64 secondAt = -1;
    firstNotification(first, clock, &firstAt);
    firstNotification(second, clock, &secondAt);
    qint64 lastCall = 0;
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            spin(kDelay / 3);
        first.notifyListenersDebounced(kDelay);
        second.notifyListenersDebounced(kDelay);
        lastCall = clock.elapsed();
    }
    ASSERT_GT(lastCall, kDelay);
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.count == 1 && b.count == 1; }, 10'000));
    // Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(firstAt - lastCall, kDelay * 9 / 10);
    EXPECT_GE(secondAt - lastCall, kDelay * 9 / 10);
    QTest::qWait(2 * kDelay);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
}

TEST(ZTChangeNotifier, LatestDelayWins)
{
    constexpr int kDelay = 300;
    ZTChangeNotifier notifier;
    Counted counted(&notifier);
    QElapsedTimer clock;
    clock.start();
    qint64 at = -1;
    firstNotification(notifier, clock, &at);
    notifier.notifyListenersDebounced(10);
    notifier.notifyListenersDebounced(kDelay);
    const qint64 lastCall = clock.elapsed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counted.count == 1; }, 10'000));
    EXPECT_GE(at - lastCall, kDelay * 9 / 10);
}

TEST(ZTChangeNotifier, DisposeCancelsThePendingNotification)
{
    ZTChangeNotifier notifier;
    Counted counted(&notifier);
    notifier.notifyListenersDebounced(5);
    notifier.dispose();
    QTest::qWait(40);
    EXPECT_EQ(counted.count, 0);
}

TEST(ZTChangeNotifier, DebouncedFormGoesThroughTheOverride)
{
    GuardedNotifier notifier;
    Counted counted(&notifier);
    notifier.muted = true;
    notifier.notifyListenersDebounced(5);
    QTest::qWait(40);
    EXPECT_EQ(counted.count, 0);
}

TEST(ZTValuesNotifier, EachSourceNotificationFlipsTheValueBeforeListenersRun)
{
    ZTChangeNotifier a;
    ZTChangeNotifier b;
    ZTValuesNotifier values({&a, &b});
    QList<bool> seen;
    QObject::connect(&values, &ZTValuesNotifier::changed, &values, [&] { seen << values.value(); });
    a.notifyListeners();
    b.notifyListeners();
    EXPECT_EQ(seen, (QList<bool>{true, false}));
    EXPECT_FALSE(values.value());
}
