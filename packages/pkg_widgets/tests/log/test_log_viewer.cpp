#include "pkg_widgets/log/zt_log_viewer.h"

#include "pkg_core/zt_microtask.h"
#include "zt_until.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace zt;

namespace {

void addLines(ZTLogViewerStore &store, int from, int to, ZTLogInfoOptions options = {})
{
    for (int i = from; i <= to; ++i)
        store.actions().add.call(ZTLogInfo(QStringLiteral("line ") + QString::number(i), options));
    drainMicrotasks();
}

QStringList shown(const ZTLogViewer &viewer)
{
    QStringList out;
    for (const ZTLogInfo &line : viewer.shownLines())
        out << line.message();
    return out;
}

} // namespace

TEST(ZTLogViewer, ShowsTheNewestLinesUpToTheLimitAndEmptiesOnClear)
{
    ZTLogViewerStore store;
    addLines(store, 1, 120);
    ZTLogViewer viewer(store, {.limit = 100});
    viewer.resize(600, 400);
    EXPECT_EQ(viewer.list()->model()->rowCount(), 100);
    addLines(store, 121, 250);
    const QStringList lines = shown(viewer);
    ASSERT_EQ(lines.size(), 100);
    EXPECT_EQ(lines.first(), "line 151");
    EXPECT_EQ(lines.last(), "line 250");
    EXPECT_EQ(viewer.list()->model()->rowCount(), 100);
    // The model says the same as the list it keeps.
    EXPECT_EQ(viewer.list()->model()->index(99, 0).data().toString(),
              viewer.shownLines().last().toString());

    store.actions().clear.call(nullptr);
    drainMicrotasks();
    EXPECT_EQ(viewer.list()->model()->rowCount(), 0);
    addLines(store, 1, 2);
    EXPECT_EQ(shown(viewer), (QStringList{"line 1", "line 2"}));
}

