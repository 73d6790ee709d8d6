/*
 * Builds round toolbar buttons and turns their presses into actions on a PenrovaEventBus. A plain
 * button takes its look from one table row and its press goes straight to firePenrovaButton. A
 * question button first awaits a yes or no dialog and sends its command only on yes. The snap
 * toggle keeps its state in a child object of the button and follows the canvas through an event.
 * Plain and question buttons hold the bus through a QPointer, so a press after the bus has gone
 * fires nothing.
 */
#include "pkg_penrova_widgets/buttons/penrova_buttons.h"

#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/events/canvas_with_snap_changed_event.h"
#include "pkg_penrova/events/reformat_ready_event.h"
#include "pkg_penrova_widgets/buttons/penrova_question_dialog.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/fab/zt_expandable_fab.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

#include <memory>

namespace zt::penrova {

using penrova_l10n::PenrovaText;
namespace C = PenrovaButtonColors;
namespace L = ZTLayoutIcons;
namespace K = ZTControlIcons;

namespace {

using B = PenrovaButton;

// penrovaButtonRow uses the enumerator's numeric value as the index, so the rows must stand in the
// order of the enumerators. Two swapped rows would exchange icon, tooltip and colour while each
// press still fired its own action. The last field is `add`: true wraps the button in a "+" badge.
constexpr std::array<PenrovaButtonRow, kPenrovaButtonCount> kButtonRows{{
    {B::addPage, "AddPageButton", L::shapePage, &PenrovaText::addPage, C::blue, true},
    {B::addGrid, "AddGridButton", L::shapeGrid, &PenrovaText::addGrid, C::blue, true},
    {B::addLine, "AddLineButton", L::shapeLine, &PenrovaText::addLine, C::blue, true},
    {B::addPlaceholder, "AddPlaceholderButton", L::shapePlaceholder, &PenrovaText::addPlaceholder,
     C::blue, true},
    {B::addRectangle, "AddRectangleButton", L::shapeRectangle, &PenrovaText::addRectangle, C::blue,
     true},
    {B::addEllipse, "AddEllipseButton", L::shapeEllipse, &PenrovaText::addEllipse, C::blue, true},
    {B::addCircle, "AddCircleButton", L::shapeCircle, &PenrovaText::addCircle, C::blue, true},
    {B::addTriangle, "AddTriangleButton", L::shapeTriangle, &PenrovaText::addTriangle, C::blue,
     true},
    {B::addImage, "AddImageButton", L::shapeImage, &PenrovaText::addImage, C::blue, true},
    {B::addText, "AddTextButton", L::shapeText, &PenrovaText::addText, C::blue, true},
    {B::zoomIn, "CanvasZoomInButton", K::zoomIn, &PenrovaText::zoomIn, C::green, false},
    {B::zoomOut, "CanvasZoomOutButton", K::zoomOut, &PenrovaText::zoomOut, C::green, false},
    {B::zoomToggle, "CanvasZoomToggleButton", K::zoomToggle, &PenrovaText::toggleZoom, C::orange,
     false},
    {B::group, "GroupElementsButton", L::shapeGroup, &PenrovaText::groupElements, C::green, false},
    {B::ungroup, "UngroupElementsButton", L::ungroup, &PenrovaText::ungroupElements, C::green,
     false},
    {B::lower, "LowerElementsButton", L::arrangeDownward, &PenrovaText::lower, C::green, false},
    {B::lowerToBottom, "LowerElementsToBottomButton", L::arrangeBottom, &PenrovaText::lowerToBottom,
     C::green, false},
    {B::raise, "RaiseElementsButton", L::arrangeUpward, &PenrovaText::raise, C::green, false},
    {B::raiseToTop, "RaiseElementsToTopButton", L::arrangeTop, &PenrovaText::raiseToTop, C::green,
     false},
    {B::straighten, "StraightenElementsButton", L::straighten, &PenrovaText::straightenSelection,
     C::green, false},
    {B::restoreAspectRatio, "RestoreImageAspectRatioButton", L::aspectRatio,
     &PenrovaText::restoreAspectRatio, C::green, false},
    {B::reload, "ReloadButton", K::refresh, &PenrovaText::refreshCanvas, C::green, false},
    {B::reformat, "ReformatButton", L::reformat, &PenrovaText::reformatText, C::green, false},
}};

// The tooltip in the language of the widget it is shown for, read when it shows.
ZTTextProvider tooltipOf(std::shared_ptr<QPointer<QWidget>> holder, PenrovaText::Member member)
{
    return [holder = std::move(holder), member] {
        return (PenrovaText::of(holder->data()).*member)();
    };
}

ZTExpandableFabActionButton *roundButton(const char *name, ZTIcons icon,
                                         PenrovaText::Member tooltip, QRgb color,
                                         std::function<void()> onPressed, QWidget *parent)
{
    // The tooltip closure is made before the button exists, so it gets a shared slot that is
    // filled just after construction. The slot holds a QPointer: it does not own the button and
    // reads null once the button is gone.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto *button = new ZTExpandableFabActionButton({.onPressed = std::move(onPressed),
                                                    .icon = icon,
                                                    .color = QColor::fromRgba(color),
                                                    .iconColor = Qt::white,
                                                    .tooltip = tooltipOf(holder, tooltip)},
                                                   parent);
    *holder = button;
    button->setObjectName(QLatin1String(name));
    // Made before the button knew its parent's language.
    button->setAccessibleName((PenrovaText::of(button).*tooltip)());
    return button;
}

