/*
 * Checks how selecting, wrapping, grouping, stacking and moving, and then the view, colour and
 * image commands, change a loaded canvas. A test loads a JSON document through the shared fixture,
 * fires actions or dispatches canvas notifications, drains the microtasks where work finishes
 * late, and reads back the element tree, the selection, the edit list and the events heard. Loose
 * elements selected together sit in a temporary element with the id container, so the selection is
 * then one id and the members' offsets count from that wrapper. The helpers turn such offsets and
 * angles back into page terms, so that positions before and after a wrap can be compared.
 */
#include "canvas_state_fixture.h"

#include "zt_captured_log.h"

#include <cmath>
#include <numbers>

namespace zt::penrova {
namespace {

using namespace testing;
using CanvasSelection = CanvasStateFixture;
using CanvasCommands = CanvasStateFixture;

// Where an element's centre is shown on its page: through a container's or group's turn.
QPointF shownCentre(const ElementModel &element)
{
    // Only the direct parent is looked at. For an element on a page or one level below it the
    // result is in page coordinates; deeper down it is relative to whatever holds the parent.
    const ElementProperties &p = element.properties();
    // The element's own angle plays no part, since a turn about the centre leaves the centre where
    // it is.
    QPointF centre = p.offset + QPointF(p.size.width() / 2, p.size.height() / 2);
    const ElementModel *parent = element.parentModel();
    // On a page the offset already counts from the page, so the centre is final; in a container or
    // group it still has to be turned and shifted.
    if (parent && parent->type() != ElementType::page) {
        const ElementProperties &c = parent->properties();
        const QPointF pivot(c.size.width() / 2, c.size.height() / 2);
        const double r = c.angle * std::numbers::pi / 180.0;
        // The turn is taken about the parent's middle. A centre 40 right of and 10 below the
        // pivot, turned by 30 degrees, lands 40 * 0.866 - 10 * 0.5 = 29.64 right and 40 * 0.5 + 10
        // * 0.866 = 28.66 below.
        const QPointF d = centre - pivot;
        centre = c.offset + pivot +
                 QPointF(d.x() * std::cos(r) - d.y() * std::sin(r),
                         d.x() * std::sin(r) + d.y() * std::cos(r));
    }
    return centre;
}

// Adds the turn of a container or group to the element's own, so the sum stays the same whether 30
// degrees are held by the wrapper or by the member. It is not brought back into 0 to 360.
double shownAngle(const ElementModel &element)
{
    const ElementModel *parent = element.parentModel();
    return element.properties().angle +
           (parent && parent->type() != ElementType::page ? parent->properties().angle : 0.0);
}

void expectNear(QPointF a, QPointF b)
{
    // The positions went through sines and cosines on both sides, so they agree only up to
    // rounding.
    EXPECT_NEAR(a.x(), b.x(), 1e-5);
    EXPECT_NEAR(a.y(), b.y(), 1e-5);
}

// Goes through the rules in one run, so each step starts from the selection the step before left
// behind; moving a step changes what the later ones prove.
TEST_F(CanvasSelection, TheSelectionRules)
{
    load(kCanvasDocument);
    // A page while elements are selected: neither stays selected.
    select(u"r1"_qs);
    // With r1 selected this only clears the selection. It takes the second request for p2, below,
    // to select the page.
    select(u"p2"_qs);
    EXPECT_TRUE(selectedIds().isEmpty());
    // A page while a page is selected: that one goes, the new one can be dragged.
    select(u"p2"_qs);
    EXPECT_TRUE(element(u"p2"_qs).properties().withMove);
    select(u"p3"_qs);
    EXPECT_EQ(selectedIds(), QStringList{u"p3"_qs});
    // The drag flag has to leave with the selection, otherwise two pages could be dragged at once.
    EXPECT_FALSE(element(u"p2"_qs).properties().withMove);
    EXPECT_TRUE(element(u"p3"_qs).properties().withMove);
    // Selecting the selected page again unselects and reselects it.
    const size_t selections = selectedEvents.messages.size();
    // Both counts are taken after p3 is selected, so the one extra message of each kind can only
    // come from selecting it again.
    const size_t unselections = unselectedEvents.messages.size();
    select(u"p3"_qs);
    EXPECT_EQ(selectedEvents.messages.size(), selections + 1);
    EXPECT_EQ(unselectedEvents.messages.size(), unselections + 1);
    fire(UnselectAllAction{});
    EXPECT_FALSE(element(u"p3"_qs).properties().withMove);

    // Another parent: the selection is cleared and the element stays out.
    select(u"r1"_qs);
    select(u"p2t"_qs);
    EXPECT_TRUE(selectedIds().isEmpty());
    // A group's child only alone.
    select(u"r1"_qs);
    // Unlike the element of another page above, a group's child leaves the present selection
    // alone: r1 stays selected.
    select(u"g1e"_qs);
    EXPECT_EQ(selectedIds(), QStringList{u"r1"_qs});
    // The selected element again: nothing, no event.
    const size_t before = selectedEvents.messages.size();
    select(u"r1"_qs);
    EXPECT_EQ(selectedEvents.messages.size(), before);
    fire(UnselectAllAction{});
    // The same child is accepted now that nothing else is selected.
    select(u"g1e"_qs);
    EXPECT_EQ(selectedIds(), QStringList{u"g1e"_qs});

    // The capture has to exist before the unknown id is selected, or the message would be missed.
    zt::testing::CapturedLog log(u"PenrovaCanvas"_qs);
    select(u"nothing"_qs);
    EXPECT_EQ(log.messages(u"PenrovaCanvas"_qs, Level::INFO).filter(u"cannot find").size(), 1);
}

// Shows the wrapper's geometry and bookkeeping: its box is the union of its members, and it
// remembers the page's order from before the wrap.
TEST_F(CanvasSelection, TwoLooseElementsAreWrappedIntoAContainerAboveTheirPage)
{
    load(kCanvasDocument);
    select(u"r1"_qs);
    select(u"t1"_qs);
    EXPECT_EQ(selectedIds(), QStringList{u"container"_qs});
    // The members have left the page's child list, and the wrapper comes last, above the siblings
    // that were not selected.
    EXPECT_EQ(childIds(u"p1"_qs), (QStringList{u"c1"_qs, u"g1"_qs, u"container"_qs}));
    const ElementModel &container = element(u"container"_qs);
    const ElementProperties &p = container.properties();
    EXPECT_EQ(p.type, ElementType::container);
    EXPECT_EQ(p.offset, QPointF(10, 10));
    EXPECT_EQ(p.size, QSizeF(90, 30));
    EXPECT_EQ(p.fillColors, QList<QRgb>{0x1418FFFFu});
    EXPECT_FALSE(p.withSize);
    EXPECT_TRUE(p.withRotate);
    // All four former children of the page are listed, not just the two wrapped ones. Without c1
    // and g1 in the list, unwrapping could not tell that r1 belongs below c1 and t1 between c1 and
    // g1.
    EXPECT_EQ(p.childOrder, (QStringList{u"r1"_qs, u"c1"_qs, u"t1"_qs, u"g1"_qs}));
    EXPECT_EQ(childIds(u"container"_qs), (QStringList{u"r1"_qs, u"t1"_qs}));
    // Relative to the wrapper: its offset (10, 10) plus (80, 20) puts t1 at (90, 30) on the page.
    EXPECT_EQ(element(u"t1"_qs).properties().offset, QPointF(80, 20));
    // The last event carries the wrapper and not t1, the element that was asked for.
    EXPECT_EQ(selectedEvents.messages.back().model.id, u"container");
}

TEST_F(CanvasSelection, ARotatedContainerPutsItsMembersBackWhereShownAndAtTheirPlaces)
{
    load(kCanvasDocument);
    select(u"r1"_qs);
    select(u"t1"_qs);
    element(u"container"_qs).setAngle(30);
    // Both centres are noted while the members still sit in the turned wrapper; after unselecting,
    // that wrapper no longer exists to compute them from.
    const QPointF r1 = shownCentre(element(u"r1"_qs));
    const QPointF t1 = shownCentre(element(u"t1"_qs));
    fire(UnselectAllAction{});
    EXPECT_FALSE(canvas().elementById(u"container"_qs));
    // The wrapper lay on top with r1 and t1 inside, yet both return to their old places between
    // the others, as its child order says.
    EXPECT_EQ(childIds(u"p1"_qs), (QStringList{u"r1"_qs, u"c1"_qs, u"t1"_qs, u"g1"_qs}));
    expectNear(shownCentre(element(u"r1"_qs)), r1);
    expectNear(shownCentre(element(u"t1"_qs)), t1);
    // The wrapper's 30 degrees have passed to the member, which had none of its own.
    EXPECT_EQ(element(u"r1"_qs).properties().angle, 30.0);
}

// The old members come back to the page where they are shown before the box of the grown
// selection is taken, so nothing jumps.
TEST_F(CanvasSelection, ExtendingARotatedContainerKeepsEveryMemberWhereItIsShown)
{
    load(kCanvasDocument);
    select(u"r1"_qs);
    select(u"c1"_qs);
    element(u"container"_qs).setAngle(30);
    const QPointF r1 = shownCentre(element(u"r1"_qs));
    const QPointF c1 = shownCentre(element(u"c1"_qs));
    // t1 is still a direct child of the page here, so its centre is noted without any turn.
    const QPointF t1 = shownCentre(element(u"t1"_qs));
    // Dissolves the turned wrapper and builds a new one under the same id, so anything read from
    // the old one has to be looked up again afterwards.
    select(u"t1"_qs);
    ASSERT_EQ(selectedIds(), QStringList{u"container"_qs});
    EXPECT_EQ(childIds(u"container"_qs), (QStringList{u"r1"_qs, u"c1"_qs, u"t1"_qs}));
    const ElementProperties &box = element(u"container"_qs).properties();
    // The new box is straight although two members are turned: r1 and c1 now hold the 30 degrees
    // themselves.
    EXPECT_EQ(box.angle, 0.0);
    EXPECT_FALSE(box.withRotate) << "an extended container never turns";
    // The order is the page's full one again, not the one with a wrapper in it. It can only be
    // right if the old members were back at their places when it was taken.
    EXPECT_EQ(box.childOrder, (QStringList{u"r1"_qs, u"c1"_qs, u"t1"_qs, u"g1"_qs}));
    expectNear(shownCentre(element(u"r1"_qs)), r1);
    expectNear(shownCentre(element(u"c1"_qs)), c1);
    expectNear(shownCentre(element(u"t1"_qs)), t1);
    EXPECT_EQ(shownAngle(element(u"r1"_qs)), 30.0);
    EXPECT_EQ(shownAngle(element(u"t1"_qs)), 0.0);
}

// Runs the stacking commands over a table. A child list runs from bottom to top, so raising moves
// an id towards the end of the list.
TEST_F(CanvasSelection, Stacking)
{
    struct Case
    {
        const char *what;
        QStringList selected;
        std::function<void(CanvasStateFixture &)> command;
        // The element whose child list is compared: the page for its elements, the root for a
        // page.
        QString parent;
        QStringList order;
    };
    const Case cases[] = {
        {"the top stays",
         {u"g1"_qs},
         sending(RaiseElementsAction{}),
         u"p1"_qs,
         {u"r1"_qs, u"c1"_qs, u"t1"_qs, u"g1"_qs}},
        {"one up",
         {u"r1"_qs},
         sending(RaiseElementsAction{}),
         u"p1"_qs,
         {u"c1"_qs, u"r1"_qs, u"t1"_qs, u"g1"_qs}},
        {"one down",
         {u"g1"_qs},
         sending(LowerElementsAction{}),
         u"p1"_qs,
         {u"r1"_qs, u"c1"_qs, u"g1"_qs, u"t1"_qs}},
        {"to the top",
         {u"r1"_qs},
         sending(RaiseElementsToTopAction{}),
         u"p1"_qs,
         {u"c1"_qs, u"t1"_qs, u"g1"_qs, u"r1"_qs}},
        {"to the bottom",
         {u"g1"_qs},
         sending(LowerElementsToBottomAction{}),
         u"p1"_qs,
         {u"g1"_qs, u"r1"_qs, u"c1"_qs, u"t1"_qs}},
        {"a page moves one place",
         {u"p1"_qs},
         sending(RaiseElementsAction{}),
         u"penrova"_qs,
         {u"p2"_qs, u"p1"_qs, u"p3"_qs}},
        {"a multi-selection to the top, in its own order",
         {u"t1"_qs, u"r1"_qs},
         [](CanvasStateFixture &f) {
             // The members are wrapped again after the move, so the page's list shows container in
             // their place. Unselecting dissolves it and brings r1 and t1 into the list; they were
             // picked as t1, r1 but keep their document order.
             f.fire(RaiseElementsToTopAction{});
             EXPECT_EQ(f.selectedIds(), QStringList{u"container"_qs}) << "wrapped again";
             f.fire(UnselectAllAction{});
         },
         u"p1"_qs,
         {u"c1"_qs, u"g1"_qs, u"r1"_qs, u"t1"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a fresh document, so no row sees the order an earlier one made.
        loadSelecting(kCanvasDocument, c.selected);
        c.command(*this);
        drainMicrotasks();
        EXPECT_EQ(childIds(c.parent), c.order);
        // The row with two elements is left out: it ends with nothing selected, and its selection
        // had the wrapper's id.
        if (c.selected.size() == 1)
            EXPECT_EQ(selectedIds(), c.selected) << "selected again after its reload";
    }
}

TEST_F(CanvasSelection, UngroupingRestoresTheOrderAndNamesTheGapsOfItsChildOrder)
{
    // The group's child order names a child that does not exist and leaves out z, so restoring has
    // to cope with both gaps.
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
      {"type": "rectangle", "id": "a"},
      {"type": "group", "id": "grp", "offset": {"dx": 10.0, "dy": 10.0},
       "childOrder": ["a", "gone", "m"], "children": [{"type": "rectangle", "id": "m"}]},
      {"type": "rectangle", "id": "z"}]}]})");
    zt::testing::CapturedLog log(u"SelectionController"_qs);
    fire(UngroupElementsByIdAction{u"grp"_qs});
    // Built from the child order: a is first, gone is skipped, m follows, and the unlisted z is
    // appended. Dropping z instead would lose an element.
    EXPECT_EQ(childIds(u"p"_qs), (QStringList{u"a"_qs, u"m"_qs, u"z"_qs}));
    // m gave no offset of its own, so it lands exactly on the group's (10, 10).
    EXPECT_EQ(element(u"m"_qs).properties().offset, QPointF(10, 10));
    EXPECT_EQ(log.messages(u"SelectionController"_qs, Level::WARNING),
              (QStringList{u"unwrapContainer: child \"gone\" referenced in childOrder was not "
                           u"found \u2014 skipping."_qs,
                           u"unwrapContainer: childOrder was incomplete \u2014 [z] were not "
                           u"listed; appending to preserve them."_qs}));
    // One report for the whole page, although the group went and a member came in.
    EXPECT_EQ(edits, QStringList{u"p:children"_qs});

    // A nested group's members stay in the group around it.
    load(kCanvasDocument);
    fire(UngroupElementsByIdAction{u"g1g"_qs});
    // The freed rectangle becomes a child of g1, the next group out, and its offset counts from
    // there; the page's own list does not change.
    EXPECT_EQ(childIds(u"g1"_qs), (QStringList{u"g1e"_qs, u"g1gr"_qs}));
    EXPECT_EQ(element(u"g1gr"_qs).properties().offset, QPointF(30, 20));
    EXPECT_EQ(childIds(u"p1"_qs), (QStringList{u"r1"_qs, u"c1"_qs, u"t1"_qs, u"g1"_qs}));
    EXPECT_EQ(edits, QStringList{u"g1:children"_qs});
}