TEST(ZTLogViewer, ABurstScrollsOnceAfterItsQuietTimeAndNoLimitNever)
{
    using std::chrono::milliseconds;
    ZTLogViewerStore store;
    constexpr milliseconds kQuiet(600);
    ZTLogViewer viewer(store, {.limit = 100, .scrollDebounce = kQuiet});
    viewer.resize(400, 200);
    viewer.show();
    // On the same store a viewer without a limit and with timers that end at the next turn of
    // the event loop: had it scrolled, it would have done so long before the limited one.
    ZTLogViewer unlimited(store,
                          {.scrollDebounce = milliseconds(0), .scrollDelay = milliseconds(0)});
    unlimited.resize(400, 200);
    unlimited.show();
    QSignalSpy scrolled(&viewer, &ZTLogViewer::scrolledToBottom);
    QSignalSpy never(&unlimited, &ZTLogViewer::scrolledToBottom);

    // Each line is delivered before the next; the quiet time starts again at each one. The
    // clock only tells whether the machine stalled for a quiet time between two lines, where a
    // scroll within the burst would be right.
    QElapsedTimer clock;
    qint64 longestGap = 0;
    for (int i = 0; i < 20; ++i) {
        clock.start();
        addLines(store, i, i);
        QCoreApplication::processEvents();
        longestGap = std::max(longestGap, clock.elapsed());
    }
    if (longestGap < kQuiet.count() / 2)
        EXPECT_EQ(scrolled.size(), 0) << "scrolled within the burst";
    ASSERT_TRUE(waitUntil([&] { return !scrolled.isEmpty(); }));
    EXPECT_EQ(scrolled.size(), 1);
    EXPECT_EQ(viewer.list()->verticalScrollBar()->value(),
              viewer.list()->verticalScrollBar()->maximum());
    EXPECT_GT(viewer.list()->verticalScrollBar()->maximum(), 0);

    // One more line scrolls once more: the burst left no other scroll due, which, started
    // earlier, would have come first.
    addLines(store, 20, 20);
    ASSERT_TRUE(waitUntil([&] { return scrolled.size() >= 2; }));
    EXPECT_EQ(scrolled.size(), 2);
    EXPECT_EQ(never.size(), 0);
    EXPECT_EQ(unlimited.list()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(unlimited.list()->model()->rowCount(), 21);
}

TEST(ZTLogViewer, ColoursFontAndColumns)
{
    struct Row
    {
        ErrorSeverity severity;
        QRgb color;
    };
    for (const Row &row :
         {Row{ErrorSeverity::error, 0xFFDC3545}, Row{ErrorSeverity::warning, 0xFFFFC107},
          Row{ErrorSeverity::info, 0xFF2196F3}, Row{ErrorSeverity::ok, 0xFF198754}})
        EXPECT_EQ(ZTLogViewer::colorOf(row.severity).rgba(), row.color);
    EXPECT_EQ(ZTLogViewer::lineFont(true).weight(), QFont::Bold);
    EXPECT_EQ(ZTLogViewer::lineFont(false).weight(), QFont::Normal);
    EXPECT_EQ(ZTLogViewer::lineFont(false).pixelSize(), 11);

    const ZTLogLineColumns timed = ZTLogViewer::columns(800, true);
    EXPECT_EQ(timed.timeWidth, 170);
    EXPECT_EQ(timed.messageLeft, 170);
    EXPECT_EQ(timed.messageWidth, 570);
    const ZTLogLineColumns plain = ZTLogViewer::columns(800, false);
    EXPECT_EQ(plain.timeWidth, 0);
    EXPECT_EQ(plain.messageWidth, 800);

    // A long message wraps within its column: its line is several lines high.
    ZTLogViewerStore store;
    store.actions().add.call(ZTLogInfo(QStringLiteral("short")));
    store.actions().add.call(
        ZTLogInfo(QString(400, u'w'), {.severity = ErrorSeverity::error, .bold = true}));
    drainMicrotasks();
    ZTLogViewer viewer(store, {.showTime = true});
    viewer.resize(600, 400);
    viewer.show();
    QCoreApplication::processEvents();
    const QRect one = viewer.list()->visualRect(viewer.list()->model()->index(0, 0));
    const QRect two = viewer.list()->visualRect(viewer.list()->model()->index(1, 0));
    EXPECT_GT(two.height(), 4 * one.height());
    EXPECT_EQ(viewer.params().padding, QMargins(20, 20, 0, 20));
}

// Every shown row is as high as its message needs at the row's own width, also after the width
// changes: by a scroll bar coming in, or by a resize.
TEST(ZTLogViewer, RowsFitTheirWrappedMessageWhenTheWidthChanges)
{
    ZTLogViewerStore store;
    // Words of one to nine letters: some line ends within a scroll bar's width of the edge.
    for (int n = 1; n <= 60; ++n) {
        QStringList words;
        for (int w = 0; w < n; ++w)
            words << QString(1 + (n * 7 + w * 3) % 9, QChar(u'a' + w % 26));
        store.actions().add.call(ZTLogInfo(words.join(u' ')));
    }
    drainMicrotasks();
    ZTLogViewer viewer(store, {.showTime = true});
    viewer.resize(700, 300);
    viewer.show();
    QListView *list = viewer.list();

    const auto needed = [&](int row, int width) {
        QTextLayout layout(viewer.shownLines().at(row).message(), ZTLogViewer::lineFont(false));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const int lineWidth = ZTLogViewer::columns(width, true).messageWidth;
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            height += line.height();
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(height));
    };
    // The view asks a row's height afresh when it paints it but places the rows where its last
    // layout put them: the next row must start below what this one needs.
    const auto firstTooLow = [&] {
        const int width = list->viewport()->width();
        for (int row = 0; row + 1 < list->model()->rowCount(); ++row) {
            const int top = list->visualRect(list->model()->index(row, 0)).top();
            const int next = list->visualRect(list->model()->index(row + 1, 0)).top();
            if (next - top < needed(row, width))
                return row;
        }
        return -1;
    };

    ASSERT_TRUE(waitUntil([&] { return list->verticalScrollBar()->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return firstTooLow() < 0; })) << "row " << firstTooLow();
    viewer.resize(520, 300);
    EXPECT_TRUE(waitUntil([&] { return firstTooLow() < 0; })) << "row " << firstTooLow();
    EXPECT_GT(list->visualRect(list->model()->index(59, 0)).height(), 3 * needed(0, 520));
}

// Lines that land in one run of the deferred tasks change the shown rows in one step: a flood of
// progress lines costs one layout of the rows per turn, not one per line.
TEST(ZTLogViewer, ABurstOfLinesChangesTheRowsOnce)
{
    struct Case
    {
        int burst;
        qsizetype removes;
        qsizetype inserts;
        qsizetype resets;
    };
    // Fewer lines than shown keep the rest; more than shown replace them all.
    for (const Case &c : {Case{1, 1, 1, 0}, Case{30, 1, 1, 0}, Case{250, 0, 0, 1}}) {
        ZTLogViewerStore store;
        addLines(store, 1, 120);
        ZTLogViewer viewer(store, {.limit = 100});
        viewer.resize(600, 400);
        QAbstractItemModel *model = viewer.list()->model();
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        addLines(store, 121, 120 + c.burst);
        EXPECT_EQ(removed.size(), c.removes) << c.burst;
        EXPECT_EQ(inserted.size(), c.inserts) << c.burst;
        EXPECT_EQ(reset.size(), c.resets) << c.burst;
        const QStringList lines = shown(viewer);
        ASSERT_EQ(lines.size(), 100) << c.burst;
        EXPECT_EQ(lines.first(), QStringLiteral("line %1").arg(21 + c.burst)) << c.burst;
        EXPECT_EQ(lines.last(), QStringLiteral("line %1").arg(120 + c.burst)) << c.burst;
    }
}