// Runs as the callback of ReformatAction. The log lines are written in either case; the event
// needs a living bus.
void reformatReady(QPointer<PenrovaEventBus> bus)
{
    const QString line(80, u'@');
    ReformatButton::logger().log(Level::INFO, line);
    ReformatButton::logger().log(Level::INFO, QStringLiteral("_ON_ReformatReady"));
    ReformatButton::logger().log(Level::INFO, line);
    if (bus)
        bus->fire(ReformatReadyEvent{});
}

} // namespace

const std::array<PenrovaButtonRow, kPenrovaButtonCount> &penrovaButtonRows()
{
    return kButtonRows;
}

const PenrovaButtonRow &penrovaButtonRow(PenrovaButton button)
{
    // at() throws std::out_of_range for a value beyond the table instead of reading past its end.
    return kButtonRows.at(static_cast<size_t>(button));
}

// The zoom commands return from the first switch, so they fire no CloseFabAction; the other
// buttons fire it before their own action. `id` matters to ungroup alone: with id "g1" the bus
// gets CloseFabAction, then UngroupElementsByIdAction{"g1"}.
void firePenrovaButton(PenrovaButton button, PenrovaEventBus &bus, const QString &id)
{
    switch (button) {
    case B::zoomIn:
        bus.fire(CanvasZoomAction{.delta = 0.25});
        return;
    case B::zoomOut:
        bus.fire(CanvasZoomAction{.delta = -0.25});
        return;
    case B::zoomToggle:
        bus.fire(CanvasToggleZoomAction{});
        return;
    default:
        break;
    }
    bus.fire(CloseFabAction{});
    switch (button) {
    case B::addPage:
        bus.fire(AddPageAction{});
        break;
    case B::addGrid:
        bus.fire(AddGridAction{});
        break;
    case B::addLine:
        bus.fire(AddLineAction{});
        break;
    case B::addPlaceholder:
        bus.fire(AddPlaceholderAction{});
        break;
    case B::addRectangle:
        bus.fire(AddRectangleAction{});
        break;
    case B::addEllipse:
        bus.fire(AddEllipseAction{});
        break;
    case B::addCircle:
        bus.fire(AddCircleAction{});
        break;
    case B::addTriangle:
        bus.fire(AddTriangleAction{});
        break;
    case B::addImage:
        bus.fire(AddImageAction{});
        break;
    case B::addText:
        bus.fire(AddTextAction{});
        break;
    case B::group:
        bus.fire(GroupElementsAction{});
        break;
    case B::ungroup:
        bus.fire(UngroupElementsByIdAction{id});
        break;
    case B::lower:
        bus.fire(LowerElementsAction{});
        break;
    case B::lowerToBottom:
        bus.fire(LowerElementsToBottomAction{});
        break;
    case B::raise:
        bus.fire(RaiseElementsAction{});
        break;
    case B::raiseToTop:
        bus.fire(RaiseElementsToTopAction{});
        break;
    case B::straighten:
        bus.fire(StraightenElementsAction{});
        break;
    case B::restoreAspectRatio:
        bus.fire(RestoreImageAspectRatioAction{});
        break;
    case B::reload:
        bus.fire(ReloadAction{});
        break;
    case B::reformat:
        // The receiver of the action decides when to call back, so the bus is captured as a
        // QPointer; a plain reference could dangle by then.
        bus.fire(
            ReformatAction{[guard = QPointer<PenrovaEventBus>(&bus)] { reformatReady(guard); }});
        break;
    case B::zoomIn:
    case B::zoomOut:
    case B::zoomToggle:
        break;
    }
}