TEST_F(CanvasSelection, GroupingMakesALastingGroupSelectedAfterItsLoad)
{
    load(kCanvasDocument);
    select(u"r1"_qs);
    select(u"c1"_qs);
    // Turns the temporary wrapper into a real group with an id of its own.
    fire(GroupElementsAction{});
    ASSERT_EQ(selectedIds(), QStringList{u"new-1"_qs});
    const ElementModel &group = element(u"new-1"_qs);
    EXPECT_EQ(group.type(), ElementType::group);
    // Fully transparent, in place of the tint the temporary wrapper has.
    EXPECT_EQ(group.properties().fillColors, QList<QRgb>{0u});
    EXPECT_EQ(childIds(u"new-1"_qs), (QStringList{u"r1"_qs, u"c1"_qs}));
    fire(UnselectAllAction{});
    EXPECT_TRUE(canvas().elementById(u"new-1"_qs)) << "a group stays when unselected";
    // The group kept the page's order from the time of wrapping, which is why its members find
    // their places even after it was unselected.
    fire(UngroupElementsByIdAction{u"new-1"_qs});
    EXPECT_EQ(childIds(u"p1"_qs), (QStringList{u"r1"_qs, u"c1"_qs, u"t1"_qs, u"g1"_qs}))
        << "every member at its former place";
}

