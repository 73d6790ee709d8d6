/*
 * Exercises the expandable button set through real widgets: where the action buttons land once
 * open, how opening, reversing and closing behave, and what disabling or nesting changes. Each
 * test builds a set, gives it a size and shows it before reading positions, because the expected
 * distances are measured from the area's right and bottom edges. Tests of final positions jump to
 * the end of the animation, while the reversal test lets the event loop run it.
 */
#include "pkg_widgets/fab/zt_expandable_fab.h"

#include "pkg_widgets/icons/zt_control_icons.h"
#include "zt_captured_log.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace zt;
using namespace std::chrono_literals;

namespace {

// The counter is captured by pointer, so it must outlive the button; with null a press is ignored.
ZTExpandableFabActionButton *action(int *pressed = nullptr)
{
    return new ZTExpandableFabActionButton({.onPressed =
                                                [pressed] {
                                                    if (pressed)
                                                        ++*pressed;
                                                },
                                            .icon = ZTControlIcons::edit,
                                            .color = Qt::darkGreen});
}

// Right and bottom edges of a box, measured from the area's right and bottom edges.
QPointF edges(const ZTExpandableFab &fab, int index)
{
    // Adds x and width because QRect::right() is one less than the true edge. In an area 400 wide,
    // a box ending at 321 gives 79.
    const QRect box = fab.actionBox(index);
    return {double(fab.width() - (box.x() + box.width())),
            double(fab.height() - (box.y() + box.height()))};
}

// Expects a closed set, since toggle() on an open one would close it. Finishing the animation at
// once spares the caller from running the event loop.
void openFully(ZTExpandableFab &fab)
{
    fab.toggle();
    fab.finishAnimation();
}

} // namespace

TEST(ZTExpandableFab, OpenPositionsInRowsAndOnTheQuarterCircle)
{
    ZTExpandableFab rows({.children = {{action(), action(), action()}, {action(), action()}},
                          .mode = ZTExpandableFabMode::horizontal,
                          .rotateFirst = true});
    rows.resize(400, 300);
    rows.show();
    EXPECT_FALSE(rows.actionButtons().first()->isVisible()) << "closed: nothing shows";
    openFully(rows);
    EXPECT_DOUBLE_EQ(rows.progress(), 1.0);
    // Neighbours stand 50 apart: 79, 129, 179 across, and the second row rises from 4 to 54.
    // Indexes run through the first row and on into the second, so 3 and 4 are the upper buttons.
    const QPointF expected[] = {{79, 4}, {129, 4}, {179, 4}, {79, 54}, {129, 54}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(edges(rows, i), expected[i]) << i;
        EXPECT_TRUE(rows.actionButtons().at(i)->isVisible());
        // The box holds the button and the 2 points below it.
        EXPECT_EQ(rows.actionBox(i).height(), ZTExpandableFabActionButton::kDiameter + 2);
    }
    auto *first = qobject_cast<ZTExpandableFabActionButton *>(rows.actionButtons().first());
    EXPECT_EQ(first->turn(), 0) << "turned fully into place";
    EXPECT_EQ(first->opacity(), 1);

    ZTExpandableFab fan(
        {.children = {{action(), action(), action()}}, .mode = ZTExpandableFabMode::circular});
    fan.resize(400, 300);
    fan.show();
    openFully(fan);
    // The three buttons share a circle of radius 50 around the point (4, 4): the ends are at 4 +
    // 50 = 54 on one axis, and the middle one, at 45 degrees, at 4 + 50 × 0.707, about 39.4 on
    // both. Boxes have whole coordinates, hence the tolerance.
    EXPECT_EQ(edges(fan, 0), QPointF(54, 4));
    EXPECT_NEAR(edges(fan, 1).x(), 39.4, 0.6);
    EXPECT_NEAR(edges(fan, 1).y(), 39.4, 0.6);
    EXPECT_EQ(edges(fan, 2), QPointF(4, 54));
    for (QWidget *w : fan.actionButtons())
        EXPECT_EQ(qobject_cast<ZTExpandableFabActionButton *>(w)->turn(), 0);
}

