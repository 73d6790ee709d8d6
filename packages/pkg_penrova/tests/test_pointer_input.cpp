// The canvas's pointer input over a real canvas state and its scene geometry, without a
// window: what a press reaches, the gestures, drags, resizes, turns, pans and zooms, and how a
// press ends.
#include "canvas_state_fixture.h"

#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/input/penrova_pointer_input.h"

#include <stdexcept>

namespace zt::penrova::testing {
namespace {

// The test clock and these limits belong together: press() steps past the 400 ms double click
// limit and doubleClick() stays inside it. The long press is kept at 40 ms because the long press
// test really waits for it.
const PenrovaGestureArbiter::Settings kInputSettings{
    .doubleClickMs = 400, .doubleClickDistance = 5, .slop = 4, .longPressMs = 40};

// A page with a numb grid under everything, rectangles (one locked, one movable only up and
// down, one hanging over the page's right edge), a wide one that shows the knob, a circle, a
// group, a text, a rectangle drawn above r's bottom-right corner, and a second page.
const char *kPointerDocument = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "grid", "id": "n", "size": {"width": 210.0, "height": 297.0}, "spacing": 10.0,
     "withSelect": false},
    {"type": "rectangle", "id": "r", "offset": {"dx": 20.0, "dy": 20.0},
     "size": {"width": 40.0, "height": 20.0}},
    {"type": "rectangle", "id": "w", "offset": {"dx": 20.0, "dy": 100.0},
     "size": {"width": 100.0, "height": 30.0}},
    {"type": "circle", "id": "c", "offset": {"dx": 150.0, "dy": 20.0},
     "size": {"width": 30.0, "height": 30.0}},
    {"type": "rectangle", "id": "x", "offset": {"dx": 20.0, "dy": 200.0},
     "size": {"width": 30.0, "height": 20.0}, "lockMovementX": true},
    {"type": "rectangle", "id": "l", "offset": {"dx": 100.0, "dy": 200.0},
     "size": {"width": 30.0, "height": 20.0}, "locked": true},
    {"type": "rectangle", "id": "edge", "offset": {"dx": 195.0, "dy": 160.0},
     "size": {"width": 20.0, "height": 20.0}},
    {"type": "group", "id": "g", "offset": {"dx": 150.0, "dy": 100.0},
     "size": {"width": 40.0, "height": 40.0}, "children": [
      {"type": "rectangle", "id": "gr", "size": {"width": 20.0, "height": 20.0}}]},
    {"type": "text", "id": "t", "offset": {"dx": 100.0, "dy": 250.0},
     "size": {"width": 60.0, "height": 20.0}},
    {"type": "rectangle", "id": "above", "offset": {"dx": 58.0, "dy": 38.0},
     "size": {"width": 20.0, "height": 20.0}}]},
  {"type": "page", "id": "q", "offset": {"dx": 240.0, "dy": 0.0},
   "size": {"width": 148.0, "height": 210.0}}]})";