TEST_F(CanvasSelection, ElementsDroppedOnAnotherPageMoveThere)
{
    load(kCanvasDocument);
    // Counted after the load, so the comparison below shows that the drop adds no ready event.
    const size_t readies = ready.messages.size();
    canvas().notifications().dispatch(
        ElementReparentNotification{u"r1"_qs, u"p3"_qs, QPointF(5, 6)});
    drainMicrotasks();
    EXPECT_EQ(childIds(u"p3"_qs), QStringList{u"r1"_qs});
    EXPECT_EQ(element(u"r1"_qs).properties().offset, QPointF(5, 6));
    EXPECT_EQ(ready.messages.size(), readies) << "the three notifications run no pass";
    // The target page does not exist, so r1 stays on p3.
    canvas().notifications().dispatch(ElementReparentNotification{u"r1"_qs, u"gone"_qs, {}});
    EXPECT_EQ(childIds(u"p3"_qs), QStringList{u"r1"_qs}) << "reloaded unchanged";

    // A multi-selection dropped over p3 becomes a group there.
    select(u"c1"_qs);
    select(u"t1"_qs);
    // The offset still counts from p1, where the wrapper was made. p3 starts 380 further right at
    // the same height, so x becomes 400 - 380 = 20 and y stays 50.
    element(u"container"_qs).setOffset(QPointF(400, 50));
    canvas().notifications().dispatch(ContainerReparentNotification{});
    drainMicrotasks();
    // Two children: r1 from the first drop and the new group above it. The list must not be empty
    // when its last id is taken below.
    ASSERT_EQ(childIds(u"p3"_qs).size(), 2);
    const ElementModel &group = element(childIds(u"p3"_qs).back());
    EXPECT_EQ(group.type(), ElementType::group);
    EXPECT_EQ(group.properties().offset, QPointF(20, 50));
    EXPECT_EQ(childIds(group.id()), (QStringList{u"c1"_qs, u"t1"_qs}));
}

