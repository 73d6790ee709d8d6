/*
 * Checks how an element announces its changes and how it computes anchors, snapping and page
 * changes. A setter compares first; on a real change it runs the scripts' hook if there are
 * scripts, notifies its listeners and then has an event put on the bus, at once without scripts
 * and after the next frame with them. Bus messages arrive when the microtasks are drained, so
 * tests drain before they count. The geometry tests build on one another: anchors are points in
 * page units, snapping compares them with the page's lines, and moving to another page is a
 * request sent as a notification.
 */
#include "penrova_fixture.h"

#include "pkg_penrova/events/element_changed_event.h"
#include "pkg_penrova/events/element_moving_event.h"
#include "pkg_penrova/events/element_rotating_event.h"
#include "pkg_penrova/events/element_sizing_event.h"
#include "pkg_penrova/notifications/element_reparent_notification.h"

namespace zt::penrova {
namespace {

using namespace testing;
using ElementModelTest = CanvasFixture;

// Counts the changed signals sent while the work runs. The connection has to be cut before
// returning, because its lambda holds a reference to the local counter.
int countChanges(ElementModel &model, const std::function<void()> &work)
{
    int n = 0;
    const auto connection = QObject::connect(&model, &ElementModel::changed, [&n] { ++n; });
    work();
    QObject::disconnect(connection);
    return n;
}

TEST_F(ElementModelTest, SettersCompareBeforeTheyNotify)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    // The element already lies at 10, 20, so this writes the value it has.
    EXPECT_EQ(countChanges(r, [&] { r.setOffset(QPointF(10, 20)); }), 0);
    EXPECT_EQ(countChanges(r,
                           [&] {
                               r.setAngle(30);
                               r.setAngle(30);
                           }),
              1);
    QList<QRgb> colors = r.properties().fillColors;
    EXPECT_EQ(countChanges(r, [&] { r.setFillColors(colors); }), 0) << "an equal list is no change";
    // The list taken from the model is a copy, so appending to it leaves the model's own list as
    // it was and the next call is a real change.
    colors.append(0xFF112233u);
    EXPECT_EQ(countChanges(r, [&] { r.setFillColors(colors); }), 1);
    EXPECT_EQ(countChanges(r, [&] { r.setFillColors(colors); }), 0);
    EXPECT_EQ(countChanges(r, [&] { r.setSize(QSizeF(20, 10.0000001)); }), 1)
        << "reals compare exactly";
}

TEST_F(ElementModelTest, MoveSizeAndRotateEventsOnlyWhileSelected)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    Heard<ElementMovingEvent> moving(bus);
    Heard<ElementSizingEvent> sizing(bus);
    Heard<ElementRotatingEvent> rotating(bus);
    Heard<ElementChangedEvent> changed(bus);
    // Not selected yet, so the general event is sent but no moving event.
    r.setOffset(QPointF(1, 1));
    drainMicrotasks();
    EXPECT_TRUE(moving.messages.empty());
    EXPECT_EQ(changed.messages.size(), 1u);
    canvas->setSelected({&r});
    r.setOffset(QPointF(2, 2));
    r.setSize(QSizeF(5, 5));
    r.setAngle(10);
    // The radius has no event of its own; it adds to the general count alone.
    r.setRadius(1);
    drainMicrotasks();
    ASSERT_EQ(moving.messages.size(), 1u);
    EXPECT_EQ(moving.messages[0].model.get(), &r);
    EXPECT_EQ(sizing.messages.size(), 1u);
    EXPECT_EQ(rotating.messages.size(), 1u);
    // One from before the selection and four after it: offset, size, angle and radius. Selecting
    // the element adds none.
    EXPECT_EQ(changed.messages.size(), 5u);
    EXPECT_TRUE(r.withMove() && r.withSize() && r.withRotate());
}

TEST_F(ElementModelTest, WithoutScriptsTheChangeIsOnTheBusInsideTheSetter)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    Heard<ElementChangedEvent> changed(bus);
    r.setRadius(2);
    EXPECT_TRUE(frames->tasks.empty()) << "no frame is waited for";
    // The event is posted inside the setter but delivered here, without a frame having run.
    drainMicrotasks();
    EXPECT_EQ(changed.messages.size(), 1u);
}