// Drives the pointer input with made-up view points and a hand-run clock, while the recorders
// collect what is sent on the bus. A test calls start() first, and may call it again to go on with
// a freshly loaded document.
class PointerInputTest : public CanvasStateFixture
{
public:
    // The order matters: the geometry is built on the canvas just loaded, and the input on that
    // geometry.
    void start(const QStringList &selection = {})
    {
        loadSelecting(kPointerDocument, selection);
        geometry = std::make_unique<PenrovaSceneGeometry>(canvas());
        input = std::make_unique<PenrovaPointerInput>(*state, *geometry, kInputSettings);
    }
    // A point of an element's own frame in the canvas view.
    QPointF at(const QString &id, QPointF local)
    {
        const PenrovaSceneGeometry::Entry *e = geometry->entry(&element(id));
        // A missing entry only records a failure, since gtest's ASSERT macros cannot be used in a
        // function that returns a value; the return below therefore still has to cope with null.
        EXPECT_TRUE(e) << qPrintable(id);
        const double s = canvas().scale();
        const QTransform view(s, 0, 0, s, canvas().offset().x(), canvas().offset().y());
        // Qt applies the left matrix first: element to canvas, then the canvas's zoom and pan.
        return e ? (e->world * view).map(local) : QPointF();
    }
    // Below the second page, beside the first: no page there.
    QPointF emptyCanvas() { return at(u"q"_qs, {-5, 300}); }
    QPointF centreOf(const QString &id)
    {
        const QSizeF size = element(id).properties().size;
        return at(id, {size.width() / 2, size.height() / 2});
    }
    PenrovaPointerEvent event(QPointF view, Qt::KeyboardModifiers modifiers = {})
    {
        // The same view point serves as both positions of the event.
        return {view, view, now, modifiers};
    }
    void press(QPointF view, Qt::KeyboardModifiers modifiers = {})
    {
        now += 1000; // far from any earlier click
        input->press(event(view, modifiers));
        // Queued follow-up work runs before the helper returns, so a test can check the outcome
        // straight away; the other pointer helpers do the same.
        drainMicrotasks();
    }
    void moveTo(QPointF view)
    {
        now += 16;
        input->move(event(view));
        drainMicrotasks();
    }
    // The second argument is how long the pointer was held since the last event, on the test
    // clock; a larger value makes a held press out of a click.
    void release(QPointF view, qint64 after = 16)
    {
        now += after;
        input->release(event(view));
        drainMicrotasks();
    }
    void click(QPointF view, Qt::KeyboardModifiers modifiers = {})
    {
        press(view, modifiers);
        release(view);
    }
    // The second press goes to the input directly, because press() would add 1000 ms and make two
    // single clicks of it. Here it comes 100 ms after the first release, at the same point.
    void doubleClick(QPointF view)
    {
        click(view);
        now += 100;
        input->press(event(view));
        drainMicrotasks();
        release(view);
    }
    // Moves in equal steps, the last of which already reaches the release point: by (30, 20) in
    // three steps goes to a third, two thirds and the whole.
    void drag(QPointF from, QPointF by, int steps = 3)
    {
        press(from);
        for (int i = 1; i <= steps; ++i)
            moveTo(from + by * i / steps);
        release(from + by);
    }
    // Names the handlers a press would reach, in order, without sending one, so selection and
    // flags stay as they were.
    QString chainAt(QPointF view)
    {
        return PenrovaHitTest(canvas(), *geometry)
            .at(view, state->pagesInDrawingOrder())
            .describe();
    }
    bool noFlags() { return !canvas().moving() && !canvas().sizing() && !canvas().rotating(); }

    std::unique_ptr<PenrovaSceneGeometry> geometry;
    std::unique_ptr<PenrovaPointerInput> input;
    // Simulated time in ms, advanced only by the helpers; waiting in a test does not change it.
    qint64 now = 0;
    // The recorders keep adding up over a test, across a second start() too, so tests compare with
    // an earlier count or clear the list first.
    Heard<UnselectAllAction> unselects{bus};
    Heard<CanvasTapEvent> taps{bus};
    Heard<CanvasToggleZoomAction> zooms{bus};
    Heard<EditByIdAction> editCommands{bus};
    Heard<CanvasPointerUpEvent> pointerUps{bus};
};