// Each row gives a start scale, the step added to it and the scale and offset that must follow.
TEST_F(CanvasCommands, ZoomKeepsTheCentreWithinItsLimits)
{
    struct Case
    {
        double scale;
        double delta;
        double expected;
        QPointF offset;
    };
    // The view's centre is (400, 300). At 10 the upper limit holds and nothing moves. 0.6 - 0.25 =
    // 0.35 is raised to 0.5, and x becomes 400 - 400 * 0.5 / 0.6 = 66.67. From 1 to 1.25, x
    // becomes 400 - 400 * 1.25 = -100 and y 300 - 375 = -75.
    for (const Case &c : {Case{10, 0.25, 10, {0, 0}}, Case{0.6, -0.25, 0.5, {400.0 / 6, 50}},
                          Case{1, 0.25, 1.25, {-100, -75}}}) {
        SCOPED_TRACE(c.scale);
        make();
        // Without a size there is no centre to hold, which is the case tested after the loop.
        state->ON_SizeChanged(QSizeF(800, 600));
        canvas().setScale(c.scale);
        fire(CanvasZoomAction{c.delta});
        EXPECT_DOUBLE_EQ(canvas().scale(), c.expected);
        EXPECT_NEAR(canvas().offset().x(), c.offset.x(), 1e-9);
        EXPECT_NEAR(canvas().offset().y(), c.offset.y(), 1e-9);
    }
    make();
    fire(CanvasZoomAction{0.25});
    EXPECT_EQ(canvas().offset(), QPointF(0, 0)) << "not measured yet: about the origin";
}