// `id` is copied into the press handler, so a button keeps sending the id it was made with and a
// new selection needs a new button. That is why PenrovaFab::refresh compares the selected id while
// ungroup is shown. With a null bus the button appears but fires nothing.
QWidget *makePenrovaButton(PenrovaButton button, PenrovaEventBus *bus, const QString &id,
                           QWidget *parent)
{
    const PenrovaButtonRow &row = penrovaButtonRow(button);
    QPointer<PenrovaEventBus> guard(bus);
    auto *round = roundButton(
        row.name, row.icon, row.tooltip, row.color,
        [guard, button, id] {
            if (guard)
                firePenrovaButton(button, *guard, id);
        },
        row.add ? nullptr : parent);
    // An add button was made without a parent above, because the badge receives both it and
    // `parent`. The returned widget is then the badge: for addPage it is named
    // "AddPageButtonBadge", and the button itself "AddPageButton".
    if (!row.add)
        return round;
    auto *badge = new ZTBadge(round, QStringLiteral("+"), parent);
    badge->setObjectName(QLatin1String(row.name) + u"Badge");
    // roundButton read this name while the button had no parent to take a language from, so it is
    // read again once the badge exists.
    round->setAccessibleName((PenrovaText::of(round).*row.tooltip)());
    return badge;
}

namespace {

struct QuestionRow
{
    const char *name;
    ZTIcons icon;
    PenrovaText::Member tooltip;
    QRgb color;
};

// One text serves twice: as the button's tooltip and, with a question mark added by askAndFire, as
// the dialog's title. The row after the switch only answers for a value outside the listed cases.
QuestionRow questionRow(PenrovaQuestionButton button)
{
    switch (button) {
    case PenrovaQuestionButton::clearCanvas:
        return {"ClearCanvasButton", K::deleteOutline, &PenrovaText::clearCanvas, C::red};
    case PenrovaQuestionButton::removePage:
        return {"RemovePageButton", K::minus, &PenrovaText::removePage, C::red};
    case PenrovaQuestionButton::duplicateElements:
        return {"DuplicateElementsButton", ZTFileIcons::duplicate, &PenrovaText::duplicateSelection,
                C::green};
    case PenrovaQuestionButton::removeElements:
        return {"RemoveElementsButton", K::remove, &PenrovaText::removeElements, C::red};
    }
    return {"", K::remove, &PenrovaText::removeElements, C::red};
}

// Each copy selected from a microtask of its own, so the canvas adds them one by one.
void selectCopies(QPointer<PenrovaEventBus> bus, const QStringList &ids)
{
    for (const QString &id : ids) {
        // Bus and id are captured by value: `ids` belongs to the caller and may be gone when the
        // microtasks run. The bus is tested in each microtask, since it may go between two of
        // them.
        scheduleMicrotask([bus, id] {
            if (bus)
                bus->fire(SelectByIdAction{id});
        });
    }
}

// Sends the command after a yes; CloseFabAction has already been sent by askAndFire. Duplicating
// has a second half: the receiver hands the ids of the copies to the callback, and selectCopies
// then selects them.
void fireCommand(PenrovaQuestionButton button, PenrovaEventBus &bus)
{
    switch (button) {
    case PenrovaQuestionButton::clearCanvas:
        bus.fire(ClearCanvasAction{});
        return;
    case PenrovaQuestionButton::removePage:
        bus.fire(RemovePageAction{});
        return;
    case PenrovaQuestionButton::duplicateElements:
        bus.fire(
            DuplicateElementsAction{[guard = QPointer<PenrovaEventBus>(&bus)](
                                        const QStringList &ids) { selectCopies(guard, ids); }});
        return;
    case PenrovaQuestionButton::removeElements:
        bus.fire(RemoveElementsAction{});
        return;
    }
}

// The button may go while the question is open (the toolbar rebuilds); the answer still goes
// to the bus, while the bus lives.
QCoro::Task<> askAndFire(QPointer<QWidget> opener, QPointer<PenrovaEventBus> bus,
                         PenrovaQuestionButton button)
{
    if (!opener || !bus)
        co_return;
    const PenrovaText &texts = PenrovaText::of(opener.data());
    // The texts are taken from the opener while it is known to exist. After this wait the opener
    // is not touched again, so it may be destroyed meanwhile.
    const bool yes = co_await PenrovaQuestionDialog::ask(
        opener.data(), {.title = (texts.*questionRow(button).tooltip)() + u'?',
                        .no = texts.no(),
                        .yes = texts.yes()});
    // The check made before the dialog no longer holds after the wait, so the bus is tested again.
    if (!bus)
        co_return;
    // Sent for either answer; only the command below depends on yes.
    bus->fire(CloseFabAction{});
    if (yes)
        fireCommand(button, *bus);
}

} // namespace

