#include "pkg_state_management/zt_change_notifier.h"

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

TEST(ZTChangeNotifier, DebouncedBurstEndsInOneNotificationAfterTheLastCall)
{
    ZTChangeNotifier first;
    ZTChangeNotifier second;
    Counted a(&first);
    Counted b(&second);
    for (int i = 0; i < 5; ++i) {
        first.notifyListenersDebounced(150);
        second.notifyListenersDebounced(150);
        QTest::qWait(5);
    }
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.count == 1 && b.count == 1; }, 2000));
    QTest::qWait(200);
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
}

TEST(ZTChangeNotifier, LatestDelayWins)
{
    ZTChangeNotifier notifier;
    Counted counted(&notifier);
    notifier.notifyListenersDebounced(10);
    notifier.notifyListenersDebounced(400);
    QTest::qWait(100);
    EXPECT_EQ(counted.count, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counted.count == 1; }, 2000));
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