TEST_F(CanvasCommands, ToggledZoomFitsTheFirstPageOrGoesBackToOne)
{
    fire(CanvasToggleZoomAction{});
    EXPECT_EQ(canvas().scale(), 1.0) << "an empty document";
    load(kCanvasDocument);
    canvas().viewSize = QSizeF(900, 700);
    canvas().setOffset(QPointF(5, 5));
    fire(CanvasToggleZoomAction{});
    // The height decides: 700 is divided by 337, which is the page's 297 and 40 more. The offset
    // set above is dropped with the fit.
    EXPECT_DOUBLE_EQ(canvas().scale(), 700.0 / 337.0);
    EXPECT_EQ(canvas().offset(), QPointF(0, 0));
    fire(CanvasToggleZoomAction{});
    EXPECT_EQ(canvas().scale(), 1.0);
    // A scale that is neither 1 nor the fitted one goes back to 1; the fit is only reached from 1.
    canvas().setScale(1.25);
    fire(CanvasToggleZoomAction{});
    EXPECT_EQ(canvas().scale(), 1.0);
}

TEST_F(CanvasCommands, StraighteningSnapsToQuarterTurns)
{
    load(kCanvasDocument);
    select(u"r1"_qs);
    // A tie goes to the lower quarter: 45 gives 0 and 315 gives 270. 359 comes out as 0 rather
    // than 360.
    for (const auto &[from, to] :
         {std::pair{44.0, 0.0}, std::pair{45.0, 0.0}, std::pair{46.0, 90.0},
          std::pair{315.0, 270.0}, std::pair{-30.0, 0.0}, std::pair{359.0, 0.0}}) {
        SCOPED_TRACE(from);
        element(u"r1"_qs).setAngle(from);
        fire(StraightenElementsAction{});
        EXPECT_EQ(element(u"r1"_qs).properties().angle, to);
    }
    // An unturned container: each member where it lies on its page.
    fire(UnselectAllAction{});
    // Turned while still on the page, before the wrap, so the 46 degrees belong to t1 and the
    // container itself is straight.
    element(u"t1"_qs).setAngle(46);
    select(u"r1"_qs);
    select(u"t1"_qs);
    // The setter calls above have left reports of their own.
    edits.clear();
    fire(StraightenElementsAction{});
    EXPECT_TRUE(selectedIds().isEmpty());
    EXPECT_EQ(element(u"t1"_qs).properties().angle, 90.0);
    // r1 was straight already and is not reported, and neither is the dissolving of the container.
    EXPECT_EQ(edits, QStringList{u"t1:angle"_qs});
}

