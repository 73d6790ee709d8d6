/*
 * Pins down how the event bus and the notification chain hand messages to their listeners, and the
 * text that messages give of themselves. The bus queues what is fired, so its tests call
 * drainMicrotasks before they look at results, while the chain runs its listeners inside dispatch
 * and is checked straight after. A listener ends with its ZTSubscription at the latest, so the
 * tests keep subscriptions in named locals, declared after the objects their handlers capture. The
 * text forms need a loaded canvas, as the element events print the id and type of a model.
 */
#include "penrova_fixture.h"

#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_notification_chain.h"
#include "pkg_penrova/events/penrova_events.h"
#include "pkg_penrova/notifications/penrova_notifications.h"
#include "zt_captured_log.h"

namespace zt::penrova {
namespace {

using namespace testing;

// Three messages are queued before the first is delivered: 1, the unselect and 2. Handling 1 adds
// 3 at the end, so the bus works through 1, unselect, 2, 3, and hands each SelectByIdAction to a
// before b because a subscribed first.
TEST(PenrovaEventBus, DeliversLaterInFiringAndSubscriptionOrder)
{
    PenrovaEventBus bus;
    QStringList order;
    const ZTSubscription a =
        bus.listen<SelectByIdAction>([&](const SelectByIdAction &m) { order << u"a:" + m.id; });
    // The check for id 1 keeps this handler from answering its own message: without it, each
    // delivery would queue another 3.
    const ZTSubscription b = bus.listen<SelectByIdAction>([&](const SelectByIdAction &m) {
        order << u"b:" + m.id;
        if (m.id == u"1")
            bus.fire(SelectByIdAction{u"3"_qs}); // after the handler, behind what was fired
    });
    const ZTSubscription c =
        bus.listen<UnselectAllAction>([&](const UnselectAllAction &) { order << u"unselect"_qs; });
    bus.fire(SelectByIdAction{u"1"_qs});
    bus.fire(UnselectAllAction{});
    bus.fire(SelectByIdAction{u"2"_qs});
    EXPECT_TRUE(order.isEmpty()) << "fire returns at once";
    drainMicrotasks();
    EXPECT_EQ(order.join(u' '), u"a:1 b:1 unselect a:2 b:2 a:3 b:3");
}

// Three messages are fired in all, two before any delivery and one from inside the handler, yet
// the count stays at 1. The second one shows that a message already waiting when the subscription
// ends is not delivered to it.
TEST(PenrovaEventBus, OnceEndsBeforeItsHandlerRuns)
{
    PenrovaEventBus bus;
    int heard = 0;
    const ZTSubscription once = bus.once<CanvasLoadReadyEvent>([&](const CanvasLoadReadyEvent &) {
        ++heard;
        bus.fire(CanvasLoadReadyEvent{});
    });
    bus.fire(CanvasLoadReadyEvent{});
    bus.fire(CanvasLoadReadyEvent{});
    drainMicrotasks();
    EXPECT_EQ(heard, 1);
}

// The throwing handler subscribes before the counting one on the same bus, so an exception that
// escaped the delivery would leave onFirst at 0. The second bus has a listener for the same class
// and must stay at 0, as a message reaches the listeners of its own bus.
TEST(PenrovaEventBus, EditorsBusesAreApartAndAThrowingHandlerIsLogged)
{
    zt::testing::CapturedLog log;
    PenrovaEventBus first;
    PenrovaEventBus second;
    int onFirst = 0;
    int onSecond = 0;
    const ZTSubscription thrower = first.listen<ReloadAction>(
        [](const ReloadAction &) { throw std::runtime_error("handler failed"); });
    const ZTSubscription a = first.listen<ReloadAction>([&](const ReloadAction &) { ++onFirst; });
    const ZTSubscription b = second.listen<ReloadAction>([&](const ReloadAction &) { ++onSecond; });
    first.fire(ReloadAction{});
    drainMicrotasks();
    EXPECT_EQ(onFirst, 1) << "the others are still served";
    EXPECT_EQ(onSecond, 0);
    bool logged = false;
    // The search takes a record from any logger and level whose text contains the exception's
    // message, so the words around it are free to change.
    for (const LogRecord &r : log.records)
        logged = logged || r.message.contains(u"handler failed");
    EXPECT_TRUE(logged);
}

TEST(PenrovaEventBus, ListenAllTracesTextFormsWhileSubscribed)
{
    PenrovaEventBus bus;
    QStringList traced;
    {
        // The inner block sets the life of the subscription. The drain has to stand inside it,
        // since delivery comes after fire returns and the subscription is gone at the closing
        // brace. CloseFabAction, fired after the brace, leaves no trace.
        const ZTSubscription all =
            bus.listenAll([&traced](const QString &text) { traced << text; });
        bus.fire(CanvasZoomAction{0.25});
        bus.fire(CanvasPageCountEvent{2});
        drainMicrotasks();
    }
    bus.fire(CloseFabAction{});
    drainMicrotasks();
    // Both prefixes take eight characters, "action:" with one space and "event:" with two, so
    // traced lines align. The zoom command prints as ZoomAction and leaves out its amount of 0.25.
    EXPECT_EQ(traced, (QStringList{u"action: ZoomAction()"_qs,
                                   u"event:  CanvasPageCountEvent(count: 2)"_qs}));
}

// The subscription made last counts as the nearest, so the throwing listener gets the swap before
// canvasState does. The third listener waits for another class and must not hear the swap.
TEST(PenrovaNotificationChain, NearestFirstAndEveryListenerHearsIt)
{
    PenrovaNotificationChain chain;
    QStringList order;
    const ZTSubscription canvasState =
        chain.listen<PageSwapNotification>([&](const PageSwapNotification &n) {
            order << u"canvas %1>%2"_qs.arg(n.fromIndex).arg(n.toIndex);
        });
    const ZTSubscription pageLayout = chain.listen<PageSwapNotification>(
        [&](const PageSwapNotification &) { throw std::runtime_error("layout failed"); });
    const ZTSubscription other =
        chain.listen<PageMoveNotification>([&](const PageMoveNotification &n) {
            // The page id is optional, and the notification sent below leaves it empty, which
            // gives "move none".
            order << u"move "_qs + n.pageId.value_or(u"none"_qs);
        });
    zt::testing::CapturedLog log;
    // No drain follows the two calls, as the listeners have run when dispatch returns. The
    // exception must stay inside dispatch, or the test would end here before the second call.
    chain.dispatch(PageSwapNotification{0, 1});
    chain.dispatch(PageMoveNotification{});
    EXPECT_EQ(order, (QStringList{u"canvas 0>1"_qs, u"move none"_qs}))
        << "synchronous; a throwing nearer listener does not stop the farther one";
}

using BusTextForms = CanvasFixture;

// Every command's and event's text form.
TEST_F(BusTextForms, EveryMessageHasItsTextForm)
{
    load(kTwoPages);
    // The six events about one element take a pointer to a model and print its id and type, so a
    // real rectangle from the loaded document is needed.
    const ElementModel *r = &element(u"r"_qs);
    // A plain QObject is enough: the text says ZTRichTextController although the object is none,
    // so it depends on the pointer being set and not on the object's class.
    QObject controller;
    // Each text is taken while the table is built, so the messages can be temporaries. Not all
    // they carry is printed: UpdateStaticTextByIdAction leaves out the text x, and
    // DocumentColorsEvent shows no colours. The comparison is exact, so a change to a toString,
    // even in its spacing, has to be made here as well.
    const std::pair<QString, const char *> forms[] = {
        {AddCircleAction{}.toString(), "action: AddCircleAction()"},
        {AddEllipseAction{}.toString(), "action: AddEllipseAction()"},
        {AddGridAction{}.toString(), "action: AddGridAction()"},
        {AddImageAction{}.toString(), "action: AddImageAction()"},
        {AddLineAction{}.toString(), "action: AddLineAction()"},
        {AddPageAction{}.toString(), "action: AddPageAction()"},
        {AddPlaceholderAction{}.toString(), "action: AddPlaceholderAction()"},
        {AddRectangleAction{}.toString(), "action: AddRectangleAction()"},
        {AddTextAction{}.toString(), "action: AddTextAction()"},
        {AddTriangleAction{}.toString(), "action: AddTriangleAction()"},
        {CanvasToggleZoomAction{}.toString(), "action: CanvasToggleZoomAction()"},
        {CanvasZoomAction{-0.25}.toString(), "action: ZoomAction()"},
        {ClearCanvasAction{}.toString(), "action: ClearCanvasAction()"},
        {CloseFabAction{}.toString(), "action: CloseFabAction()"},
        {ConvertAction{}.toString(), "action: ConvertAction()"},
        {DuplicateElementsAction{}.toString(), "action: DuplicateElementsAction()"},
        {EditByIdAction{u"e"_qs}.toString(), "action: EditByIdAction(id: e)"},
        {GroupElementsAction{}.toString(), "action: GroupElementsAction()"},
        {LoadAction{JsonMap::create()}.toString(), "action: LoadAction(json: json))"},
        {LowerElementsAction{}.toString(), "action: LowerElementsAction()"},
        {LowerElementsToBottomAction{}.toString(), "action: LowerElementsToBottomAction()"},
        {QueryCanvasWithSnapAction{}.toString(), "action: QueryCanvasWithSnapAction()"},
        {RaiseElementsAction{}.toString(), "action: RaiseElementsAction()"},
        {RaiseElementsToTopAction{}.toString(), "action: RaiseElementsToTopAction()"},
        {ReformatAction{}.toString(), "action: ReformatAction()"},
        {ReformatByIdAction{u"t"_qs, {}}.toString(), "action: ReformatByIdAction(id: t)"},
        {ReloadAction{}.toString(), "action: ReloadAction()"},
        {ReloadAndSelectByIdAction{}.toString(), "action: ReloadAndSelectByIdAction()"},
        {RemoveElementsAction{}.toString(), "action: RemoveElementsAction()"},
        {RemovePageAction{}.toString(), "action: RemovePageAction()"},
        {RestoreImageAspectRatioAction{}.toString(), "action: RestoreImageAspectRatioAction()"},
        {SelectByIdAction{u"s"_qs}.toString(), "action: SelectByIdAction(id: s)"},
        {SelectByIdAfterCanvasLoadAction{u"container"_qs}.toString(),
         "action: SelectByIdAfterCanvasLoadAction(id: container)"},
        {StraightenElementsAction{}.toString(), "action: StraightenElementsAction()"},
        {UngroupElementsByIdAction{u"g"_qs}.toString(), "action: UngroupElementsByIdAction(id: g)"},
        {UnselectAllAction{}.toString(), "action: UnselectAllAction()"},
        {UnselectByIdAction{}.toString(), "action: UnselectByIdAction()"},
        {UpdateStaticTextByIdAction{u"t"_qs, u"x"_qs}.toString(),
         "action: UpdateStaticTextByIdAction(id: t)"},
        {WithSnapAction{false}.toString(), "action: WithSnapAction(withSnap: false)"},
        {CanvasDoubleTapEvent{}.toString(), "event:  CanvasDoubleTapEvent()"},
        {CanvasLoadReadyEvent{}.toString(), "event:  CanvasLoadReadyEvent()"},
        {CanvasPageCountEvent{3}.toString(), "event:  CanvasPageCountEvent(count: 3)"},
        {CanvasPointerUpEvent{}.toString(), "event:  CanvasPointerUpEvent()"},
        {CanvasTapEvent{}.toString(), "event:  CanvasTapEvent()"},
        {CanvasWithSnapChangedEvent{true}.toString(),
         "event:  CanvasWithSnapChangedEvent(snap: true)"},
        {ColorSelectedEvent{u"FF0000"_qs}.toString(), "event:  ColorSelectedEvent()"},
        {DocumentColorsEvent{{u"FF0000"_qs}}.toString(), "event:  DocumentColorsEvent()"},
        {ElementChangedEvent(r).toString(),
         "event:  ElementChangedEvent(model: r, ElementType.rectangle)"},
        {ElementMovingEvent(r).toString(),
         "event:  ElementMovingEvent(model: r, ElementType.rectangle)"},
        {ElementRotatingEvent(r).toString(),
         "event:  ElementRotatingEvent(model: r, ElementType.rectangle)"},
        {ElementSelectedEvent(r).toString(),
         "event:  ElementSelectedEvent(model: r, ElementType.rectangle)"},
        {ElementSizingEvent(r).toString(),
         "event:  ElementSizingEvent(model: r, ElementType.rectangle)"},
        {ElementUnselectedEvent(r).toString(),
         "event:  ElementUnselectedEvent(model: r, ElementType.rectangle)"},
        {ElementsRemovedEvent{}.toString(), "event:  ElementsRemovedEvent()"},
        {ReformatReadyEvent{}.toString(), "event:  ReformatReadyEvent()"},
        {TextEditingControllerEvent{&controller}.toString(),
         "event:  TextEditingControllerEvent(controller: ZTRichTextController)"},
        {TextEditingControllerEvent{}.toString(),
         "event:  TextEditingControllerEvent(controller: null)"},
    };
    // The sum is 39 commands, 16 events with one row each and the controller event with two: 39 +
    // 16 + 2 = 57. It checks the length of this table alone, so a new message class needs a row
    // and a higher count by hand.
    EXPECT_EQ(std::size(forms), 57u) << "39 commands, 17 events, the controller's two forms";
    for (const auto &[form, expected] : forms)
        EXPECT_EQ(form, QString::fromUtf8(expected));
}

} // namespace
} // namespace zt::penrova