TEST_F(ElementModelTest, WithScriptsTheChangeFollowsTheNextFrame)
{
    // Replaces the fixture's canvas with one that has scripts, so the document has to be loaded
    // after it.
    makeCanvas(true);
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    // Runs what loading has left for the next frame, so that it cannot mix with the change made
    // below.
    frames->runFrame();
    Heard<ElementChangedEvent> changed(bus);
    const int before = scripts->before;
    // Starts at -1 to tell a listener that never ran from one that ran before the script, which
    // would leave 0.
    int listenerSawScript = -1;
    QObject::connect(&r, &ElementModel::changed,
                     [&] { listenerSawScript = scripts->before - before; });
    r.setRadius(2);
    EXPECT_EQ(scripts->before, before + 1) << "onBeforeRender inside the setter";
    EXPECT_EQ(listenerSawScript, 1) << "before the listeners";
    drainMicrotasks();
    // The microtasks are drained and still nothing has come: the event is waiting for the frame,
    // not for delivery.
    EXPECT_TRUE(changed.messages.empty());
    const int after = scripts->after;
    frames->runFrame();
    EXPECT_EQ(scripts->after, after + 1);
    drainMicrotasks();
    EXPECT_EQ(changed.messages.size(), 1u);
}

TEST_F(ElementModelTest, AnchorPointsOfBoxesTextsAndGrids)
{
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p",
        "size": {"width": 100.0, "height": 100.0}, "children": [
        {"type": "rectangle", "id": "r", "offset": {"dx": 10.0, "dy": 10.0},
         "size": {"width": 20.0, "height": 10.0}},
        {"type": "text", "id": "t", "offset": {"dx": 50.0, "dy": 50.0},
         "size": {"width": 20.0, "height": 10.0}, "strokeWidth": 1.0, "spacing": 2.0},
        {"type": "text", "id": "lines", "offset": {"dx": 0.0, "dy": 0.0},
         "size": {"width": 20.0, "height": 10.0}, "textOffsetsY": [4.0, 9.0],
         "textComputedOffsetTop": 1.0},
        {"type": "grid", "id": "g0", "size": {"width": 10.0, "height": 25.0}},
        {"type": "grid", "id": "g10", "size": {"width": 10.0, "height": 25.0}, "spacing": 10.0},
        {"type": "rectangle", "id": "turned", "size": {"width": 10.0, "height": 10.0},
         "angle": 90.0}]}]})");
    using Points = QList<QPointF>;
    // The corners clockwise from the top left, then the centre.
    EXPECT_EQ(element(u"r"_qs).getAnchorOffsets(),
              (Points{{10, 10}, {30, 10}, {30, 20}, {10, 20}, {20, 15}}));
    // A text adds points for its inner edge. Stroke width 1 and spacing 2 make an inset of 3,
    // which gives 53 on the left edge and 53 and 67 on the top edge.
    EXPECT_EQ(
        element(u"t"_qs).getAnchorOffsets(),
        (Points{{50, 50}, {70, 50}, {70, 60}, {50, 60}, {60, 55}, {50, 53}, {53, 50}, {67, 50}}));
    // The first four points, the corners, are skipped. The centre (10, 5) follows, then the first
    // line at 4 + 1 = 5 on the left edge. The second line, at 9 + 1 = 10, falls on the bottom-left
    // corner and is dropped, as are the inner edge's points with an inset of 0.
    EXPECT_EQ(element(u"lines"_qs).getAnchorOffsets().mid(4), (Points{{10, 5}, {0, 5}}))
        << "points equal to a corner are kept once";
    EXPECT_EQ(element(u"g0"_qs).getAnchorOffsets(), (Points{{10, 0}, {10, 25}}))
        << "a grid of pitch 0 has no row anchors";
    // Rows lie at 0, 10 and 20; the next one, at 30, would be below the height of 25.
    EXPECT_EQ(element(u"g10"_qs).getAnchorOffsets(),
              (Points{{10, 0}, {10, 25}, {0, 0}, {0, 10}, {0, 20}}));
    const Points turned = element(u"turned"_qs).getAnchorOffsets();
    EXPECT_NEAR(turned[0].x(), 10, 1e-9) << "the top-left corner turns to the top-right";
    EXPECT_NEAR(turned[0].y(), 0, 1e-9);
    // The page's own points are from 0, 0, then its unselected children's.
    const Points page = element(u"p"_qs).getAnchorOffsets();
    EXPECT_EQ(page.mid(0, 5), (Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 50}}));
    // Without this rule an element being moved would be attracted by its own points through the
    // page.
    canvas->setSelected({&element(u"r"_qs)});
    EXPECT_FALSE(element(u"p"_qs).getAnchorOffsets().contains(QPointF(30, 20)))
        << "a selected child adds nothing";
}