QWidget *makePenrovaQuestionButton(PenrovaQuestionButton button, PenrovaEventBus *bus,
                                   QWidget *parent)
{
    const QuestionRow row = questionRow(button);
    // The press handler needs the button as opener of the dialog but is made before it. It reads
    // this slot at press time, when the button has been stored there.
    auto self = std::make_shared<QPointer<QWidget>>();
    QPointer<PenrovaEventBus> guard(bus);
    // The press handler is an ordinary function and cannot await, so the question's task is
    // detached and finishes on its own.
    auto *round = roundButton(
        row.name, row.icon, row.tooltip, row.color,
        [self, guard, button] { detach(askAndFire(*self, guard, button), "layout question"); },
        parent);
    *self = round;
    return round;
}

// ---- snap toggle

CanvasWithSnapToggleButton::CanvasWithSnapToggleButton(PenrovaEventBus *bus,
                                                       ZTExpandableFabActionButton *button)
    : QObject(button)
    , m_bus(bus)
    , m_button(button)
{
    setObjectName(QStringLiteral("CanvasWithSnapToggleButtonState"));
    // Without a bus the toggle still flips its own icon, but neither tells the canvas nor hears
    // from it.
    if (!m_bus)
        return;
    // Listening comes before the query, so an answer fired during the query already finds its
    // handler. In the reverse order that answer would be missed and the icon could disagree with
    // the canvas until the next change.
    m_changed = m_bus->listen<CanvasWithSnapChangedEvent>(
        [this](const CanvasWithSnapChangedEvent &event) { setSnap(event.snap); });
    m_bus->fire(QueryCanvasWithSnapAction{});
}

ZTExpandableFabActionButton *CanvasWithSnapToggleButton::make(PenrovaEventBus *bus, QWidget *parent)
{
    // Button and state need each other: the state takes the button as its QObject parent, the
    // button's handler calls the state. The slot breaks the circle and is filled last. Being a
    // child, the state is deleted together with the button.
    auto state = std::make_shared<QPointer<CanvasWithSnapToggleButton>>();
    auto *button = roundButton(
        "CanvasWithSnapToggleButton", K::gridOn, &PenrovaText::toggleSnapLines, C::orange,
        [state] {
            if (*state)
                (*state)->press();
        },
        parent);
    *state = new CanvasWithSnapToggleButton(bus, button);
    return button;
}

// Searches direct children only, which is where the constructor hangs the state. Gives nullptr for
// a null button and for one without such a state.
CanvasWithSnapToggleButton *CanvasWithSnapToggleButton::of(const QWidget *button)
{
    return button ? button->findChild<CanvasWithSnapToggleButton *>(QString(),
                                                                    Qt::FindDirectChildrenOnly)
                  : nullptr;
}

ZTIcons CanvasWithSnapToggleButton::icon() const
{
    return m_snap ? K::gridOn : K::gridOff;
}

// Used by both the canvas event and the press. It fires nothing itself, so a change reported by
// the canvas is not sent back as a command.
void CanvasWithSnapToggleButton::setSnap(bool snap)
{
    m_snap = snap;
    m_button->setIcon(icon());
}

// Flips the icon at once, without waiting for the canvas to confirm. From m_snap true, a press
// sets it to false, shows gridOff and fires CloseFabAction, then WithSnapAction with false. The
// action carries the wanted state, so the flip must come before it.
void CanvasWithSnapToggleButton::press()
{
    setSnap(!m_snap);
    if (!m_bus)
        return;
    m_bus->fire(CloseFabAction{});
    m_bus->fire(WithSnapAction{.withSnap = m_snap});
}

} // namespace zt::penrova
