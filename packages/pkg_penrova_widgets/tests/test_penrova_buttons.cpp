// The toolbar's buttons: the commands each fires in order, the reformat completion, the
// questions and the snap toggle, over one bus.
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/events/canvas_with_snap_changed_event.h"
#include "pkg_penrova/events/reformat_ready_event.h"
#include "pkg_penrova_widgets/buttons/penrova_buttons.h"
#include "pkg_penrova_widgets/buttons/penrova_question_dialog.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/fab/zt_expandable_fab.h"
#include "pkg_widgets/icons/zt_control_icons.h"

#include "zt_until.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zt::penrova::testing {
namespace {

using B = PenrovaButton;

// Every message the bus delivers, by its text form, in order.
struct Trace
{
    // The listener holds this, so a Trace must not be copied or moved while it listens.
    explicit Trace(PenrovaEventBus &bus)
        : subscription(bus.listenAll([this](const QString &text) { texts << text; }))
    {}
    // The bus delivers from microtasks, so they are drained first. The list keeps growing between
    // calls; a test that wants only the new messages clears texts itself.
    QStringList delivered()
    {
        drainMicrotasks();
        return texts;
    }
    QStringList texts;
    ZTSubscription subscription;
};

// Finds the round button whether it stands alone or sits inside a badge, as the add buttons do.
// Gives null for other widgets, which the tests assert on.
ZTExpandableFabActionButton *roundOf(QWidget *widget)
{
    if (auto *round = qobject_cast<ZTExpandableFabActionButton *>(widget))
        return round;
    auto *badge = dynamic_cast<ZTBadge *>(widget);
    return badge ? qobject_cast<ZTExpandableFabActionButton *>(badge->child()) : nullptr;
}

const QString kClose = QStringLiteral("action: CloseFabAction()");

TEST(PenrovaButtons, EachFiresItsCommandsInOrder)
{
    struct Case
    {
        B button;
        QStringList fired;
    };
    // closing("AddPageAction") gives the two texts "action: CloseFabAction()" and "action:
    // AddPageAction()", in that order.
    const auto closing = [](const char *action) {
        return QStringList{kClose, QLatin1String("action: ") + QLatin1String(action) + u"()"};
    };
    // The three zoom buttons send no close action first. Zooming in and out have the same text
    // form, so this table cannot tell them apart; the next test does so by their deltas. Ungroup
    // is made without an id here, which shows as an empty one.
    const Case cases[] = {
        {B::addPage, closing("AddPageAction")},
        {B::addGrid, closing("AddGridAction")},
        {B::addLine, closing("AddLineAction")},
        {B::addPlaceholder, closing("AddPlaceholderAction")},
        {B::addRectangle, closing("AddRectangleAction")},
        {B::addEllipse, closing("AddEllipseAction")},
        {B::addCircle, closing("AddCircleAction")},
        {B::addTriangle, closing("AddTriangleAction")},
        {B::addImage, closing("AddImageAction")},
        {B::addText, closing("AddTextAction")},
        {B::zoomIn, {"action: ZoomAction()"}},
        {B::zoomOut, {"action: ZoomAction()"}},
        {B::zoomToggle, {"action: CanvasToggleZoomAction()"}},
        {B::group, closing("GroupElementsAction")},
        {B::ungroup, {kClose, "action: UngroupElementsByIdAction(id: )"}},
        {B::lower, closing("LowerElementsAction")},
        {B::lowerToBottom, closing("LowerElementsToBottomAction")},
        {B::raise, closing("RaiseElementsAction")},
        {B::raiseToTop, closing("RaiseElementsToTopAction")},
        {B::straighten, closing("StraightenElementsAction")},
        {B::restoreAspectRatio, closing("RestoreImageAspectRatioAction")},
        {B::reload, closing("ReloadAction")},
        {B::reformat, closing("ReformatAction")},
    };
    // Ties the table to the number of buttons: adding a button without a case fails here instead
    // of going untested.
    ASSERT_EQ(std::size(cases), size_t(kPenrovaButtonCount));
    for (const Case &c : cases) {
        const PenrovaButtonRow &row = penrovaButtonRow(c.button);
        SCOPED_TRACE(row.name);
        // A bus and a trace for each case, so no message of an earlier button can end up in this
        // list.
        PenrovaEventBus bus;
        Trace trace(bus);
        // Made without a parent, so the unique_ptr owns it. It is declared after the bus and
        // therefore destroyed before it.
        std::unique_ptr<QWidget> widget(makePenrovaButton(c.button, &bus));
        ZTExpandableFabActionButton *round = roundOf(widget.get());
        ASSERT_TRUE(round);
        EXPECT_EQ(round->objectName(), QLatin1String(row.name));
        EXPECT_EQ(round->icon(), row.icon);
        // The add buttons carry the "+" badge, in blue; the zoom toggle is orange.
        EXPECT_EQ(row.add, dynamic_cast<ZTBadge *>(widget.get()) != nullptr);
        // The badge rule is asked first, then the zoom toggle; every other button must be green.
        const QRgb colour = row.add                     ? PenrovaButtonColors::blue
                            : c.button == B::zoomToggle ? PenrovaButtonColors::orange
                                                        : PenrovaButtonColors::green;
        EXPECT_EQ(row.color, colour);
        round->press();
        EXPECT_EQ(trace.delivered(), c.fired);
    }
}

// Listens for the typed actions because their text form leaves out the delta.
TEST(PenrovaButtons, ZoomDeltasAndTheHeldUngroupId)
{
    PenrovaEventBus bus;
    QList<double> deltas;
    QStringList ids;
    const ZTSubscription zooms = bus.listen<CanvasZoomAction>(
        [&](const CanvasZoomAction &action) { deltas << action.delta; });
    const ZTSubscription ungroups = bus.listen<UngroupElementsByIdAction>(
        [&](const UngroupElementsByIdAction &action) { ids << action.id; });
    // Fires the command straight on the bus, without a widget; the ungroup button below goes
    // through a press, since its id is held by the button.
    firePenrovaButton(B::zoomIn, bus);
    firePenrovaButton(B::zoomOut, bus);
    std::unique_ptr<QWidget> ungroup(makePenrovaButton(B::ungroup, &bus, QStringLiteral("g7")));
    roundOf(ungroup.get())->press();
    drainMicrotasks();
    // 0.25 is exact in binary, so comparing the doubles with == is reliable here.
    EXPECT_EQ(deltas, (QList<double>{0.25, -0.25}));
    EXPECT_EQ(ids, QStringList{"g7"});
}

TEST(PenrovaButtons, TooltipsFollowTheLanguage)
{
    PenrovaEventBus bus;
    struct Case
    {
        QLocale locale;
        const char *triangle;
        const char *snap;
    };
    const Case cases[] = {
        {QLocale(QLocale::Dutch), "Driehoek toevoegen", "Magnetische hulp-lijnen"},
        {QLocale(QLocale::English), "Add a triangle", "Toggle magnetic snap lines"},
    };
    for (const Case &c : cases) {
        QWidget host;
        // Set before the buttons are made, so that they take the language from their parent from
        // the start.
        host.setLocale(c.locale);
        QWidget *triangle = makePenrovaButton(B::addTriangle, &bus, {}, &host);
        QWidget *snap = CanvasWithSnapToggleButton::make(&bus, &host);
        EXPECT_EQ(roundOf(triangle)->accessibleName(), QLatin1String(c.triangle));
        EXPECT_EQ(snap->accessibleName(), QLatin1String(c.snap));
    }
    // The snap buttons query the canvas when they are made, as the toggle's own test shows.
    // Draining delivers what is queued while the bus still exists.
    drainMicrotasks();
}

// The test plays the canvas: it catches the action, keeps its onReady and calls it later, so the
// moment of completion is under its control.
TEST(PenrovaButtons, ReformatReadyFollowsTheThreeRecordsOnceAndNeverAtThePress)
{
    PenrovaEventBus bus;
    QStringList seen;
    Logger &logger = ReformatButton::logger();
    // The logger is shared by the whole test program, so its level is raised for this test and
    // cleared again at the end.
    logger.setLevel(Level::INFO);
    // Log records and the ready event go into one list, which is what lets the test check their
    // order against each other.
    const int listener = Logger::addListener([&](const LogRecord &record) {
        if (record.loggerName == u"ReformatButton")
            seen << record.message;
    });
    std::function<void()> onReady;
    const ZTSubscription reformats =
        bus.listen<ReformatAction>([&](const ReformatAction &action) { onReady = action.onReady; });
    const ZTSubscription readies =
        bus.listen<ReformatReadyEvent>([&](const ReformatReadyEvent &) { seen << "ready"; });
    std::unique_ptr<QWidget> button(makePenrovaButton(B::reformat, &bus));
    roundOf(button.get())->press();
    drainMicrotasks();
    // The press alone must neither log nor announce anything; both belong to the completion.
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(onReady);
    onReady();
    drainMicrotasks();
    const QString line(80, u'@');
    // The exact list also proves that the event comes once and only after all three records.
    EXPECT_EQ(seen, (QStringList{line, "_ON_ReformatReady", line, "ready"}));
    // The listener writes to the local list by reference, so it has to be gone before the test
    // returns.
    Logger::removeListener(listener);
    logger.setLevel(std::nullopt);
}

// A window with the bus and the buttons the questions are asked from.
class PenrovaQuestionButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected titles in the table below are Dutch, so the language is fixed instead of
        // taken from the system.
        window.setLocale(QLocale(QLocale::Dutch));
        window.resize(800, 600);
        window.show();
    }
    PenrovaQuestionDialog *openQuestion(PenrovaQuestionButton which)
    {
        // Each call makes a new button, owned by the window. Pressing it opens the dialog as a
        // descendant of the window, where findChild picks it up; null means that no question
        // opened.
        auto *button = qobject_cast<ZTExpandableFabActionButton *>(
            makePenrovaQuestionButton(which, &bus, &window));
        button->press();
        return window.findChild<PenrovaQuestionDialog *>();
    }
    // Answers and waits until the question has gone.
    void answer(PenrovaQuestionDialog *dialog, const std::function<void()> &how)
    {
        // Turns null when the dialog is destroyed. Waiting for that matters because the next
        // openQuestion searches the same window and could otherwise find the old dialog.
        QPointer<PenrovaQuestionDialog> guard(dialog);
        how();
        ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
        // Delivers what the answer has queued, so that the caller can look at the trace directly.
        drainMicrotasks();
    }

    QWidget window;
    PenrovaEventBus bus;
    Trace trace{bus};
};

