/*
 * Checks how scopes hand values to the widgets below them and how consumers and selectors react to
 * changes. Most observer tests share one path: a scope on a host widget provides a CountModel, an
 * observer is built under that host, set() notifies, and settle() runs the deferred reactions. The
 * values must be provided before the observer is built, because its first refresh already receives
 * them.
 */
#include "pkg_state_management/zt_consumer.h"
#include "pkg_state_management/zt_provider.h"

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zt;

namespace {

class CountModel : public ZTChangeNotifier
{
public:
    int value = 0;
    int disposals = 0;
    // Notifies even when v equals the current value. The selector test depends on this: it sets 1
    // twice to show that the selector, not the model, filters repeats.
    void set(int v)
    {
        value = v;
        notifyListeners();
    }
    void dispose() override
    {
        ++disposals;
        ZTChangeNotifier::dispose();
    }
};
// Adds nothing to its base, so a lookup that tells the two apart can do so only by type.
class DerivedModel final : public CountModel
{};
struct Plain
{
    int value = 7;
};
struct Settings
{
    QString name;
};

// Microtasks go first so that events they post are handled within the same call; in the other
// order a rebuild posted by a microtask would wait for the next settle().
void settle()
{
    drainMicrotasks();
    QCoreApplication::processEvents();
}

} // namespace

TEST(ZTProvider, NearestScopeOfTheExactTypeAnswers)
{
    QWidget root;
    ZTProvider outer(&root);
    outer.provide<Settings>([](const ZTProvider &) { return std::make_shared<Settings>("outer"); });
    outer.provide<DerivedModel>(
        [](const ZTProvider &) { return std::make_shared<DerivedModel>(); });
    QWidget middle(&root);
    QWidget inner(&middle);
    auto *innerScope = new ZTProvider(&inner);
    innerScope->provide<Settings>(
        [](const ZTProvider &) { return std::make_shared<Settings>("inner"); });
    QWidget leaf(&inner);

    EXPECT_EQ(read<Settings>(&leaf).name, "inner");
    EXPECT_EQ(read<Settings>(&middle).name, "outer");
    // The scope on inner holds only Settings, so finding DerivedModel from leaf proves that the
    // search goes on past a scope lacking the type.
    EXPECT_NE(maybeOf<DerivedModel>(&leaf), nullptr);
    EXPECT_EQ(maybeOf<CountModel>(&leaf), nullptr); // a derived type never answers for its base
    // A try block instead of EXPECT_THROW, because the message is compared too. It contains the
    // qualified type name, so moving or renaming CountModel changes the expected text.
    try {
        read<CountModel>(&leaf);
        FAIL();
    } catch (const ZTProviderNotFound &e) {
        EXPECT_STREQ(e.what(), "Provider not found: (anonymous namespace)::CountModel");
    }
}

TEST(ZTProvider, CreateSeesEarlierValuesOnlyAndRunsOnce)
{
    ZTProvider scope;
    int creates = 0;
    int createdCalls = 0;
    scope.provide<Settings>(
        [&](const ZTProvider &) {
            ++creates;
            return std::make_shared<Settings>("a");
        },
        {.onCreated = [&](Settings &) { ++createdCalls; }});
    QString seenFromSecond;
    // Starts as true so that the later EXPECT_FALSE also fails if the second create callback never
    // runs.
    bool laterVisibleToFirst = true;
    scope.provide<Plain>([&](const ZTProvider &s) {
        seenFromSecond = s.read<Settings>().name;
        laterVisibleToFirst = s.maybeOf<Plain>() != nullptr;
        return std::make_shared<Plain>();
    });
    EXPECT_EQ(seenFromSecond, "a");
    EXPECT_FALSE(laterVisibleToFirst);
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(createdCalls, 1);
}

TEST(ZTProvider, ATopLevelWindowReadsItsUpstreamScopeAndNothingElse)
{
    auto rootScope = std::make_unique<ZTProvider>();
    rootScope->provide<Plain>([](const ZTProvider &) { return std::make_shared<Plain>(); });
    QWidget window;
    auto *local = new ZTProvider(&window, rootScope.get());
    local->provide<CountModel>([](const ZTProvider &) { return std::make_shared<CountModel>(); });
    auto *child = new QWidget(&window);
    auto *grandChild = new QWidget(child);
    new ZTProvider(child); // a scope of its own on the path, linking nothing
    // The lookup passes the empty scope on child, then local, which has no Plain, and reaches
    // rootScope through local's upstream link; the 7 is Plain's default.
    EXPECT_EQ(read<Plain>(grandChild).value, 7);
    EXPECT_NE(maybeOf<CountModel>(grandChild), nullptr);

    // No global fall-back: a widget outside the tree finds nothing.
    QWidget detached;
    EXPECT_EQ(ZTProvider::scopeOf(&detached), nullptr);
    EXPECT_EQ(maybeOf<Plain>(&detached), nullptr);
    EXPECT_THROW(read<Plain>(&detached), ZTProviderNotFound);

    // An upstream that goes is dropped, not read after its end.
    rootScope.reset();
    EXPECT_EQ(local->upstream(), nullptr);
    EXPECT_EQ(maybeOf<Plain>(grandChild), nullptr);
}