// Each chain lists what a press reaches as "handler@id", first to last. Where a handle or knob is
// hit, the chain holds no select or move handler, so such a press cannot also tap the element.
TEST_F(PointerInputTest, PressesReachHandlesFirstThenMoveAreasThenTheTopmostElement)
{
    struct Case
    {
        const char *name;
        QStringList selection;
        std::function<QPointF(PointerInputTest &)> where;
        QString chain;
    };
    const QString canvasEnd = QStringLiteral("canvasPointer > canvasTap");
    const std::vector<Case> cases = {
        {"an element", {}, [](auto &f) { return f.centreOf(u"r"_qs); }, "select@r > " + canvasEnd},
        {"the numb grid ends the search; its page takes the gesture",
         {},
         [](auto &f) {
             // Only the page-wide grid lies under this point. Its withSelect is false, so it shows
             // up as numb and the page behind it is the one selected.
             return f.at(u"p"_qs, {100, 180});
         },
         "numb@n > select@p > " + canvasEnd},
        {"empty canvas", {}, [](auto &f) { return f.emptyCanvas(); }, canvasEnd},
        {"a group takes its child's hit",
         {},
         [](auto &f) { return f.centreOf(u"gr"_qs); },
         "select@g > " + canvasEnd},
        {"a handle wins over a sibling drawn above",
         {u"r"_qs},
         [](auto &f) {
             // Two units outside the corner of "r", this is (62, 42) on the page, inside "above",
             // which starts at (58, 38).
             return f.at(u"r"_qs, {42, 22});
         },
         "size:bottomRight@r > " + canvasEnd},
        {"the move area wins over a sibling drawn above",
         {u"r"_qs},
         [](auto &f) {
             // On the page this is (59, 39), which both "r" and "above" cover; being selected puts
             // "r" in front although "above" is drawn later.
             return f.at(u"r"_qs, {39, 19});
         },
         "select@r > move@r > " + canvasEnd},
        {"a handle outside its page's bounds",
         {u"edge"_qs},
         [](auto &f) {
             // On the page x is 195 + 25.5 = 220.5, past the page's width of 210 and short of the
             // second page at 240, so the handle must be found without a page under it.
             return f.at(u"edge"_qs, {25.5, 21});
         },
         "size:bottomRight@edge > " + canvasEnd},
        {"a circle has no side handles",
         {u"c"_qs},
         [](auto &f) {
             // Three units outside the circle's right side, where no side handle answers, the
             // press still counts as one on the element and its move area.
             return f.at(u"c"_qs, {33, 15});
         },
         "select@c > move@c > " + canvasEnd},
        {"a circle's corner",
         {u"c"_qs},
         [](auto &f) {
             return f.at(u"c"_qs, {-3, -3});
         },
         "size:topLeft@c > " + canvasEnd},
        {"the knob of a wide element",
         {u"w"_qs},
         [](auto &f) {
             return f.at(u"w"_qs, {82, 15});
         },
         "rotate@w > " + canvasEnd},
        {"no knob at width 40",
         {u"r"_qs},
         [](auto &f) {
             return f.at(u"r"_qs, {28, 10});
         },
         "select@r > move@r > " + canvasEnd},
        {"a locked element has no move handler",
         {u"l"_qs},
         [](auto &f) { return f.centreOf(u"l"_qs); },
         "select@l > " + canvasEnd},
    };
    // The document is loaded anew for each case, so no selection carries over, and the point is
    // worked out only after loading.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.selection);
        EXPECT_EQ(chainAt(c.where(*this)), c.chain);
    }
}

TEST_F(PointerInputTest, MultiSelectionAndDisabledCanvasShowNoHandles)
{
    // Selecting two elements wraps them in an element with the id "container", whose top left
    // corner is probed here.
    start({u"w"_qs, u"r"_qs});
    ASSERT_EQ(selectedIds(), QStringList{u"container"_qs});
    const QString chain = chainAt(at(u"container"_qs, {-2, -2}));
    EXPECT_FALSE(chain.contains(u"size")) << qPrintable(chain);
    EXPECT_FALSE(chain.contains(u"rotate")) << qPrintable(chain);
    // Two selected before they are wrapped: neither shows its handles or knob.
    start();
    // Setting the selection on the canvas directly skips the wrapping. The two points probed are
    // those of the knob and the bottom right handle of "w", which do answer when it is selected
    // alone.
    canvas().setSelected({&element(u"w"_qs), &element(u"r"_qs)});
    const QString both = chainAt(at(u"w"_qs, {82, 15})) + u' ' + chainAt(at(u"w"_qs, {103, 33}));
    EXPECT_FALSE(both.contains(u"size")) << qPrintable(both);
    EXPECT_FALSE(both.contains(u"rotate")) << qPrintable(both);
    start({u"w"_qs});
    canvas().setEnabled(false);
    // The chain is wholly empty: even the canvas's own two handlers, which end the other chains,
    // drop out.
    EXPECT_EQ(chainAt(at(u"w"_qs, {82, 15})), QString());
    // A disabled canvas takes no press at all.
    click(emptyCanvas());
    EXPECT_TRUE(taps.messages.empty());
}

