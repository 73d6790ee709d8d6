// The arithmetic of pointer input without models: resize handles, sizes, snaps and anchors;
// wheel zoom, pan, move steps, page drags, rotation, the knob and a page's tap area.
#include "pkg_penrova/input/penrova_motion.h"
#include "pkg_penrova/input/penrova_resize.h"

#include "../src/vo/penrova_turn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zt::penrova {
namespace {

using PenrovaResize::Anchor;
using PenrovaResize::Handle;

// A drag of an unturned 100 x 50 element at (20, 30).
PenrovaResize::Drag dragOf(Handle handle, QPointF delta)
{
    // The angle and the fixed ratio keep their defaults here; tests that need them set them on the
    // returned drag.
    PenrovaResize::Drag drag;
    drag.handle = handle;
    drag.delta = delta;
    drag.startOffset = {20, 30};
    drag.startSize = {100, 50};
    // Equal to startOffset, as the element has not moved since the press.
    drag.offset = {20, 30};
    return drag;
}

// Turning and scaling leave small rounding errors, so each coordinate is compared with an absolute
// tolerance.
void expectSamePoint(QPointF actual, QPointF expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// An element of 100 x 50 at (20, 30), dragged by (dx, dy) on each handle: candidate size,
// snap point and the anchor that stays.
TEST(PenrovaResizeTest, EachHandleProposesItsSizeSnapPointAndKeptAnchor)
{
    struct Case
    {
        Handle handle;
        QPointF delta;
        // Each side changes by its sign times the drag. For the top left handle, 100 - 10 gives 90
        // and 50 - 5 gives 45.
        QSizeF size;
        // For a corner handle this is the dragged corner, such as (20 + 10, 30 + 5) for the top
        // left. On a side handle only the coordinate across the edge follows the drag; the other
        // is a fixed place along it, the left end for topCentre but the middle for bottomCentre.
        QPointF snapPoint;
        // -1 means that the handle moves the left or top edge, 1 the right or bottom edge, and 0
        // that the axis keeps its size.
        QPointF sign;
        // The top and bottom centre handles keep a corner and not a centre. That is enough, as
        // they leave the width alone and the whole opposite edge stays with its corner.
        Anchor anchor;
        Qt::CursorShape cursor;
    };
    // The second topRight row asks for a height of 50 - 40 = 10, which is raised to the minimum of
    // 14.
    const std::vector<Case> cases = {
        {Handle::topLeft,
         {10, 5},
         {90, 45},
         {30, 35},
         {-1, -1},
         Anchor::bottomRight,
         Qt::SizeFDiagCursor},
        {Handle::topRight,
         {10, 5},
         {110, 45},
         {130, 35},
         {1, -1},
         Anchor::bottomLeft,
         Qt::SizeBDiagCursor},
        // Past the minimum the snap point stays at the top the press started with.
        {Handle::topRight,
         {0, 40},
         {100, 14},
         {120, 30},
         {1, -1},
         Anchor::bottomLeft,
         Qt::SizeBDiagCursor},
        {Handle::bottomRight,
         {10, 5},
         {110, 55},
         {130, 85},
         {1, 1},
         Anchor::topLeft,
         Qt::SizeFDiagCursor},
        {Handle::bottomLeft,
         {10, 5},
         {90, 55},
         {30, 85},
         {-1, 1},
         Anchor::topRight,
         Qt::SizeBDiagCursor},
        {Handle::topCentre,
         {10, 5},
         {100, 45},
         {20, 35},
         {0, -1},
         Anchor::bottomLeft,
         Qt::SizeVerCursor},
        {Handle::rightCentre,
         {10, 5},
         {110, 50},
         {130, 55},
         {1, 0},
         Anchor::centreLeft,
         Qt::SizeHorCursor},
        {Handle::bottomCentre,
         {10, 5},
         {100, 55},
         {70, 85},
         {0, 1},
         Anchor::topLeft,
         Qt::SizeVerCursor},
        {Handle::leftCentre,
         {10, 5},
         {90, 50},
         {30, 30},
         {-1, 0},
         Anchor::centreRight,
         Qt::SizeHorCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(PenrovaResize::nameOf(c.handle));
        const PenrovaResize::Candidate candidate =
            PenrovaResize::candidate(dragOf(c.handle, c.delta));
        EXPECT_EQ(candidate.size, c.size);
        EXPECT_EQ(candidate.snapPoint, c.snapPoint);
        EXPECT_EQ(candidate.sign, c.sign);
        EXPECT_EQ(PenrovaResize::anchorOf(c.handle), c.anchor);
        EXPECT_EQ(PenrovaResize::cursorOf(c.handle), c.cursor);
        // Unturned, the kept anchor stays where it was.
        const QPointF offset =
            PenrovaResize::anchoredOffset(c.anchor, {20, 30}, {100, 50}, c.size, 0);
        // For the top left handle the kept corner is (120, 80). With the new size 90 x 45 the
        // offset must therefore become (30, 35).
        EXPECT_EQ(offset + PenrovaResize::anchorPoint(c.anchor, c.size),
                  QPointF(20, 30) + PenrovaResize::anchorPoint(c.anchor, {100, 50}));
    }
}

TEST(PenrovaResizeTest, HandlesLieInTheBandAroundTheBox)
{
    // At scale 2 the band is 3 thick; the box is 100 x 50.
    EXPECT_EQ(PenrovaResize::handleBox(Handle::topLeft, {100, 50}, 2), QRectF(-3, -3, 3, 3));
    EXPECT_EQ(PenrovaResize::handleBox(Handle::bottomRight, {100, 50}, 2), QRectF(100, 50, 3, 3));
    // Side handles are 6 long at this scale and centred on their edge: 50 / 2 - 3 = 22 here, and
    // 100 / 2 - 3 = 47 for the top centre.
    EXPECT_EQ(PenrovaResize::handleBox(Handle::rightCentre, {100, 50}, 2), QRectF(100, 22, 3, 6));
    EXPECT_EQ(PenrovaResize::handleBox(Handle::topCentre, {100, 50}, 2), QRectF(47, -3, 6, 3));
    EXPECT_EQ(PenrovaResize::shownHandles(false).size(), 4);
    EXPECT_EQ(PenrovaResize::shownHandles(true).size(), 8);
}

TEST(PenrovaResizeTest, MinimumSnapAndAspectRatio)
{
    // The callback returns the correction towards a snap line, not the line's position. A fixed
    // answer lets each row choose the distance, and the default means no correction.
    const auto sizeOf = [](PenrovaResize::Drag drag, QPointF snap = {}) {
        return PenrovaResize::newSize(drag, [snap](QPointF) { return snap; });
    };
    struct Case
    {
        const char *name;
        PenrovaResize::Drag drag;
        // A correction counts only below 5: 4.9 gives 100 + 10 + 4.9 = 114.9, while 5 leaves 110.
        // On a left edge a move to the right narrows the element, so 100 - 10 - 2 gives 88.
        QPointF snap;
        // The bottom centre applies the minimum again after snapping: 50 - 40 is raised to 14,
        // snapped to 11 and raised once more. The top left does not, and ends at 11.
        QSizeF size;
    };
    auto with = [](Handle h, QPointF delta) { return dragOf(h, delta); };
    // With a fixed ratio a corner follows the horizontal drag alone: 100 + 20 = 120 wide gives 60
    // high, whatever the vertical drag, and the offered snap of 3 is not used.
    auto ratio = [&](Handle h, QPointF delta) {
        PenrovaResize::Drag d = with(h, delta);
        d.withAspectRatio = true;
        return d;
    };
    auto turned = [&](Handle h, QPointF delta) {
        PenrovaResize::Drag d = with(h, delta);
        d.angle = 30;
        return d;
    };
    const std::vector<Case> cases = {
        {"left centre past the right edge stops at 14",
         with(Handle::leftCentre, {200, 0}),
         {},
         {14, 50}},
        {"a right edge 4.9 from a line jumps onto it",
         with(Handle::rightCentre, {10, 0}),
         {4.9, 0},
         {114.9, 50}},
        {"a right edge 5 from a line stays", with(Handle::rightCentre, {10, 0}), {5, 0}, {110, 50}},
        {"a left edge snapped shrinks", with(Handle::leftCentre, {10, 0}), {2, 0}, {88, 50}},
        {"a turned element never snaps", turned(Handle::bottomRight, {10, 0}), {2, 2}, {110, 50}},
        {"2:1 dragged (+20, +80) on a corner",
         ratio(Handle::bottomRight, {20, 80}),
         {3, 3},
         {120, 60}},
        {"2:1 dragged vertically on a corner", ratio(Handle::bottomRight, {0, 80}), {}, {100, 50}},
        {"a fixed ratio's side handle changes one side",
         ratio(Handle::bottomCentre, {0, 20}),
         {},
         {100, 70}},
        {"the bottom centre keeps 14 after a snap",
         with(Handle::bottomCentre, {0, -40}),
         {0, -3},
         {100, 14}},
        {"the top left may end below 14 by a snap",
         with(Handle::topLeft, {0, 40}),
         {0, 3},
         {100, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sizeOf(c.drag, c.snap), c.size);
    }
}

TEST(PenrovaResizeTest, TurnedElementKeepsItsTurnedAnchorExactly)
{
    const QPointF offset(40, 60);
    const QSizeF size(80, 40);
    // Gives the place of point k after the box is turned by 30 degrees about its own centre. A new
    // size moves that centre, so keeping the anchor's unturned position would let it drift on
    // screen.
    const auto corner = [](QPointF o, QSizeF s, QPointF k) {
        return turnedAbout(o + k, o + QPointF(s.width() / 2, s.height() / 2), 30);
    };
    for (const Anchor anchor : {Anchor::topLeft, Anchor::topRight, Anchor::bottomLeft,
                                Anchor::bottomRight, Anchor::centreLeft, Anchor::centreRight}) {
        // Both sides change, so an anchor is tested against a shift of the centre on both axes.
        const QSizeF next(110, 57);
        const QPointF moved = PenrovaResize::anchoredOffset(anchor, offset, size, next, 30);
        expectSamePoint(corner(moved, next, PenrovaResize::anchorPoint(anchor, next)),
                        corner(offset, size, PenrovaResize::anchorPoint(anchor, size)));
    }
}

TEST(PenrovaMotionTest, WheelZoomsAboutThePointerWithinItsBounds)
{
    struct Case
    {
        const char *name;
        double delta;
        double scale;
        double expected;
    };
    // At scale 1 a unit of delta changes the scale by 0.0015, so 50 gives 1 - 0.075 = 0.925. The
    // amount is held between 1 and 100 first, which makes 300 act like 100 and 0.2 like 1.
    const std::vector<Case> cases = {
        {"50 down at scale 1", 50, 1, 0.925},          {"300 acts as 100", 300, 1, 0.85},
        {"a small delta counts as 1", 0.2, 1, 0.9985}, {"up zooms in", -100, 1, 1.15},
        {"never below 0.5", 100, 0.55, 0.5},           {"never above 10", -100, 9.9, 10},
    };
    const QPointF pointer(300, 200);
    const QPointF offset(40, -20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto zoom = PenrovaMotion::wheelZoom(c.delta, pointer, c.scale, offset);
        // The result is dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(zoom);
        EXPECT_NEAR(zoom->scale, c.expected, 1e-12);
        // The canvas point under the pointer, (260, 220) at scale 1, must be the same before and
        // after. As this also holds at the bounds, the offset has to follow from the limited scale
        // and not from the requested one.
        expectSamePoint(PenrovaMotion::realPointerPosition(pointer, zoom->offset, zoom->scale),
                        PenrovaMotion::realPointerPosition(pointer, offset, c.scale));
    }
    // Zero is no small delta to be raised to 1; it gives no zoom at all.
    EXPECT_FALSE(PenrovaMotion::wheelZoom(0, pointer, 1, offset));
    // A notch towards the user is 100, zooming out; touchpad pixels count as they come.
    EXPECT_EQ(PenrovaMotion::scrollDelta({0, -120}, {}), 100);
    EXPECT_EQ(PenrovaMotion::scrollDelta({0, 120}, {}), -100);
    // Pixels win over the wheel's angle when both are given, with the sign turned round.
    EXPECT_EQ(PenrovaMotion::scrollDelta({0, -120}, {0, -7}), 7);
    // Sideways scrolling gives 0, which wheelZoom answers with no zoom.
    EXPECT_EQ(PenrovaMotion::scrollDelta({30, 0}, {}), 0);
}

TEST(PenrovaMotionTest, MoveStepsPanPageDragsAndTapArea)
{
    // The pointer moved by (10, 20) on screen, which at scale 2 is (5, 10) on the canvas. The
    // first flag stops both axes, the second x and the third y.
    EXPECT_EQ(PenrovaMotion::moveDelta({110, 60}, {100, 40}, 2, false, false, false),
              QPointF(5, 10));
    EXPECT_EQ(PenrovaMotion::moveDelta({110, 60}, {100, 40}, 2, false, true, false),
              QPointF(0, 10));
    EXPECT_EQ(PenrovaMotion::moveDelta({110, 60}, {100, 40}, 2, false, false, true), QPointF(5, 0));
    EXPECT_EQ(PenrovaMotion::moveDelta({110, 60}, {100, 40}, 2, true, false, false), QPointF(0, 0));
    // The offset grows by the pointer's step since its last position: 10 + 50 - 45 = 15 and 10 +
    // 40 - 42 = 8.
    EXPECT_EQ(PenrovaMotion::panned({10, 10}, {50, 40}, {45, 42}), QPointF(15, 8));
    // A distance of exactly 50 is not yet a drag; it has to be exceeded.
    EXPECT_FALSE(PenrovaMotion::pageDragged({0, 0}, {30, 40}));
    EXPECT_TRUE(PenrovaMotion::pageDragged({0, 0}, {30, 40.01}));
    // The area starts 10 before the page's left and top and ends 30 past its right and bottom.
    EXPECT_EQ(PenrovaMotion::tapArea({5, 5}, {100, 50}), QRectF(-5, -5, 140, 90));
    EXPECT_EQ(PenrovaMotion::realPointerPosition({110, 70}, {10, 10}, 2), QPointF(50, 30));
}

TEST(PenrovaMotionTest, RotationIsBoundedAndWhole)
{
    struct Case
    {
        const char *name;
        double start;
        double dy;
        double scale;
        double angle;
    };
    // The angle is limited, not wrapped, so 370 becomes 360 and not 10. Halves round away from
    // zero on both sides.
    const std::vector<Case> cases = {
        {"350 + 20 stays at 360", 350, 20, 1, 360},
        {"12.5 is stored as 13", 10, 2.5, 1, 13},
        {"-12.5 is stored as -13", -10, -2.5, 1, -13},
        {"the step is divided by the scale", 0, 46, 2, 23},
        {"never below -360", -300, -1000, 1, -360},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PenrovaMotion::rotatedAngle(c.start, c.dy, c.scale), c.angle);
    }
}

TEST(PenrovaMotionTest, KnobOnlyOnWideEnoughElements)
{
    EXPECT_FALSE(PenrovaMotion::knobShown(70, 1));
    EXPECT_TRUE(PenrovaMotion::knobShown(70.5, 1));
    // The width on screen decides: 35 x 2 is 70 and must be exceeded, which 36 x 2 = 72 does.
    EXPECT_FALSE(PenrovaMotion::knobShown(35, 2));
    EXPECT_TRUE(PenrovaMotion::knobShown(36, 2));
    // 12 square, its left 18 before the padded box's right side, at half height.
    EXPECT_EQ(PenrovaMotion::knobBox({100, 40}, 1, 1), QRectF(76, 14, 12, 12));
}

} // namespace
} // namespace zt::penrova