TEST(ZTProvider, DisposesOwnedNotifiersOnlyWhenItGoes)
{
    CountModel external;
    // The test keeps its own reference, so the model outlives the scope and its disposal count can
    // still be read afterwards.
    std::shared_ptr<CountModel> owned = std::make_shared<CountModel>();
    {
        ZTProvider scope;
        scope.provide<CountModel>([&](const ZTProvider &) { return owned; });
        scope.provideExternal<DerivedModel>(nullptr);
        scope.provideExternal(&external);
        EXPECT_EQ(scope.maybeOf<DerivedModel>(), nullptr); // a null value counts as missing
    }
    EXPECT_EQ(owned->disposals, 1);
    EXPECT_EQ(external.disposals, 0);
    EXPECT_FALSE(external.isDisposed());
}

TEST(ZTConsumer, UpdatesPerNotificationAndRefreshesOncePerEvent)
{
    QWidget host;
    ZTProvider scope(&host);
    auto &model = *scope.provide<CountModel>(
        [](const ZTProvider &) { return std::make_shared<CountModel>(); });
    scope.provide<Plain>([](const ZTProvider &) { return std::make_shared<Plain>(); });
    QWidget screen(&host);
    int refreshes = 0;
    QList<int> updates;
    new ZTConsumer2<CountModel, Plain>(
        &screen, [&](CountModel &, Plain &) { ++refreshes; },
        {.onUpdate = [&](CountModel &m, Plain &) { updates << m.value; }});
    EXPECT_EQ(refreshes, 1);
    model.set(1);
    model.set(2);
    model.set(3);
    EXPECT_TRUE(updates.isEmpty()); // never inside the notification
    settle();
    // Each of the three notifications gets its own update, but the updates run after set(3) and
    // read the model then, hence 3, 3, 3 and not 1, 2, 3. The refreshes merge: one at construction
    // plus one for all three changes gives 2.
    EXPECT_EQ(updates, (QList<int>{3, 3, 3}));
    EXPECT_EQ(refreshes, 2);
}

TEST(ZTConsumer, NeverReactsWhenNotListeningOrGone)
{
    QWidget host;
    ZTProvider scope(&host);
    auto &model = *scope.provide<CountModel>(
        [](const ZTProvider &) { return std::make_shared<CountModel>(); });
    int deafUpdates = 0;
    int goneUpdates = 0;
    new ZTConsumer<CountModel>(&host, [](CountModel &) {},
                               {.listen = false, .onUpdate = [&](CountModel &) { ++deafUpdates; }});
    auto *gone = new ZTConsumer<CountModel>(&host, [](CountModel &) {},
                                            {.onUpdate = [&](CountModel &) { ++goneUpdates; }});
    model.set(1);
    delete gone; // its step is still queued
    settle();
    EXPECT_EQ(deafUpdates, 0);
    EXPECT_EQ(goneUpdates, 0);
}

TEST(ZTSelector, RefreshesOnlyWhenTheSelectionChanges)
{
    struct Row
    {
        const char *name;
        std::function<bool(const int &, const int &)> shouldRebuild;
        QList<int> values;
        QList<int> expectedNext;
    };
    const QList<Row> rows = {
        {"by inequality", {}, {1, 1, 2}, {1, 2}},
        {"shouldRebuild always", [](const int &, const int &) { return true; }, {1, 1}, {1, 1}},
    };
    for (const auto &row : rows) {
        QWidget host;
        ZTProvider scope(&host);
        auto &model = *scope.provide<CountModel>(
            [](const ZTProvider &) { return std::make_shared<CountModel>(); });
        QList<int> next;
        new ZTSelector<CountModel, int>(
            &host, [](CountModel &m) { return m.value % 10; }, [](CountModel &, const int &) {},
            {.shouldRebuild = row.shouldRebuild,
             .onChange = [&](const int &, const int &n) { next << n; }});
        // Settling after each value lets each notification be compared on its own; set in one go,
        // they would all see the last value. By inequality, starting from a selection of 0, the
        // values 1, 1, 2 report 1, nothing, then 2. With the predicate that returns true, the
        // repeated 1 is reported as well.
        for (int v : row.values) {
            model.set(v);
            settle();
        }
        EXPECT_EQ(next, row.expectedNext) << row.name;
    }
}

