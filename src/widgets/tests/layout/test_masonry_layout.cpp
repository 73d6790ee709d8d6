/*
 * Checks the masonry placement twice: first as a pure function from heights to column numbers,
 * then through a layout that sets the geometry of real widgets. The second test calls setGeometry
 * directly, so it needs neither a shown window nor an event loop.
 */
#include "widgets/layout/zt_masonry_layout.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ZTMasonryLayout, EachBlockGoesToTheShortestColumnSoFar)
{
    struct Case
    {
        const char *what;
        QList<int> heights;
        int columns;
        int spacing;
        QList<int> placed;
    };
    // In the four column case the heights 50, 10, 20 and 30 fill one column each, and the fifth
    // block goes to column 1, the lowest at 10. The height -5 counts as 0, so column 0 is still
    // level and the tie goes left again.
    const Case cases[] = {
        {"no blocks", {}, 2, 0, {}},
        {"one column", {10, 20, 30}, 1, 0, {0, 0, 0}},
        {"ties go left", {10, 10, 10, 10}, 2, 0, {0, 1, 0, 1}},
        {"a tall first block", {100, 10, 10, 10}, 2, 0, {0, 1, 1, 1}},
        {"the spacing counts", {10, 15, 4}, 2, 6, {0, 1, 0}},
        {"four columns", {50, 10, 20, 30, 5}, 4, 0, {0, 1, 2, 3, 1}},
        {"no columns is one", {5, 5}, 0, 0, {0, 0}},
        {"a negative height weighs nothing", {-5, 3}, 2, 0, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(masonryColumnsOf(c.heights, c.columns, c.spacing), c.placed);
    }
}

TEST(ZTMasonryLayout, PlacesTheWidgetsInEquallyWideColumnsAndSkipsHiddenOnes)
{
    QWidget host;
    auto *layout = new ZTMasonryLayout(2, &host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QList<QWidget *> blocks;
    for (const int height : {100, 30, 40, 20}) {
        auto *block = new QWidget;
        block->setFixedHeight(height);
        layout->addWidget(block);
        blocks.append(block);
    }
    blocks.at(2)->hide();
    host.resize(250, 10);
    // The width is (250 - 10) / 2 = 120, so the second column starts at 130. With the third block
    // hidden, the fourth compares 100 with 30 and lands at 30 + 10 = 40.
    layout->setGeometry(QRect(0, 0, 250, 400));
    EXPECT_EQ(blocks.at(0)->geometry(), QRect(0, 0, 120, 100));
    EXPECT_EQ(blocks.at(1)->geometry(), QRect(130, 0, 120, 30));
    EXPECT_EQ(blocks.at(3)->geometry(), QRect(130, 40, 120, 20)) << "under the shorter column";
    EXPECT_EQ(layout->heightForWidth(250), 100);
}

} // namespace
} // namespace zt
