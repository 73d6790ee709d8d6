/*
 * Feeds pointer events to the handlers and keeps the state of the one press that can be under way.
 * press() takes the hit chain once and holds the canvas's edits; move() and release() replay that
 * same chain, so a drag stays with its handlers even when the pointer leaves them. Alongside, the
 * arbiter gets the same events, and the gestures it recognises go through gestures() to the tap
 * and select handlers. Every press ends in endPress(), from release() or cancel(), which lets the
 * edits go again. Exceptions thrown by the work are caught in guarded(), which logs them and
 * cancels the press.
 */
#include "pkg_penrova/input/penrova_pointer_input.h"

#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/input/penrova_motion.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <exception>

namespace zt::penrova {

namespace {

using Role = PenrovaHandlerRef::Role;
using Gesture = PenrovaGestureArbiter::Gesture;

} // namespace

PenrovaPointerInput::PenrovaPointerInput(PenrovaCanvasState &state,
                                         const PenrovaSceneGeometry &geometry,
                                         PenrovaGestureArbiter::Settings settings, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_canvas(state.model())
    , m_hitTest(state.model(), geometry)
    , m_arbiter(settings)
    , m_canvasPointer(state.model())
    , m_canvasTap(state.model(), settings.longPressMs)
    , m_select(state.model())
    , m_move(state.model())
    , m_size(state.model())
    , m_rotate(state.model())
{
    m_longPress.setSingleShot(true);
    connect(&m_longPress, &QTimer::timeout, this, &PenrovaPointerInput::ON_LongPress);
    // The canvas's cursor changes with its manipulation flags.
    connect(&m_canvas, &ZTChangeNotifier::changed, this, &PenrovaPointerInput::showCursor);
}

PenrovaPointerInput::~PenrovaPointerInput()
{
    // Edits held since the press must be let go even if the release never arrives.
    if (m_press)
        m_canvas.releaseEdits();
}

Qt::CursorShape PenrovaPointerInput::cursor() const
{
    if (!m_canvas.enabled())
        return Qt::ArrowCursor;
    // A cursor set by a running manipulation wins over the one belonging to whatever lies under
    // the pointer.
    if (m_canvas.cursor() != Qt::ArrowCursor)
        return m_canvas.cursor();
    return hit().cursor;
}

void PenrovaPointerInput::showCursor()
{
    const Qt::CursorShape now = cursor();
    if (now == m_shown)
        return;
    // Stored before the signal, so a slot that leads back here finds no change and doesn't emit
    // again.
    m_shown = now;
    Q_EMIT cursorChanged(now);
}

PenrovaPointer PenrovaPointerInput::pointerOf(const PenrovaPointerEvent &event,
                                              const PenrovaHandlerRef &ref) const
{
    // The local position uses the transform taken at the press, not the element's present one.
    return {event.position, event.window, ref.toLocal.map(event.position)};
}

void PenrovaPointerInput::handle(const std::function<void()> &call)
{
    if (beforeHandler)
        beforeHandler();
    call();
}

void PenrovaPointerInput::guarded(const char *what, const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &e) {
        logger().log(Level::SEVERE,
                     QStringLiteral("The pointer's %1 failed: %2")
                         .arg(QString::fromLatin1(what), QString::fromUtf8(e.what())));
        // A failure halfway leaves flags and held edits behind; cancelling clears both, so the
        // next press starts fresh.
        cancel();
    }
    showCursor();
}

void PenrovaPointerInput::press(const PenrovaPointerEvent &event)
{
    // Only the held press is ended. The new one starts nothing, and the release that follows finds
    // no press and returns.
    if (m_press) {
        // A second button while one is held: the press is lost.
        cancel();
        return;
    }
    guarded("press", [&] {
        m_hover = {};
        Press press;
        press.hit = m_hitTest.at(event.position, m_state.pagesInDrawingOrder());
        // The press is stored before any handler runs, so that cancel() can undo it if one of them
        // throws.
        m_press = press;
        m_canvas.holdEdits();
        Press &p = *m_press;
        for (const PenrovaHandlerRef &ref : p.hit.chain) {
            ElementModel *e = ref.element;
            const PenrovaPointer pointer = pointerOf(event, ref);
            switch (ref.role) {
            case Role::sizeHandle:
                // Set even when the handler refuses the drag: a press on a handle never counts as
                // a tap on what lies beneath.
                p.claimedByHandle = true;
                if (e)
                    handle([&] { p.sizeAccepted = m_size.ON_PointerDown(*e, pointer); });
                break;
            case Role::rotateKnob:
                p.claimedByHandle = true;
                if (e)
                    handle([&] { p.rotateAccepted = m_rotate.ON_PointerDown(*e, pointer); });
                break;
            case Role::move:
                if (e)
                    handle([&] { p.moveAccepted = m_move.ON_PointerDown(*e, pointer); });
                break;
            case Role::select:
                p.target = e;
                p.elementGesture = true;
                // Read now because the tap handlers change the selection, and they need to know
                // how it stood before the press.
                p.targetWasSelected = e && e->isSelected();
                p.pressLocal = pointer.local;
                break;
            case Role::canvasPointer:
                handle([&] { m_canvasPointer.ON_PointerDown(pointer); });
                break;
            case Role::numb:
            case Role::canvasTap:
                break;
            }
        }
        if (p.hit.chain.isEmpty())
            return; // a disabled canvas takes nothing
        const bool shift = event.modifiers.testFlag(Qt::ShiftModifier);
        // Only a press on an element can become a long press. On the bare canvas and on handles no
        // due time is given, so the timer stays off.
        const bool longPressable = p.elementGesture && !p.claimedByHandle;
        // Gestures come after the whole chain has been walked, since they depend on the target and
        // claim flags set there.
        gestures(
            m_arbiter.press(event.position, event.timeMs, shift, longPressable, event.doubleClick),
            p.pressLocal, event.timeMs);
        armLongPress(event.timeMs);
    });
}

void PenrovaPointerInput::move(const PenrovaPointerEvent &event)
{
    // Without a press the move only refreshes the hover hit, from which guarded() then updates the
    // cursor.
    if (!m_press) {
        guarded("hover",
                [&] { m_hover = m_hitTest.at(event.position, m_state.pagesInDrawingOrder()); });
        return;
    }
    guarded("move", [&] {
        Press &p = *m_press;
        // Element handlers that refused the press are skipped. The canvas handler gets every move
        // and decides for itself whether to pan.
        for (const PenrovaHandlerRef &ref : p.hit.chain) {
            ElementModel *e = ref.element;
            const PenrovaPointer pointer = pointerOf(event, ref);
            if (ref.role == Role::sizeHandle && e && p.sizeAccepted && ref.handle)
                handle([&] { m_size.ON_PointerMove(*e, *ref.handle, pointer); });
            else if (ref.role == Role::rotateKnob && e && p.rotateAccepted)
                handle([&] { m_rotate.ON_PointerMove(*e, pointer); });
            else if (ref.role == Role::move && e && p.moveAccepted)
                handle([&] { m_move.ON_PointerMove(*e, pointer); });
            else if (ref.role == Role::canvasPointer)
                handle([&] { m_canvasPointer.ON_PointerMove(pointer); });
        }
        gestures(m_arbiter.move(event.position), {}, event.timeMs);
        // Once the pointer has passed the slop no long press is due, and the timer must not fire
        // into the drag.
        if (!m_arbiter.longPressDue())
            m_longPress.stop();
    });
}

void PenrovaPointerInput::release(const PenrovaPointerEvent &event)
{
    if (!m_press)
        return;
    guarded("release", [&] {
        m_longPress.stop();
        Press &p = *m_press;
        QPointF targetLocal;
        for (const PenrovaHandlerRef &ref : p.hit.chain) {
            ElementModel *e = ref.element;
            const PenrovaPointer pointer = pointerOf(event, ref);
            if (ref.role == Role::sizeHandle && e && p.sizeAccepted)
                handle([&] { m_size.ON_PointerUp(*e); });
            else if (ref.role == Role::move && e && p.moveAccepted)
                handle([&] { m_move.ON_PointerUp(*e); });
            else if (ref.role == Role::select)
                targetLocal = pointer.local;
            else if (ref.role == Role::canvasPointer)
                handle([&] { m_canvasPointer.ON_PointerUp(); });
        }
        // Recognised after the pointer-up handlers, so a tap acts on a canvas whose manipulation
        // flags are already cleared.
        const Gestures recognised = m_arbiter.release();
        gestures(recognised, targetLocal, event.timeMs);
        // gestures() needs the stored press, so it can only be ended after that call.
        endPress();
        // The release may have moved or removed what lay under the pointer, so the hover hit is
        // taken anew.
        m_hover = m_hitTest.at(event.position, m_state.pagesInDrawingOrder());
    });
}

void PenrovaPointerInput::cancel()
{
    // Timer, arbiter and last tap are reset even with no press under way, so a later press can't
    // complete an earlier pair.
    m_longPress.stop();
    m_arbiter.cancel();
    m_lastTap.reset();
    if (!m_press)
        return;
    const bool reached = !m_press->hit.chain.isEmpty();
    // What is shown is what is stored: a drag's snap is not kept half-way.
    for (const PenrovaHandlerRef &ref : m_press->hit.chain) {
        if (ref.element && (ref.role == Role::move || ref.role == Role::sizeHandle))
            ref.element->setMoveSnap({0, 0});
    }
    // Only the canvas's pointer-up runs, to clear the flags and cursor; the element handlers' own
    // endings are left out.
    if (reached) {
        // Caught here because cancel() also runs from guarded()'s catch block, where another
        // exception would escape to the caller.
        try {
            m_canvasPointer.ON_PointerUp();
        } catch (const std::exception &e) {
            logger().log(Level::SEVERE, QStringLiteral("Ending a lost press failed: ") +
                                            QString::fromUtf8(e.what()));
        }
    }
    endPress();
    showCursor();
}

void PenrovaPointerInput::endPress()
{
    if (!m_press)
        return;
    // Returning early without a press keeps each release of edits paired with one hold.
    m_press.reset();
    m_canvas.releaseEdits();
}

void PenrovaPointerInput::wheel(QPointF position, QPoint angleDelta, QPoint pixelDelta)
{
    if (!m_canvas.enabled())
        return;
    guarded("wheel", [&] {
        handle([&] {
            m_canvasPointer.ON_PointerSignal(PenrovaMotion::scrollDelta(angleDelta, pixelDelta),
                                             position);
        });
    });
}

void PenrovaPointerInput::gestures(const Gestures &recognised, QPointF local, qint64 timeMs)
{
    if (!m_press)
        return;
    Press &p = *m_press;
    for (const Gesture gesture : recognised) {
        switch (gesture) {
        case Gesture::tapDown:
            m_lastTap.reset();
            // The canvas notes the time only for presses that reached neither an element nor a
            // handle; ON_Tap() later measures against it.
            if (!p.elementGesture && !p.claimedByHandle)
                handle([&] { m_canvasTap.ON_TapDown(timeMs); });
            break;
        case Gesture::tap:
            m_lastTap.reset();
            if (p.claimedByHandle)
                break;
            if (p.elementGesture) {
                if (!p.target)
                    break; // gone with a reload under the press
                // Recorded before the handler acts on the tap. The id is kept instead of the
                // pointer, as the element may be gone by the second press.
                m_lastTap = LastTap{p.target->id(), p.targetWasSelected};
                handle([&] { m_select.ON_TapUp(*p.target, local, p.targetWasSelected); });
            } else {
                m_lastTap = LastTap{std::nullopt, false};
                handle([&] { m_canvasTap.ON_Tap(timeMs); });
            }
            break;
        case Gesture::doubleTap: {
            // The second press acts on what the first tap hit, not on what lies under it now.
            // After a tap on a handle nothing is recorded, so nothing happens.
            const std::optional<LastTap> first = std::exchange(m_lastTap, std::nullopt);
            if (!first)
                break;
            if (!first->elementId) {
                handle([&] { m_canvasTap.ON_DoubleTap(); });
            } else if (ElementModel *e = m_canvas.elementById(*first->elementId)) {
                if (ElementSelectHandler::shouldRenderSelect(*e))
                    handle([&] { m_select.ON_DoubleTap(*e, first->wasSelected); });
            }
            break;
        }
        case Gesture::longPressStart:
            // Uses the position of the press, as ON_LongPress() passes an empty one.
            if (p.target)
                handle([&] { m_select.ON_LongPressStart(p.pressLocal); });
            break;
        case Gesture::longPress:
            // A long press ends the pair, so it can't serve as the first half of a double tap.
            m_lastTap.reset();
            if (p.target)
                handle([&] { m_select.ON_LongPress(*p.target); });
            break;
        }
    }
}

void PenrovaPointerInput::armLongPress(qint64 nowMs)
{
    const std::optional<qint64> due = m_arbiter.longPressDue();
    if (!due) {
        m_longPress.stop();
        return;
    }
    // A press at 1000 with a hold of 500 ms, armed at 1000, waits 500 ms. An overdue time becomes
    // 0 and fires at the next turn of the event loop.
    m_longPress.start(int(std::max<qint64>(0, *due - nowMs)));
}

void PenrovaPointerInput::ON_LongPress()
{
    // If the press has become a drag or has ended, held() returns an empty list and nothing
    // happens. The time of 0 is never read, because only tap gestures use it.
    guarded("long press", [&] { gestures(m_arbiter.held(), {}, 0); });
}

} // namespace zt::penrova