// The close action goes out for every answer; the command itself follows only after Ja.
TEST_F(PenrovaQuestionButtons, JaFiresTheCommandNeeAndEscapeOnlyClose)
{
    struct Case
    {
        const char *what;
        PenrovaQuestionButton button;
        const char *title;
        int how; // 0 Ja, 1 Nee, 2 Escape
        QStringList fired;
    };
    const Case cases[] = {
        {"clear, Ja",
         PenrovaQuestionButton::clearCanvas,
         "Alles verwijderen?",
         0,
         {kClose, "action: ClearCanvasAction()"}},
        {"clear, Nee", PenrovaQuestionButton::clearCanvas, "Alles verwijderen?", 1, {kClose}},
        {"clear, Escape", PenrovaQuestionButton::clearCanvas, "Alles verwijderen?", 2, {kClose}},
        {"remove page, Ja",
         PenrovaQuestionButton::removePage,
         "Pagina verwijderen?",
         0,
         {kClose, "action: RemovePageAction()"}},
        {"remove elements, Ja",
         PenrovaQuestionButton::removeElements,
         "Elementen verwijderen?",
         0,
         {kClose, "action: RemoveElementsAction()"}},
        {"duplicate, Nee",
         PenrovaQuestionButton::duplicateElements,
         "Selectie dupliceren?",
         1,
         {kClose}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The trace lives as long as the fixture, so the messages of the previous case are removed
        // first.
        trace.texts.clear();
        PenrovaQuestionDialog *dialog = openQuestion(c.button);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title(), QLatin1String(c.title));
        EXPECT_EQ(trace.delivered(), QStringList{}); // nothing before the answer
        // The lambda runs inside answer, after the guard has been set on the dialog, so its
        // destruction cannot be missed.
        answer(dialog, [&] {
            if (c.how == 0)
                dialog->yesButton()->press();
            else if (c.how == 1)
                dialog->noButton()->press();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(trace.delivered(), c.fired);
    }
}

TEST_F(PenrovaQuestionButtons, ADuplicateSelectsEachCopyInOrderFromAMicrotaskOfItsOwn)
{
    std::function<void(const QStringList &)> onDone;
    // Keeps the callback of the action, so the test can report the copies itself, as the canvas
    // would.
    const ZTSubscription duplicates = bus.listen<DuplicateElementsAction>(
        [&](const DuplicateElementsAction &action) { onDone = action.onDone; });
    PenrovaQuestionDialog *dialog = openQuestion(PenrovaQuestionButton::duplicateElements);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->yesButton()->objectName(), "penrova-question-yes");
    answer(dialog, [&] { dialog->yesButton()->press(); });
    ASSERT_TRUE(onDone);
    // Drops the close and duplicate messages, leaving only what the callback causes.
    trace.texts.clear();
    onDone({"c1", "c2", "c3"});
    // Reads texts directly: delivered would drain the queue and hide whether a message came
    // synchronously.
    EXPECT_TRUE(trace.texts.isEmpty()); // none from inside the callback
    EXPECT_EQ(trace.delivered(),
              (QStringList{"action: SelectByIdAction(id: c1)", "action: SelectByIdAction(id: c2)",
                           "action: SelectByIdAction(id: c3)"}));
    // No copies means no selection. The trace was not cleared, so the size stays at the three
    // messages from before.
    onDone({});
    EXPECT_EQ(trace.delivered().size(), 3);
}

TEST(PenrovaSnapToggle, StartsOnAsksTheCanvasAndFollowsEveryAnswer)
{
    PenrovaEventBus bus;
    Trace trace(bus);
    std::unique_ptr<ZTExpandableFabActionButton> button(CanvasWithSnapToggleButton::make(&bus));
    // make returns the round button, and of finds the toggle that belongs to it, which holds the
    // snap state.
    CanvasWithSnapToggleButton *toggle = CanvasWithSnapToggleButton::of(button.get());
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->snap());
    EXPECT_EQ(button->icon(), ZTControlIcons::gridOn); // before the canvas answered
    // The query is sent without any press: the toggle only assumes that snapping is on until the
    // canvas has answered.
    EXPECT_EQ(trace.delivered(), QStringList{"action: QueryCanvasWithSnapAction()"});

    bus.fire(CanvasWithSnapChangedEvent{.snap = false});
    drainMicrotasks();
    EXPECT_FALSE(toggle->snap());
    EXPECT_EQ(button->icon(), ZTControlIcons::gridOff);

    trace.texts.clear();
    button->press();
    // The icon changes at the press itself, checked before the queue is drained and without an
    // answer from the canvas.
    EXPECT_EQ(button->icon(), ZTControlIcons::gridOn);
    // The state was off after the event above, so the press asks for withSnap true.
    EXPECT_EQ(trace.delivered(), (QStringList{kClose, "action: WithSnapAction(withSnap: true)"}));

    // Anyone's event sets it, whatever it was.
    for (bool snap : {true, false, false}) {
        // The repeated false is the telling step: a handler that flipped the state instead of
        // setting it would turn it on again.
        bus.fire(CanvasWithSnapChangedEvent{.snap = snap});
        drainMicrotasks();
        EXPECT_EQ(toggle->snap(), snap);
    }
    EXPECT_EQ(button->icon(), ZTControlIcons::gridOff);
}

} // namespace
} // namespace zt::penrova::testing