TEST_F(PointerInputTest, TapsSelectUnselectAndClearTheCanvas)
{
    start({u"r"_qs});
    click(centreOf(u"w"_qs));
    EXPECT_EQ(selectedIds(), QStringList{u"w"_qs}) << "a tap on another selects only it";
    click(centreOf(u"w"_qs));
    EXPECT_TRUE(selectedIds().isEmpty()) << "a tap on a selected element unselects";

    select(u"r"_qs);
    // The taps before this may have sent unselect messages of their own, so only the difference
    // counts.
    const size_t unselectsBefore = unselects.messages.size();
    press(emptyCanvas());
    release(emptyCanvas(), 600);
    EXPECT_EQ(unselects.messages.size(), unselectsBefore) << "a held press clears nothing";
    // The held press still sends a canvas tap, it just unselects nothing. A count of one also
    // shows that the two taps on "w" sent none.
    EXPECT_EQ(taps.messages.size(), 1u);
    EXPECT_EQ(selectedIds(), QStringList{u"r"_qs});
    click(emptyCanvas());
    EXPECT_TRUE(selectedIds().isEmpty()) << "a click on empty canvas clears";
    // Four presses so far: two on "w", the held one and the last click.
    EXPECT_EQ(pointerUps.messages.size(), 4u) << "every press ends with the canvas's pointer-up";

    // The element pressed goes with a reload under the press: its tap is no canvas tap.
    select(u"r"_qs);
    press(centreOf(u"w"_qs));
    fire(ReloadAction{});
    // Objects handed to deleteLater would otherwise survive until the event loop runs; this
    // deletes them now, while the press is still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const size_t tapsBefore = taps.messages.size();
    const size_t clearsBefore = unselects.messages.size();
    release(centreOf(u"w"_qs));
    EXPECT_EQ(taps.messages.size(), tapsBefore);
    EXPECT_EQ(unselects.messages.size(), clearsBefore);
}

TEST_F(PointerInputTest, LongPressAndShiftClickAddToTheSelection)
{
    start({u"r"_qs});
    // Adding to a selection of one wraps both in the container, the element selected first staying
    // first among its children.
    click(centreOf(u"w"_qs), Qt::ShiftModifier);
    ASSERT_EQ(selectedIds(), QStringList{u"container"_qs});
    EXPECT_EQ(childIds(u"container"_qs), (QStringList{u"r"_qs, u"w"_qs}));

    start({u"r"_qs});
    press(centreOf(u"x"_qs));
    // The selection must change while the pointer is still down, so the release comes only after
    // the wait.
    ASSERT_TRUE(waitUntil([&] { return selectedIds() == QStringList{u"container"_qs}; }));
    release(centreOf(u"x"_qs), 100);
    EXPECT_EQ(childIds(u"container"_qs), (QStringList{u"r"_qs, u"x"_qs}));

    start({});
    click(centreOf(u"x"_qs), Qt::ShiftModifier);
    EXPECT_EQ(selectedIds(), QStringList{u"x"_qs}) << "with nothing selected it selects";
    // Cleared so that the check at the end covers only the click on the page.
    unselects.messages.clear();
    click(at(u"p"_qs, {100, 180}), Qt::ShiftModifier);
    EXPECT_EQ(selectedIds(), QStringList{u"x"_qs}) << "on a page nothing";
    EXPECT_TRUE(unselects.messages.empty());
}