TEST(ZTSelector, RefusesShouldRebuildWithoutAnyNotifier)
{
    QWidget host;
    ZTProvider scope(&host);
    scope.provide<Plain>([](const ZTProvider &) { return std::make_shared<Plain>(); });
    scope.provide<CountModel>([](const ZTProvider &) { return std::make_shared<CountModel>(); });
    auto always = [](const int &, const int &) { return true; };
    // Plain cannot notify, so shouldRebuild would never be asked, and construction throws. The
    // extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((ZTSelector<Plain, int>(
                     &host, [](Plain &p) { return p.value; }, [](Plain &, const int &) {},
                     {.shouldRebuild = always})),
                 ObjectNotChangeNotifierException);
    EXPECT_NO_THROW((ZTSelector2<Plain, CountModel, int>(
        &host, [](Plain &p, CountModel &) { return p.value; },
        [](Plain &, CountModel &, const int &) {}, {.shouldRebuild = always})));
}

// The changes come without the event loop running in between (only the deferred tasks run),
// over more than the quiet period; only lower bounds on the update's time are checked, so a
// slow machine cannot fail it.
TEST(ZTConsumer, DebouncedUpdateCarriesTheLastCountAfterTheQuietPeriod)
{
    constexpr int kQuietMs = 150;
    QWidget host;
    ZTProvider scope(&host);
    auto &model = *scope.provide<CountModel>(
        [](const ZTProvider &) { return std::make_shared<CountModel>(); });
    QList<int> updates;
    QElapsedTimer clock;
    clock.start();
    qint64 updatedAt = -1;
    new ZTConsumer<CountModel>(&host, [](CountModel &) {},
                               {.debounceMs = kQuietMs, .onUpdate = [&](CountModel &m) {
                                    updates << m.value;
                                    updatedAt = clock.elapsed();
                                }});
    qint64 lastChange = 0;
    for (int v = 1; v <= 4; ++v) {
        if (v > 1) {
            // Waits by spinning, since QTest::qWait would run the event loop and could let the
            // quiet period end. Each wait takes 75 ms, so the fourth change comes at least 225 ms
            // after the first, well over the 150 ms asserted below.
            const qint64 until = clock.elapsed() + kQuietMs / 2;
            while (clock.elapsed() < until) {
            }
        }
        model.set(v);
        lastChange = clock.elapsed();
        drainMicrotasks();
    }
    ASSERT_GT(lastChange, kQuietMs);
    EXPECT_TRUE(updates.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !updates.isEmpty(); }, 10'000));
    // Leaves room for a timer that fires a little early: 150 * 9 / 10 asks for 135 ms since the
    // last change.
    EXPECT_GE(updatedAt - lastChange, kQuietMs * 9 / 10);
    QTest::qWait(2 * kQuietMs);
    EXPECT_EQ(updates, QList<int>{4});
}

// A refresh that throws in its posted rebuild is logged; the event loop and later rebuilds
// go on.
TEST(ZTConsumer, AFailingRebuildIsLoggedAndTheNextOneRuns)
{
    QWidget host;
    ZTProvider scope(&host);
    auto &model = *scope.provide<CountModel>(
        [](const ZTProvider &) { return std::make_shared<CountModel>(); });
    QStringList severe;
    const int handle = Logger::addListener([&severe](const LogRecord &record) {
        if (record.loggerName == u"ZTConsumer" && record.level == Level::SEVERE)
            severe << record.message;
    });
    QList<int> shown;
    new ZTConsumer<CountModel>(&host, [&shown](CountModel &m) {
        if (m.value == 1)
            throw std::runtime_error("bad row");
        shown << m.value;
    });
    // Settling between the changes makes a rebuild run while the value is 1; set back to back, the
    // merged rebuild would see only 2 and nothing would throw.
    model.set(1);
    settle();
    model.set(2);
    settle();
    // The listener holds a reference to the local list severe, so it is removed before that list
    // goes out of scope.
    Logger::removeListener(handle);
    EXPECT_EQ(shown, (QList<int>{0, 2}));
    EXPECT_EQ(severe, QStringList{QStringLiteral("Rebuild failed: bad row")});
}