TEST_F(CanvasCommands, RestoredProportionsFollowTheImage)
{
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
             {"type": "image", "id": "i", "size": {"width": 50.0, "height": 25.0}}]}]})");
    select(u"i"_qs);
    fire(RestoreImageAspectRatioAction{});
    EXPECT_EQ(element(u"i"_qs).properties().size, QSizeF(50, 25)) << "not measured: unchanged";
    // The width of 50 stays and the height follows the picture: 50 * 1000 / 1000 = 50, then 50 *
    // 500 / 2000 = 12.5.
    for (const auto &[image, size] : {std::pair{QSizeF(1000, 1000), QSizeF(50, 50)},
                                      std::pair{QSizeF(2000, 500), QSizeF(50, 12.5)}}) {
        element(u"i"_qs).setImageSize(image);
        fire(RestoreImageAspectRatioAction{});
        EXPECT_EQ(element(u"i"_qs).properties().size, size);
    }
}

TEST_F(CanvasCommands, SnapIsAnsweredAlwaysAndDocumentColoursFollowTheDocument)
{
    // Has to listen before the first query. Each of the two queries is answered, though the value
    // did not change between them, and the third message comes from switching snap off.
    Heard<CanvasWithSnapChangedEvent> snap(bus);
    fire(QueryCanvasWithSnapAction{});
    fire(QueryCanvasWithSnapAction{});
    fire(WithSnapAction{false});
    ASSERT_EQ(snap.messages.size(), 3u);
    EXPECT_TRUE(snap.messages[1].snap);
    EXPECT_FALSE(snap.messages[2].snap);

    load(kCanvasDocument);
    const size_t reported = colors.messages.size();
    fire(ColorSelectedEvent{u"123456"_qs});
    EXPECT_TRUE(state->documentColors().contains(u"123456"));
    EXPECT_TRUE(text(JsonValue(state->toMap())).contains(u"123456")) << "saved with the document";
    EXPECT_EQ(colors.messages.size(), reported) << "no event for a picked colour";
    // A change that alters the colours reports them, the picked one among them until a load.
    element(u"r1"_qs).setFillColors({0xFFAB0000u});
    // The colours are compared in a microtask after the change, so the event is there only once
    // this has run.
    drainMicrotasks();
    ASSERT_EQ(colors.messages.size(), reported + 1);
    EXPECT_TRUE(colors.messages.back().colors.contains(u"AB0000"));
    EXPECT_TRUE(colors.messages.back().colors.contains(u"123456"));
    element(u"r1"_qs).setOffset(QPointF(1, 1));
    drainMicrotasks();
    EXPECT_EQ(colors.messages.size(), reported + 1) << "the same colours: no event";
    // The reload forgets the picked colour. Together with the change after it, it adds exactly one
    // event.
    fire(ReloadAction{});
    element(u"r1"_qs).setFillColors({0xFF00AB00u});
    drainMicrotasks();
    ASSERT_EQ(colors.messages.size(), reported + 2);
    EXPECT_FALSE(colors.messages.back().colors.contains(u"123456"));
}