// An element at (x, 100) 10 by 10 on a 210 by 297 page, selected so that only the page's
// points attract it.
struct SnapCase
{
    double x;
    bool snap;
    // The distance to add to the element's offset, not the position it ends at.
    QPointF expected;
};

TEST_F(ElementModelTest, APagesAnchorsKeepTheFirstOfEqualPointsAmongMany)
{
    // Forty copies of one square, one of them a hair (1e-13) beside the others, one turned by 90
    // degrees onto the same corners: each point once, in the order first met; the hair's points
    // are points of their own, as the setters compare.
    QString children;
    for (int i = 0; i < 40; ++i) {
        // The one copy that lies beside the others, well inside the list, so that equal squares
        // come both before and after it.
        const double dx = i == 17 ? 10.0000000000001 : 10.0;
        children +=
            QStringLiteral(R"({"type": "rectangle", "id": "r%1", "offset": {"dx": %2, "dy": 10.0},
            "size": {"width": 20.0, "height": 20.0}, "angle": %3},)")
                .arg(i)
                .arg(dx, 0, 'g', 17)
                .arg(i == 30 ? 90.0 : 0.0);
    }
    // Drops the comma after the last rectangle, which JSON does not allow.
    children.chop(1);
    const QByteArray json = (QStringLiteral(R"({"type": "penrova", "children": [{"type": "page",
        "id": "p", "size": {"width": 100.0, "height": 100.0}, "children": [)") +
                             children + QStringLiteral("]}]}"))
                                .toUtf8();
    load(json.constData());
    using Points = QList<QPointF>;
    // The square's five points in the order the first copy gives them. The copy turned about its
    // centre meets the same points starting from another corner and must not change this order.
    const Points square = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {20, 20}};
    Points hair;
    for (const QPointF &p : square)
        hair << QPointF(p.x() + 0.0000000000001, p.y());
    const Points page = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 50}};
    const Points anchors = element(u"p"_qs).getAnchorOffsets();
    // The page's own points come first, then the square's, then those of the hair, which is met
    // later: 5 + 5 + 5 points.
    EXPECT_EQ(anchors, page + square + hair);
    // Exactly: QPointF's own comparison would take the hair's points for the others.
    ASSERT_EQ(anchors.size(), 15);
    // Index 5 is the square's first point and index 10 the hair's; their x values are compared as
    // plain reals.
    EXPECT_NE(anchors[10].x(), anchors[5].x());
}

TEST_F(ElementModelTest, SnapReachesFiveMillimetresAndNoFurther)
{
    // The left edge is at x and the page has a line at 0. A distance of exactly 5 still snaps and
    // gives -5, a millionth more gives 0. Vertically the element covers 100 to 110, too far from
    // the page's lines at 0, 148.5 and 297.
    const SnapCase cases[] = {
        {5.0, true, {-5, 0}},
        {5.000001, true, {0, 0}},
        {2.5, true, {-2.5, 0}},
        {5.0, false, {0, 0}},
    };
    for (const SnapCase &c : cases) {
        SCOPED_TRACE(c.x);
        // Loads again for each case, so that size, offset and selection do not carry over.
        load(kTwoPages);
        ElementModel &r = element(u"r"_qs);
        r.setSize(QSizeF(10, 10));
        r.setOffset(QPointF(c.x, 100));
        canvas->setSelected({&r});
        canvas->setWithSnap(c.snap);
        const QPointF snap = r.getSnap();
        EXPECT_DOUBLE_EQ(snap.x(), c.expected.x());
        EXPECT_DOUBLE_EQ(snap.y(), c.expected.y());
    }
}

TEST_F(ElementModelTest, SnapPicksTheEarlierOfTwoEquallyNearPointsAndSelfAttracts)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    canvas->setSelected({&r});
    // Lines at x 0 (page) only near these points: 3 from the first, 3 from the second.
    EXPECT_DOUBLE_EQ(r.getSnap(QList<QPointF>{{3, 150}, {-3, 150}}).x(), 0.0)
        << "the lines are those near the element's own anchors";
    // Now the left edge is 3 from the line at 0, so that line is a candidate. The first point asks
    // for -3 and the second for +3, equally far, and the first one wins.
    r.setOffset(QPointF(3, 100));
    EXPECT_DOUBLE_EQ(r.getSnap(QList<QPointF>{{3, 150}, {-3, 150}}).x(), -3.0)
        << "the first point's distance is kept on a tie";
    canvas->setSelected({});
    // Unselected, its own points are among the page's, and the nearest line is at distance 0.
    EXPECT_EQ(r.getSnap(), QPointF(0, 0)) << "an unselected element attracts itself";
    // There are lines to snap to, so the zero above is a result and not a lack of candidates.
    EXPECT_FALSE(r.getAnchorCoords().x.isEmpty());
}

