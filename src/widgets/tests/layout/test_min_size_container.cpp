/*
 * Checks a scrolling container that never gives its child less than a minimum size. Each test
 * resizes the container, shows it and reads flags, scroll bar policies and child size straight
 * away, with no event loop turn between, so the container has to settle within the resize and show
 * themselves.
 */
#include "widgets/layout/zt_min_size_container.h"

#include <QScrollBar>

#include <algorithm>

#include <gtest/gtest.h>

namespace zt {
namespace {

// One offered window size and what the container must report for it; the child's expected size and
// the scroll ranges follow from the two flags.
struct MinSizeCase
{
    const char *what;
    QSize offered;
    bool tooNarrow;
    bool tooLow;
    bool hBar;
    bool vBar;
};

// The child's box for window sizes around the application's minimum of 1280 by 768.
TEST(ZTMinSizeContainer, ChildGetsTheMinimumWhereTheSpaceIsNotLargerAndScrollsThere)
{
    // A direction fits only when the space is larger than the minimum, so 1280 by 768 is too small
    // both ways yet shows no bar. At 1280 by 500 the vertical bar takes part of the width, leaving
    // less than 1280, and so the horizontal bar appears too.
    const MinSizeCase cases[] = {
        {"larger both ways: fills, no bars", {1400, 900}, false, false, false, false},
        {"exactly the minimum: too small, but nothing to scroll",
         {1280, 768},
         true,
         true,
         false,
         false},
        {"narrower only", {1000, 900}, true, false, true, false},
        {"lower only", {1400, 500}, false, true, false, true},
        {"smaller both ways", {800, 600}, true, true, true, true},
        {"exactly as wide, lower: the bar makes it too narrow",
         {1280, 500},
         true,
         true,
         true,
         true},
    };
    for (const MinSizeCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto *child = new QWidget;
        child->setMinimumSize(50, 50); // the child's own hints do not count
        ZTMinSizeContainer container(child, 1280, 768);
        container.resize(c.offered);
        container.show();
        EXPECT_EQ(container.isTooNarrow(), c.tooNarrow);
        EXPECT_EQ(container.isTooLow(), c.tooLow);
        EXPECT_EQ(container.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.hBar);
        EXPECT_EQ(container.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.vBar);
        // The viewport is measured instead of the window because a bar that is shown takes room
        // from it.
        const QSize viewport = container.viewport()->size();
        EXPECT_EQ(child->width(), c.tooNarrow ? 1280 : viewport.width());
        EXPECT_EQ(child->height(), c.tooLow ? 768 : viewport.height());
        // Scrolls exactly by what is missing, and not at all in a direction that fits.
        EXPECT_EQ(container.horizontalScrollBar()->maximum(),
                  c.tooNarrow ? std::max(0, 1280 - viewport.width()) : 0);
        EXPECT_EQ(container.verticalScrollBar()->maximum(),
                  c.tooLow ? std::max(0, 768 - viewport.height()) : 0);
    }
}

TEST(ZTMinSizeContainer, FollowsTheWindowWhenItGrowsPastTheMinimum)
{
    auto *child = new QWidget;
    ZTMinSizeContainer container(child, 1280, 768);
    container.resize(900, 600);
    container.show();
    // Makes sure the container really starts in the too small state, so that the growth below is a
    // change.
    ASSERT_EQ(child->size(), QSize(1280, 768));
    container.resize(1500, 1000);
    EXPECT_FALSE(container.isTooNarrow());
    EXPECT_FALSE(container.isTooLow());
    // The child gets the whole 1500 by 1000: no bar or frame may keep any of it.
    EXPECT_EQ(child->size(), QSize(1500, 1000));
    EXPECT_EQ(child->pos(), QPoint(0, 0));
}

} // namespace
} // namespace zt