// The first click of a pair already acts as a tap and changes the selection, so what the pair
// means is taken from the state before it: an element selected then is edited, and one that the
// first click has just selected is not.
TEST_F(PointerInputTest, DoubleClicksToggleZoomOrEditAsBeforeTheFirstClick)
{
    start();
    doubleClick(emptyCanvas());
    EXPECT_EQ(zooms.messages.size(), 1u) << "on empty canvas";
    doubleClick(at(u"p"_qs, {100, 180}));
    EXPECT_EQ(zooms.messages.size(), 2u) << "on a page";

    doubleClick(centreOf(u"t"_qs));
    EXPECT_TRUE(editCommands.messages.empty()) << "an unselected element does nothing";
    select(u"t"_qs);
    doubleClick(centreOf(u"t"_qs));
    ASSERT_EQ(editCommands.messages.size(), 1u) << "its first click unselected it";
    EXPECT_EQ(editCommands.messages[0].id, u"t"_qs);
    EXPECT_EQ(selectedIds(), QStringList{u"t"_qs});

    fire(UnselectAllAction{});
    // Editing is switched on directly, and the zoom count must then stay at the two reached above.
    element(u"t"_qs).setEditing(true);
    ASSERT_TRUE(canvas().isEditing());
    doubleClick(emptyCanvas());
    doubleClick(at(u"p"_qs, {100, 180}));
    EXPECT_EQ(zooms.messages.size(), 2u) << "none while editing";
}

TEST_F(PointerInputTest, DragsMoveSnapLockAndReportEachPropertyOnce)
{
    start({u"r"_qs});
    canvas().setWithSnap(false);
    // The offset of "r" goes from (20, 20) to (30, 25); snapping is off so that the sum is exact.
    drag(centreOf(u"r"_qs), {10, 5});
    EXPECT_EQ(element(u"r"_qs).properties().offset, QPointF(30, 25));
    EXPECT_EQ(edits, QStringList{u"r:offset"_qs}) << "three steps, one report";
    EXPECT_TRUE(noFlags());
    EXPECT_EQ(canvas().cursor(), Qt::ArrowCursor);

    // With snapping the element shows snapped while dragged, and keeps the snap at release.
    canvas().setWithSnap(true);
    press(centreOf(u"r"_qs));
    moveTo(centreOf(u"r"_qs) + QPointF(2, 1));
    // During the drag the snap is held apart from the stored offset. The release adds it to the
    // offset and sets it back to zero; otherwise it would count twice.
    const QPointF snap = element(u"r"_qs).moveSnap();
    EXPECT_EQ(snap, element(u"r"_qs).getSnap());
    EXPECT_TRUE(canvas().moving());
    const QPointF stored = element(u"r"_qs).properties().offset;
    release(centreOf(u"r"_qs));
    EXPECT_EQ(element(u"r"_qs).properties().offset, stored + snap);
    EXPECT_EQ(element(u"r"_qs).moveSnap(), QPointF(0, 0));

    start({u"x"_qs});
    canvas().setWithSnap(false);
    // With lockMovementX the horizontal 10 is dropped and the vertical 10 kept, from (20, 200) to
    // (20, 210).
    drag(centreOf(u"x"_qs), {10, 10});
    EXPECT_EQ(element(u"x"_qs).properties().offset, QPointF(20, 210)) << "only vertically";

    start({u"l"_qs});
    drag(centreOf(u"l"_qs), {10, 10});
    EXPECT_EQ(element(u"l"_qs).properties().offset, QPointF(100, 200));
    EXPECT_EQ(canvas().offset(), QPointF(0, 0)) << "no pan while something is selected";
    EXPECT_TRUE(edits.isEmpty()) << "a press that changed nothing reports nothing";
}