TEST_F(CanvasCommands, AChosenImageIsSetThroughTheSettersAndItsElementSelectedAgain)
{
    load(R"({"type": "penrova", "children": [{"type": "page", "id": "p", "children": [
             {"type": "image", "id": "i", "imageId": "503",
              "imageSize": {"width": 1200.0, "height": 800.0}}]}]})");
    images->chosen = u"816"_qs;
    images->pageCount = 3;
    images->isPdf = true;
    images->trimbox = PdfRect(3, 3, 213, 300);
    // Asks with the present image id and marks the element as being edited; nothing else happens
    // until the answer is completed.
    fire(EditByIdAction{u"i"_qs});
    EXPECT_TRUE(element(u"i"_qs).editing());
    EXPECT_EQ(images->asked, QStringList{u"503"_qs});
    images->answer.complete();
    drainMicrotasks();
    const ElementProperties &p = element(u"i"_qs).properties();
    EXPECT_EQ(p.imageId, u"816");
    EXPECT_TRUE(p.imageIsPdf);
    // The old width stays and the height becomes 0.
    EXPECT_EQ(p.imageSize, QSizeF(1200, 0));
    EXPECT_EQ(p.pageCount, 3);
    EXPECT_EQ(p.trimbox.urx, 213.0);
    EXPECT_EQ(p.trimbox.ury, 300.0);
    // The five values are reported one by one, in the order they are set.
    EXPECT_EQ(edits, (QStringList{u"i:imageId"_qs, u"i:imageIsPdf"_qs, u"i:imageSize"_qs,
                                  u"i:pageCount"_qs, u"i:trimbox"_qs}));
    EXPECT_EQ(images->loaded, QStringList{u"816"_qs});
    EXPECT_TRUE(canvas().images.contains(u"816:0"_qs));
    EXPECT_EQ(selectedIds(), QStringList{u"i"_qs});
}

TEST_F(CanvasCommands, ALateImageChoiceForAnElementThatIsGoneIsDropped)
{
    const char *withImage = R"({"type": "penrova", "children": [{"type": "page", "id": "p",
        "children": [{"type": "image", "id": "i", "imageId": "503"}]}]})";
    load(withImage);
    images->chosen = u"816"_qs;
    fire(EditByIdAction{u"i"_qs});
    // Removing works on the selection, so the element is selected while its image choice is still
    // open.
    select(u"i"_qs);
    fire(RemoveElementsAction{});
    // Drops the report of the removal itself, so that a late write would be the only entry.
    edits.clear();
    const size_t selections = selectCommands.messages.size();
    images->answer.complete();
    drainMicrotasks();
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_EQ(selectCommands.messages.size(), selections);
    EXPECT_TRUE(images->loaded.isEmpty()) << "no picture fetched for it";

    // Found again by id in the document loaded meanwhile.
    images->answer = ZTCompletion();
    // The new completion above is needed first: the old one has already ended and would not hold
    // the choice open.
    load(withImage);
    fire(EditByIdAction{u"i"_qs});
    // The reload comes between the question and its answer, so the answer has to reach the element
    // of the reloaded document.
    fire(ReloadAction{});
    images->answer.complete();
    drainMicrotasks();
    EXPECT_EQ(element(u"i"_qs).properties().imageId, u"816");
}

} // namespace
} // namespace zt::penrova