TEST(ZTExpandableFab, TogglesOnceAnimatesBackFromMidWayAndLogsItsStatus)
{
    // Declared before the set, so it is already capturing when the set first acts and is destroyed
    // after it.
    zt::testing::CapturedLog log(QStringLiteral("ZTExpandableFabState"));
    ZTExpandableFab fab({.children = {{action(), action()}}, .rotateFirst = true});
    fab.resize(300, 300);
    fab.show();
    // The opening button takes the tap; while open it ignores it and the closing one beneath
    // closes the set.
    fab.tapAt(fab.openButtonRect().center());
    EXPECT_TRUE(fab.isOpen());
    // Waiting runs the event loop, which moves the animation on. The test stops here on a timeout,
    // as the checks below need a set that is part way open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fab.value() > 0.3; }, 2000));
    auto *first = qobject_cast<ZTExpandableFabActionButton *>(fab.actionButtons().first());
    EXPECT_GT(first->turn(), 0) << "unwinding while it opens";
    // Read before the toggle for comparison: as it is above 0.3, a reversal that restarted from 0
    // would miss the 0.1 tolerance.
    const double mid = fab.value();
    fab.toggle(); // back from where it stands
    EXPECT_FALSE(fab.isOpen());
    EXPECT_NEAR(fab.value(), mid, 0.1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fab.isAnimating(); }, 2000));
    EXPECT_EQ(fab.value(), 0);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(log.messages(QStringLiteral("ZTExpandableFabState"), Level::INFO)
                    .contains(QStringLiteral("animation: dismissed")));

    openFully(fab);
    EXPECT_LT(fab.openButtonScale(), 0.75);
    EXPECT_EQ(fab.openButtonOpacity(), 0);
    fab.tapAt(fab.closeButtonRect().center());
    EXPECT_FALSE(fab.isOpen());
}

TEST(ZTExpandableFab, DisabledDoesNothingAndANestedOneShowsTheSmallButtonOnly)
{
    ZTExpandableFab disabled({.children = {{action()}}, .disabled = true});
    disabled.resize(200, 200);
    disabled.show();
    // Both ways of opening are tried, the tap and the direct call, and neither may change the
    // state.
    disabled.tapAt(disabled.openButtonRect().center());
    disabled.toggle();
    EXPECT_FALSE(disabled.isOpen());
    EXPECT_FALSE(disabled.actionButtons().first()->isVisible());
    EXPECT_TRUE(disabled.closeButtonRect().isEmpty());
    EXPECT_EQ(disabled.openButtonScale(), 1);

    auto *inner =
        new ZTExpandableFab({.children = {{action()}}, .mode = ZTExpandableFabMode::horizontal});
    ZTExpandableFab outer({.children = {{inner, action()}}});
    outer.resize(400, 400);
    outer.show();
    EXPECT_TRUE(inner->isNested());
    EXPECT_EQ(ZTExpandableFab::of(inner), &outer);
    EXPECT_EQ(ZTExpandableFab::of(&outer), nullptr);
    EXPECT_FALSE(outer.isNested());
    EXPECT_FALSE(outer.closeButtonRect().isEmpty()) << "the parent keeps its closing button";
    EXPECT_TRUE(inner->closeButtonRect().isEmpty());
    // The outer set has to be open first, so that the slot is compared at its final place.
    openFully(outer);
    // The nested button stands where its slot is, 42 across.
    const QRect slot = outer.actionBox(0);
    EXPECT_EQ(slot.width(), ZTExpandableFab::kSmallBox);
    // The inner rectangle is in the inner set's own coordinates, so it is mapped to the outer set,
    // which must be an ancestor, before comparing.
    EXPECT_EQ(inner->mapTo(&outer, inner->openButtonRect().topLeft()), slot.topLeft());
    inner->tapAt(inner->openButtonRect().center());
    inner->finishAnimation();
    EXPECT_TRUE(inner->isOpen());
    EXPECT_TRUE(inner->actionButtons().first()->isVisible());
    EXPECT_EQ(inner->openButtonOpacity(), 1) << "the small button does not fade";
}
