// The canvas widget hands its mouse and wheel events to the pointer input and shows the cursor
// it asks for: real events sent by Qt Test to the surface, offscreen.
#include "penrova_widgets_fixture.h"

#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/input/penrova_pointer_input.h"

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace zt::penrova::testing {
namespace {

using namespace Qt::StringLiterals;

// The rectangle covers 20 to 100 across and 20 to 60 down on a page of 180 x 120, so the short
// drags below keep it well inside the page.
const char *kInputDocument = R"({"type": "penrova", "withSnap": false, "children": [
  {"type": "page", "id": "p", "size": {"width": 180.0, "height": 120.0}, "children": [
    {"type": "rectangle", "id": "r", "offset": {"dx": 20.0, "dy": 20.0},
     "size": {"width": 80.0, "height": 40.0}}]}]})";

class CanvasInputTest : public CanvasWidgetFixture
{
protected:
    void SetUp() override
    {
        CanvasWidgetFixture::SetUp();
        load(kInputDocument);
        // Set after the load, so that whatever the load leaves, snapping is off and cannot change
        // the distance of a drag.
        state->model().setWithSnap(false);
    }
    QWidget *surface() const { return canvas->surface(); }
    QStringList selectedIds() const
    {
        QStringList ids;
        for (const ElementModel *e : state->model().selected())
            ids << e->id();
        return ids;
    }
    // A move with no button held, sent straight to the surface. sendEvent returns after delivery,
    // so the cursor can be read on the next line.
    void hover(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, surface()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface(), &move);
    }
    // Presses, moves in four steps and releases. A step is multiplied before it is divided: for
    // (20, 8) the moves are (5, 2), (10, 4), (15, 6) and (20, 8), and the last one lands exactly
    // on the release point.
    void dragBy(QPoint from, QPoint by)
    {
        QTest::mousePress(surface(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(surface(), from + by * i / 4);
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, from + by);
        drainMicrotasks();
    }
};

TEST_F(CanvasInputTest, ClicksSelectDragsMoveAndTheCursorFollowsTheHandles)
{
    QTest::mouseClick(surface(), Qt::LeftButton, {}, at(u"r"_s, 0.5, 0.5));
    ASSERT_TRUE(waitUntil([&] { return selectedIds() == QStringList{u"r"_s}; }));

    // Two pixels outside the bottom right corner still counts as on its handle.
    hover(at(u"r"_s, 1, 1) + QPoint(2, 2));
    EXPECT_EQ(surface()->cursor().shape(), Qt::SizeFDiagCursor);
    hover(at(u"r"_s, 0.3, 0.5));
    EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);

    // The pointer moves in pixels and the offset is in document units, so distances are divided by
    // the scale: at a scale of 2, 20 pixels would be 10 units.
    const double s = state->model().scale();
    const QPointF before = element(u"r"_s).properties().offset;
    dragBy(at(u"r"_s, 0.3, 0.5), QPoint(20, 8));
    const QPointF moved = element(u"r"_s).properties().offset - before;
    EXPECT_NEAR(moved.x(), 20 / s, 1e-9);
    EXPECT_NEAR(moved.y(), 8 / s, 1e-9);
    EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(state->model().moving());
}

TEST_F(CanvasInputTest, TheWheelZoomsAboutThePointer)
{
    const double s = state->model().scale();
    const QPointF pointer(150, 100);
    // The document point under the pointer before zooming. It has to be under the same pixel
    // afterwards.
    const QPointF under = CanvasPointerHandler::realPointerPosition(pointer, state->model());
    QWheelEvent wheel(pointer, surface()->mapToGlobal(pointer), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface(), &wheel);
    // One notch down takes 0.15 off the scale, with a floor of 0.5: 1.0 becomes 0.85, but 0.6
    // becomes 0.5.
    EXPECT_NEAR(state->model().scale(), std::max(s - 0.15, 0.5), 1e-12);
    const QPointF still = CanvasPointerHandler::realPointerPosition(pointer, state->model());
    EXPECT_NEAR(still.x(), under.x(), 1e-9);
    EXPECT_NEAR(still.y(), under.y(), 1e-9);
}

TEST_F(CanvasInputTest, ALostPressEndsAndTheNextPressWorks)
{
    bus.fire(SelectByIdAction{u"r"_s});
    drainMicrotasks();
    const QPoint from = at(u"r"_s, 0.3, 0.5);
    QTest::mousePress(surface(), Qt::LeftButton, {}, from);
    QTest::mouseMove(surface(), from + QPoint(10, 0));
    ASSERT_TRUE(state->model().moving());
    EXPECT_EQ(surface()->cursor().shape(), Qt::ClosedHandCursor);
    // Sent while the button is still down, so the press has to end without a release.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(surface(), &deactivate);
    EXPECT_FALSE(state->model().moving());
    EXPECT_FALSE(canvas->pointerInput().pressed());
    EXPECT_EQ(surface()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, from + QPoint(10, 0));

    // Read after the late release, so that only the second drag counts, whatever the broken-off
    // one left behind.
    const QPointF before = element(u"r"_s).properties().offset;
    dragBy(at(u"r"_s, 0.3, 0.5), QPoint(10, 0));
    EXPECT_GT(element(u"r"_s).properties().offset.x(), before.x());
}

} // namespace
} // namespace zt::penrova::testing