TEST_F(PointerInputTest, AMoveOntoAnotherPageReportsBothPagesChildren)
{
    start({u"r"_qs});
    canvas().setWithSnap(false);
    // The centre of "r" moves from x 40 to x 290, within the second page, which spans 240 to 388.
    // The element keeps its id under its new parent.
    drag(centreOf(u"r"_qs), {250, 0});
    ASSERT_TRUE(canvas().elementById(u"r"_qs));
    EXPECT_EQ(element(u"r"_qs).parentModel()->id(), u"q"_qs);
    EXPECT_TRUE(edits.contains(u"q:children"_qs)) << qPrintable(edits.join(u' '));
    EXPECT_TRUE(edits.contains(u"p:children"_qs)) << qPrintable(edits.join(u' '));
}

TEST_F(PointerInputTest, PansOnlyWithNothingSelected)
{
    start();
    drag(emptyCanvas(), {30, 20});
    EXPECT_EQ(canvas().offset(), QPointF(30, 20));
    EXPECT_EQ(canvas().cursor(), Qt::ArrowCursor);
    // Dragging an unselected element pans too: nothing is selected.
    drag(centreOf(u"r"_qs), {-30, -20});
    EXPECT_EQ(canvas().offset(), QPointF(0, 0));
    EXPECT_TRUE(edits.isEmpty()) << "a pan is no edit";
}

TEST_F(PointerInputTest, APageDragReflowsPastFiftyAndItsReleaseEndsIt)
{
    start({u"p"_qs});
    // Declared before the subscription, whose callback writes to it by reference, so it outlives
    // the listener.
    std::vector<std::optional<QString>> moves;
    const ZTSubscription heard = canvas().notifications().listen<PageMoveNotification>(
        [&](const PageMoveNotification &n) { moves.push_back(n.pageId); });
    const QPointF from = at(u"p"_qs, {100, 180});
    press(from);
    // A move of (30, 40) is exactly 50 long and does not count yet; (31, 40) is about 50.6 and
    // does. From then on each move names the page, and the release sends an empty id to end the
    // drag.
    moveTo(from + QPointF(30, 40));
    EXPECT_TRUE(moves.empty()) << "50 from the press is no page drag yet";
    moveTo(from + QPointF(31, 40));
    moveTo(from + QPointF(60, 40));
    release(from + QPointF(60, 40));
    const std::vector<std::optional<QString>> expected = {u"p"_qs, u"p"_qs, std::nullopt};
    EXPECT_EQ(moves, expected);
}

TEST_F(PointerInputTest, ResizeKeepsItsPressFrameAndRotateTurnsByTheKnob)
{
    start({u"w"_qs});
    canvas().setWithSnap(false);
    // Kept as a fixed view point, since the handle itself moves once the element turns.
    const QPointF handle = at(u"w"_qs, {103, 33});
    press(handle);
    // The element turns under the press: the drag still measures in the frame of the press.
    element(u"w"_qs).setAngle(45);
    moveTo(handle + QPointF(10, 0));
    EXPECT_EQ(element(u"w"_qs).properties().size, QSizeF(110, 30));
    EXPECT_TRUE(canvas().sizing());
    release(handle + QPointF(10, 0));
    EXPECT_TRUE(noFlags());

    start({u"w"_qs});
    const QPointF knob = at(u"w"_qs, {82, 15});
    press(knob);
    // The turn follows the vertical distance dragged, here 23 units down for 23 degrees.
    moveTo(knob + QPointF(0, 23));
    EXPECT_EQ(element(u"w"_qs).properties().angle, 23);
    EXPECT_EQ(canvas().cursor(), Qt::SizeVerCursor);
    EXPECT_EQ(input->cursor(), Qt::SizeVerCursor);
    release(knob + QPointF(0, 23));
    EXPECT_TRUE(noFlags());
    EXPECT_EQ(canvas().cursor(), Qt::ArrowCursor);
    EXPECT_EQ(edits, QStringList{u"w:angle"_qs});
}

