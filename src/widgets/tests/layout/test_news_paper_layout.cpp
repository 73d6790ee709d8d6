/*
 * Checks a newspaper layout in three stages: how many columns fit a width, how weighted blocks are
 * divided over them in reading order, and where a real layout then puts its widgets. The first two
 * are free functions tested by tables, and the layout tests repeat their numbers: 40 pixels of
 * side room and 120 for each column of 100 with its gap of 20. Layout changes after a hide, show
 * or resize arrive later, so those checks wait for the expected geometry.
 */
#include "widgets/layout/zt_news_paper_layout.h"
#include "zt_until.h"

#include <QRandomGenerator>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace zt {
namespace {

// A width, a column width and the number of columns they must give.
struct CountCase
{
    const char *what;
    double width;
    double columnWidth;
    int columns;
};

TEST(ZTNewsPaperLayout, ColumnCountIsWhatFitsAndAtLeastOne)
{
    // The count is (width - 40) / (columnWidth + 20) rounded down, and at least 1. A width of 280
    // gives 2, 279 gives 1, and 40 + 1200 + 119 still gives 10. Negative, zero and NaN input ends
    // at one column as well.
    const CountCase cases[] = {
        {"exactly two", 40 + 2 * 120, 100, 2},
        {"a pixel short of two", 40 + 2 * 120 - 1, 100, 1},
        {"less than one column", 100, 100, 1},
        {"a width below the side room", 39, 100, 1},
        {"no width", 0, 100, 1},
        {"a negative width", -500, 100, 1},
        {"a column width of 0", 1000, 0, 1},
        {"a negative column width", 1000, -20, 1},
        {"a NaN width", std::nan(""), 100, 1},
        {"many", 40 + 10 * 120 + 119, 100, 10},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(newsPaperColumnCount(c.width, c.columnWidth), c.columns);
    }
}

// Block weights by index, and the indices expected in each column from left to right.
struct ColumnsCase
{
    const char *what;
    QList<int> weights;
    int columnCount;
    QList<QList<int>> columns;
};

TEST(ZTNewsPaperLayout, ColumnsAreChunksBalancedFromTheRight)
{
    // The blocks are first cut into even chunks, then the last block of a column moves right while
    // that helps. For {4, 1, 1} the chunks weigh 5 and 1; moving the 1 gives 4 and 2, but moving
    // the 4 as well would give 0 and 6, so it stays. For {5, 1, 1, 1, 0, 0} the chunks weigh 7 and
    // 1, and two moves end at 5 and 3.
    const ColumnsCase cases[] = {
        {"no blocks: no columns", {}, 3, {}},
        {"five in three: chunks of 2, 2, 1, weights 3, 3, 1 stay",
         {2, 1, 2, 1, 1},
         3,
         {{0, 1}, {2, 3}, {4}}},
        {"5 (4 and 1) against 1: the 1 moves, the 4 stays", {4, 1, 1}, 2, {{0}, {1, 2}}},
        {"one column takes everything", {1, 2, 3}, 1, {{0, 1, 2}}},
        {"more columns than blocks: one block each", {1, 1}, 5, {{0}, {1}}},
        {"a heavy foot stays where moving it would tip the balance",
         {1, 1, 1, 9, 0, 0},
         3,
         {{0, 1}, {2, 3}, {4, 5}}},
        {"a light tail pulls blocks over", {5, 1, 1, 1, 0, 0}, 2, {{0}, {1, 2, 3, 4, 5}}},
        {"negative weights count 0", {-5, -5, 3, -1}, 2, {{0, 1}, {2, 3}}},
    };
    for (const ColumnsCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Turns the column count back into the smallest width that holds it: 3 columns need 400.
        const double width = 40 + c.columnCount * 120;
        EXPECT_EQ(newsPaperColumns(c.weights, width, 100), c.columns);
    }
}

TEST(ZTNewsPaperLayout, ManyBlocksEndInReadingOrderWithinTheColumnCount)
{
    // The fixed seed gives the same weights in each run. They lie from -3 to 39, so negative ones
    // take part.
    QRandomGenerator random(7);
    QList<int> weights;
    for (int i = 0; i < 5000; ++i)
        weights.append(static_cast<int>(random.bounded(-3, 40)));
    for (const int columnCount : {1, 2, 7, 60}) {
        SCOPED_TRACE(columnCount);
        const QList<QList<int>> columns = newsPaperColumns(weights, 40 + columnCount * 120, 100);
        EXPECT_LE(columns.size(), columnCount);
        QList<int> read;
        for (const QList<int> &column : columns)
            read.append(column);
        QList<int> expected;
        for (int i = 0; i < weights.size(); ++i)
            expected.append(i);
        // Reading the columns one after the other must give 0 to 4999, which shows that no block
        // was lost, doubled or moved out of order.
        EXPECT_EQ(read, expected);
    }
}

// Makes a child with a fixed height and a free width, so that the width found later is the
// layout's doing. The name lets a weight function recognise the widget.
QWidget *block(QWidget *parent, int height, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setFixedHeight(height);
    return widget;
}

TEST(ZTNewsPaperLayout, PlacesBlocksInColumnsAndLaysOutAgainWhenOneHides)
{
    constexpr int kMargin = 5;
    QWidget container;
    auto *layout = new ZTNewsPaperLayout(
        100, [](QWidget *) { return 1; }, &container);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    QWidget *first = block(&container, 30, "first");
    QWidget *second = block(&container, 40, "second");
    QWidget *third = block(&container, 50, "third");
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(third);
    // The 280 counts in full: with the margins taken off first, 270 would hold one column only.
    container.resize(40 + 2 * 120, 300);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));

    // Three equal weights in two columns make chunks of two and one.
    EXPECT_EQ(layout->columns(), (QList<QList<int>>{{0, 1}, {2}}));
    EXPECT_EQ(first->geometry(), QRect(kMargin, kMargin, 100, 30));
    EXPECT_EQ(second->geometry(), QRect(kMargin, kMargin + 30, 100, 40));
    // The second column starts after the margin, one column of 100 and the gap of 20, at 125.
    EXPECT_EQ(third->geometry(), QRect(kMargin + 100 + 20, kMargin, 100, 50));
    EXPECT_EQ(layout->heightForWidth(container.width()), 2 * kMargin + 70);

    // Hidden, the first weighs nothing and takes no room: the second moves up.
    first->hide();
    ASSERT_TRUE(waitUntil([&] { return second->geometry() == QRect(kMargin, kMargin, 100, 40); }));
    // A hidden block keeps its index in its column. The columns now weigh 1 and 1, so nothing
    // moves across.
    EXPECT_EQ(layout->columns(), (QList<QList<int>>{{0, 1}, {2}}));
    first->show();
    ASSERT_TRUE(
        waitUntil([&] { return second->geometry() == QRect(kMargin, kMargin + 30, 100, 40); }));

    // Narrower than two columns: one column.
    container.resize(200, 300);
    ASSERT_TRUE(
        waitUntil([&] { return third->geometry() == QRect(kMargin, kMargin + 70, 100, 50); }));
}

TEST(ZTNewsPaperLayout, AThrowingWeightCountsNothing)
{
    QWidget container;
    auto *layout = new ZTNewsPaperLayout(
        100,
        [](QWidget *widget) -> int {
            if (widget->objectName() == u"bad")
                throw std::runtime_error("no weight");
            return 1;
        },
        &container);
    QWidget *bad = block(&container, 30, "bad");
    layout->addWidget(bad);
    layout->addWidget(block(&container, 30, "good"));
    // The exception must not leave setGeometry. The block that threw is still placed and takes the
    // first column.
    EXPECT_NO_THROW(layout->setGeometry(QRect(0, 0, 40 + 2 * 120, 100)));
    EXPECT_EQ(layout->columns(), (QList<QList<int>>{{0}, {1}}));

    QWidget other;
    // Without a weight function the layout must work too. The width of 300 would hold two columns,
    // but one block makes just one.
    auto *unweighed = new ZTNewsPaperLayout(100, {}, &other);
    unweighed->addWidget(block(&other, 30, "any"));
    EXPECT_NO_THROW(unweighed->setGeometry(QRect(0, 0, 300, 100)));
    EXPECT_EQ(unweighed->columns(), (QList<QList<int>>{{0}}));
}

} // namespace
} // namespace zt
