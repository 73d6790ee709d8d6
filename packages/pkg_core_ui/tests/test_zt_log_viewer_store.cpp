/*
 * Exercises the log store through its actions: lines go in with add, go out with clear, and are
 * read back with fetchAll. Actions are delivered as microtasks, so each test must drain them
 * before it looks at the store. Change notices are throttled on a timer as well, and that test has
 * to wait in real time.
 */
#include "pkg_core_ui/zt_log_viewer_store.h"

#include "pkg_core/zt_microtask.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace zt;

namespace {

QStringList messages(const QList<ZTLogInfo> &lines)
{
    QStringList out;
    for (const auto &line : lines)
        out << line.message();
    return out;
}

} // namespace

TEST(ZTLogViewerStore, StoreBindingRunsBeforeLaterListeners)
{
    ZTLogViewerStore store;
    QStringList seenByViewer;
    // This listener is added after the store's constructor has run, so the store's own one comes
    // first and the new line is already there when fetchAll is called.
    store.actions().add.listen(
        [&](const ZTLogInfo &) { seenByViewer = messages(store.fetchAll()); });
    store.actions().add.call(ZTLogInfo(QStringLiteral("one")));
    // Calling an action only queues it; the store is unchanged until the microtasks run.
    EXPECT_TRUE(store.isEmpty());
    drainMicrotasks();
    EXPECT_EQ(seenByViewer, QStringList{"one"});
    store.actions().clear.call(nullptr);
    drainMicrotasks();
    EXPECT_TRUE(store.isEmpty());
}

TEST(ZTLogViewerStore, FetchAllLimits)
{
    ZTLogViewerStore store;
    for (int i = 1; i <= 5; ++i)
        store.actions().add.call(ZTLogInfo(QString::number(i)));
    drainMicrotasks();
    struct Row
    {
        double limit;
        QStringList expected;
    };
    // The limit is a double that is cut down to a whole number, so 2.9 gives the last two lines. A
    // limit above the length, or one that is not a number, gives them all.
    const QList<Row> rows = {{0, {}},
                             {2, {"4", "5"}},
                             {2.9, {"4", "5"}},
                             {9, {"1", "2", "3", "4", "5"}},
                             {std::nan(""), {"1", "2", "3", "4", "5"}}};
    for (const auto &row : rows)
        EXPECT_EQ(messages(store.fetchAll(row.limit)), row.expected) << row.limit;
    // Two calls without a limit must return the same address, which proves that no copy is made.
    EXPECT_EQ(&store.fetchAll(), &store.fetchAll()); // the store's own list
    EXPECT_THROW(store.fetchAll(-1), std::out_of_range);
}

// With a capacity the newest lines stay, the oldest going first; without one nothing goes.
TEST(ZTLogViewerStore, CapacityKeepsTheNewestLines)
{
    struct Row
    {
        std::optional<qsizetype> capacity;
        QStringList expected;
    };
    // Zero is a real capacity that keeps nothing, unlike no value, which sets no bound.
    const QList<Row> rows = {{std::nullopt, {"1", "2", "3", "4", "5"}},
                             {3, {"3", "4", "5"}},
                             {5, {"1", "2", "3", "4", "5"}},
                             {1, {"5"}},
                             {0, {}}};
    for (const Row &row : rows) {
        ZTLogViewerStore store(row.capacity);
        for (int i = 1; i <= 5; ++i)
            store.actions().add.call(ZTLogInfo(QString::number(i)));
        drainMicrotasks();
        EXPECT_EQ(messages(store.fetchAll()), row.expected) << row.capacity.value_or(-1);
        // The limit counts within what the capacity left: with 3 kept, mid(1) expects "4", "5";
        // with 1 kept, max(0, -1) is 0 and "5" alone is expected.
        EXPECT_EQ(messages(store.fetchAll(2)),
                  row.expected.mid(std::max<qsizetype>(0, row.expected.size() - 2)));
    }
}

TEST(ZTLogInfo, DefaultsAndTextForm)
{
    const ZTLogInfo a(QStringLiteral("m"));
    const ZTLogInfo b(QStringLiteral("m"));
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.id().size(), 36);
    EXPECT_EQ(a.severity(), ErrorSeverity::ok);
    EXPECT_FALSE(a.bold());
    const ZTLogInfo fixed(
        QStringLiteral("M"),
        {.severity = ErrorSeverity::error, .id = QStringLiteral("x"), .time = QStringLiteral("T")});
    EXPECT_EQ(fixed.toString(), "T  M");
    EXPECT_EQ(fixed.id(), "x");
}

TEST(ZTLogViewerStore, ChangesAreThrottled)
{
    ZTLogViewerStore store;
    int changes = 0;
    auto sub = store.changes().listen([&](ZTStore *const &) { ++changes; });
    // Three adds fall into one throttle window: the first gives a notice at once and the other two
    // share a single one at its end.
    for (int i = 0; i < 3; ++i)
        store.actions().add.call(ZTLogInfo(QString::number(i)));
    drainMicrotasks();
    EXPECT_EQ(changes, 1); // the first of the window at once
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 2; }, 2000)); // the last at its end
    // Waits on past the second notice to show that no third one trails behind.
    QTest::qWait(250);
    EXPECT_EQ(changes, 2);
}