// Nothing is pressed in this test: plain moves over a selected element must be enough to change
// the cursor. Opposite diagonals get different shapes, and the inside of the element keeps the
// arrow.
TEST_F(PointerInputTest, HoverShowsTheHandlesCursor)
{
    start({u"w"_qs});
    const struct
    {
        QPointF local;
        Qt::CursorShape cursor;
    } cases[] = {{{-3, -3}, Qt::SizeFDiagCursor}, {{103, -3}, Qt::SizeBDiagCursor},
                 {{50, -3}, Qt::SizeVerCursor},   {{-3, 15}, Qt::SizeHorCursor},
                 {{82, 15}, Qt::SizeVerCursor},   {{40, 15}, Qt::ArrowCursor}};
    for (const auto &c : cases) {
        moveTo(at(u"w"_qs, c.local));
        EXPECT_EQ(input->cursor(), c.cursor) << c.local.x() << ", " << c.local.y();
    }
}

TEST_F(PointerInputTest, WheelZoomsAboutThePointer)
{
    start();
    const QPointF pointer(120, 90);
    // Read before the wheel turns, because the zoom changes both scale and offset. The same view
    // point must lead to the same canvas point afterwards, up to rounding.
    const QPointF under = CanvasPointerHandler::realPointerPosition(pointer, canvas());
    // Qt counts 120 per wheel notch, so -60 is half a notch toward zooming out.
    input->wheel(pointer, QPoint(0, -60), QPoint());
    EXPECT_DOUBLE_EQ(canvas().scale(), 0.925);
    const QPointF still = CanvasPointerHandler::realPointerPosition(pointer, canvas());
    EXPECT_NEAR(still.x(), under.x(), 1e-9);
    EXPECT_NEAR(still.y(), under.y(), 1e-9);
}

TEST_F(PointerInputTest, ALostOrFailedPressEndsAsAPointerUpAndTheNextPressWorks)
{
    start({u"r"_qs});
    canvas().setWithSnap(false);
    press(centreOf(u"r"_qs));
    moveTo(centreOf(u"r"_qs) + QPointF(5, 0));
    ASSERT_TRUE(canvas().moving());
    // No release follows; cancelling alone has to clear the flags and the cursor, send the
    // pointer-up and report the edits.
    input->cancel();
    drainMicrotasks();
    EXPECT_TRUE(noFlags());
    EXPECT_EQ(canvas().cursor(), Qt::ArrowCursor);
    EXPECT_FALSE(input->pressed());
    EXPECT_EQ(pointerUps.messages.size(), 1u);
    EXPECT_EQ(edits, QStringList{u"r:offset"_qs}) << "the edits of a lost press are reported";
    drag(centreOf(u"r"_qs), {5, 0});
    // The lost press had already moved "r" from 20 to 25 and that move stays, so this drag of 5
    // ends at 30.
    EXPECT_EQ(element(u"r"_qs).properties().offset, QPointF(30, 20));

    // A handler that throws ends its press the same way.
    int calls = 0;
    // Throws on the second call only, so the press breaks off with its chain partly run. The
    // exception must not leave press(), or the test would fail right there.
    input->beforeHandler = [&] {
        if (++calls == 2)
            throw std::runtime_error("broken handler");
    };
    press(centreOf(u"r"_qs));
    EXPECT_FALSE(input->pressed());
    EXPECT_TRUE(noFlags());
    // Removed before the next press, and before the counter it refers to goes out of scope.
    input->beforeHandler = {};
    drag(centreOf(u"r"_qs), {5, 0});
    // From 30 to 35: the failed press moved nothing, and "r" can still be dragged.
    EXPECT_EQ(element(u"r"_qs).properties().offset, QPointF(35, 20));
}

} // namespace
} // namespace zt::penrova::testing