TEST_F(ElementModelTest, KeepOnPageBringsAnElementBackToTheInnerEdge)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    // Past the right edge of the page, which is 210 wide. The left edge is brought back to 210 - 3
    // = 207, so a strip of 3 stays on the page.
    r.setOffset(QPointF(250, 20));
    r.keepOnPage();
    EXPECT_DOUBLE_EQ(r.properties().offset.x(), 207.0);
    // Past the top and the left. The size of 20 by 10 comes off here, so that the right and bottom
    // edges end 3 inside the page: x is -17 and y is -7.
    r.setOffset(QPointF(-40, -30));
    r.keepOnPage();
    EXPECT_DOUBLE_EQ(r.properties().offset.x(), 3.0 - 20.0);
    EXPECT_DOUBLE_EQ(r.properties().offset.y(), 3.0 - 10.0);
    r.setOffset(QPointF(100, 100));
    r.keepOnPage();
    EXPECT_EQ(r.properties().offset, QPointF(100, 100)) << "on the page: left alone";
}

TEST_F(ElementModelTest, ChangingPages)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    std::vector<ElementReparentNotification> heard;
    // The subscription is kept in a variable for the whole test, since listening depends on it.
    const ZTSubscription s = canvas->notifications().listen<ElementReparentNotification>(
        [&heard](const ElementReparentNotification &n) { heard.push_back(n); });
    EXPECT_FALSE(r.canMoveToPage()) << "on its own page";
    r.setOffset(QPointF(200, 20)); // 200 to 220: straddles both pages
    EXPECT_FALSE(r.canMoveToPage());
    r.setOffset(QPointF(190, 20)); // its right edge exactly on the first page's right edge
    EXPECT_FALSE(r.canMoveToPage()) << "a corner on the right edge is outside";
    r.setOffset(QPointF(230, 20));
    ASSERT_TRUE(r.canMoveToPage());
    // Sends a request and moves nothing itself: the element still belongs to p1 at the end of this
    // test, and changing the document is left to whoever listens.
    r.moveToPage();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].elementId, u"r");
    EXPECT_EQ(heard[0].parentId, u"p2");
    // The offset is given relative to the new page. That page starts at x 220, so 230 becomes 10.
    EXPECT_EQ(heard[0].offset, QPointF(10, 20));
    // A page is its own page, while the root above the pages has none.
    EXPECT_EQ(element(u"p2"_qs).getPage(), &element(u"p2"_qs));
    EXPECT_EQ(r.getPage(), &element(u"p1"_qs));
    EXPECT_FALSE(canvas->root()->getPage());
}

TEST_F(ElementModelTest, AContainerMayChangePagesButDoesNotAskToMove)
{
    load(R"({"type": "penrova", "children": [
        {"type": "page", "id": "p1", "size": {"width": 210.0, "height": 297.0}, "children": [
          {"type": "container", "id": "container", "offset": {"dx": 230.0, "dy": 10.0}}]},
        {"type": "page", "id": "p2", "offset": {"dx": 220.0, "dy": 0.0},
         "size": {"width": 210.0, "height": 297.0}}]})");
    int heard = 0;
    const ZTSubscription s = canvas->notifications().listen<ElementReparentNotification>(
        [&heard](const ElementReparentNotification &) { ++heard; });
    ElementModel &c = element(u"container"_qs);
    // The container lies at x 230, inside the second page, so the question is answered as for
    // other elements.
    EXPECT_TRUE(c.canMoveToPage());
    c.moveToPage();
    // The answer above is therefore no promise that a notification follows; for a container
    // moveToPage stays silent.
    EXPECT_EQ(heard, 0);
}

TEST_F(ElementModelTest, WrittenFormAndTextForm)
{
    load(kTwoPages);
    ElementModel &r = element(u"r"_qs);
    EXPECT_EQ(r.toString(), u"ElementType.rectangle, r");
    // Compared as text, so the order of the keys counts too. Whole numbers in offset and size keep
    // their ".0", and an empty list of children is still written.
    EXPECT_EQ(text(JsonValue(r.toMap())),
              R"({"type":"rectangle","id":"r","offset":{"dx":10.0,"dy":20.0},)"
              R"("size":{"width":20.0,"height":10.0},"children":[]})");
}

} // namespace
} // namespace zt::penrova
