/*
 * Carries out what presses, drags, taps and the wheel mean for the canvas and for single elements:
 * pan, zoom, select, edit, move, size and rotate. A drag handler's pointer-down stores its
 * starting values on the element and returns whether it took the drag; its moves then raise the
 * canvas flag for moving, sizing or rotating, which keeps the other manipulations out.
 * CanvasPointerHandler's pointer-up lowers these flags, so it has to run at the end of a press.
 * Selection and editing are not changed directly but sent as actions on the event bus, while
 * offsets, sizes and angles are set on the models at once.
 */
#include "pkg_penrova/input/penrova_handlers.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/canvas_toggle_zoom_action.h"
#include "pkg_penrova/actions/close_fab_action.h"
#include "pkg_penrova/actions/edit_by_id_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/actions/unselect_all_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/events/canvas_double_tap_event.h"
#include "pkg_penrova/events/canvas_pointer_up_event.h"
#include "pkg_penrova/events/canvas_tap_event.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/input/penrova_motion.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/notifications/container_reparent_notification.h"
#include "pkg_penrova/notifications/page_move_notification.h"

#include <QPointer>

#include <utility>

namespace zt::penrova {

namespace {

template <class M>
void fireOn(const CanvasModel &canvas, M message)
{
    // A canvas without a bus drops the message silently.
    if (PenrovaEventBus *bus = canvas.context().bus)
        bus->fire(std::move(message));
}

bool busy(const CanvasModel &canvas)
{
    return canvas.moving() || canvas.sizing() || canvas.rotating();
}

bool soleSelected(const ElementModel &element)
{
    // The element must be the whole selection; being one of several selected is not enough, so a
    // multiple selection shows no size or rotate handles.
    const QList<ElementModel *> selection = element.canvas().selected();
    return selection.size() == 1 && selection.first() == &element;
}

void toggleZoom(const CanvasModel &canvas)
{
    fireOn(canvas, CanvasToggleZoomAction{});
    fireOn(canvas, CanvasDoubleTapEvent{});
    fireOn(canvas, CloseFabAction{});
}

} // namespace

QPointF CanvasPointerHandler::realPointerPosition(QPointF position, const CanvasModel &canvas)
{
    return PenrovaMotion::realPointerPosition(position, canvas.offset(), canvas.scale());
}

bool CanvasPointerHandler::pans() const
{
    // Checked again on every move, so a pan stops as soon as something becomes selected or an
    // element drag raises its flag.
    return m_canvas.selected().isEmpty() && !busy(m_canvas);
}

void CanvasPointerHandler::ON_PointerDown(const PenrovaPointer &pointer)
{
    if (!pans())
        return;
    m_canvas.setCursor(Qt::OpenHandCursor);
    m_canvas.panPointer = pointer.position;
}

void CanvasPointerHandler::ON_PointerMove(const PenrovaPointer &pointer)
{
    if (!pans())
        return;
    // The step is measured from the previous move, not from the press, which is why panPointer is
    // advanced below.
    const QPointF offset =
        PenrovaMotion::panned(m_canvas.offset(), pointer.position, m_canvas.panPointer);
    m_canvas.setCursor(Qt::ClosedHandCursor);
    m_canvas.panPointer = pointer.position;
    m_canvas.setOffset(offset);
}

void CanvasPointerHandler::ON_PointerUp()
{
    m_canvas.setCursor(Qt::ArrowCursor);
    // The flags are cleared whatever the press was doing. Left set, they would make busy() refuse
    // every later element drag and pans() every later pan.
    m_canvas.setMoving(false);
    m_canvas.setSizing(false);
    m_canvas.setRotating(false);
    fireOn(m_canvas, CanvasPointerUpEvent{});
    fireOn(m_canvas, CloseFabAction{});
}

void CanvasPointerHandler::ON_PointerSignal(double scrollDelta, QPointF position)
{
    // No zoom comes back for a zero or non-finite delta, and the view then stays as it is.
    const std::optional<PenrovaMotion::Zoom> zoom =
        PenrovaMotion::wheelZoom(scrollDelta, position, m_canvas.scale(), m_canvas.offset());
    if (!zoom)
        return;
    // Scale and offset belong together: the offset was worked out for exactly this scale, to keep
    // the point under the pointer in place.
    m_canvas.setScale(zoom->scale);
    m_canvas.setOffset(zoom->offset);
}

bool CanvasTapHandler::absorbs() const
{
    return !m_canvas.enabled();
}

bool CanvasTapHandler::offersDoubleTap() const
{
    return !absorbs() && !m_canvas.isEditing();
}

void CanvasTapHandler::ON_Tap(qint64 timeMs)
{
    // Only a quick tap clears the selection. With tapDownTime 1000 and a limit of 500, a tap at
    // 1499 unselects and one at 1500 does not; the tap event and the closing action go out either
    // way.
    if (timeMs - tapDownTime < m_quickTapMs)
        fireOn(m_canvas, UnselectAllAction{});
    fireOn(m_canvas, CanvasTapEvent{});
    fireOn(m_canvas, CloseFabAction{});
}

void CanvasTapHandler::ON_DoubleTap()
{
    if (offersDoubleTap())
        toggleZoom(m_canvas);
}

bool ElementNumbHandler::absorbs(const ElementModel &element)
{
    // Elements answering true stop a hit from going on to their children; the hit test then looks
    // for a selectable parent.
    return !(element.canvas().enabled() && element.properties().withSelect);
}

bool ElementSelectHandler::shouldRenderSelect(const ElementModel &element)
{
    // An element being edited is left out, so its taps pass to a parent that can be selected.
    return element.canvas().enabled() && element.properties().withSelect && !element.editing();
}

void ElementSelectHandler::ON_TapUp(ElementModel &element, QPointF local, bool wasSelected)
{
    ElementModel *page = element.getPage();
    if (!page)
        return;
    const ElementProperties &pp = page->properties();
    const double k =
        PenrovaSceneGeometry::handleScale(m_canvas.scale(), element.properties().scale);
    // The tap's place in the padded view, as the page's tap area is measured.
    const double room = PenrovaSceneGeometry::kHandleRoom / k;
    // The padding is a length in the element's own frame, so the fixed room is divided by the
    // handle scale before it widens the area.
    const QPointF origin =
        PenrovaSceneGeometry::ownArea(element.properties()).topLeft() - QPointF(room, room);
    // Subtracting origin measures the tap from the padded corner, and adding the page's offset
    // puts it in the terms tapArea() uses. A page also carries its margin, which is taken off
    // again below.
    QPointF p = local - origin + pp.offset;
    if (&element == page)
        p -= QPointF(PenrovaViewRules::kPageMargin, PenrovaViewRules::kPageMargin);
    if (!PenrovaMotion::tapArea(pp.offset, pp.size).contains(p))
        return;
    if (&element == page) {
        if (wasSelected) {
            fireOn(m_canvas, UnselectAllAction{});
        } else {
            // The selection is sent after the current call has unwound. By then the canvas or the
            // page may be gone, so the canvas is held by a QPointer and the page only by its id.
            scheduleMicrotask([canvas = QPointer<CanvasModel>(&m_canvas), id = element.id()] {
                if (canvas)
                    fireOn(*canvas, SelectByIdAction{id});
            });
        }
        return;
    }
    // Clearing first makes a tap replace the selection. An element that was selected is not
    // selected again, so tapping it a second time turns it off.
    fireOn(m_canvas, UnselectAllAction{});
    if (!wasSelected)
        fireOn(m_canvas, SelectByIdAction{element.id()});
}

void ElementSelectHandler::ON_LongPress(ElementModel &element)
{
    // The start is taken out before any early return, so one left by this press can't serve a
    // later one.
    const std::optional<QPointF> start = std::exchange(longPressStart, std::nullopt);
    if (element.type() == ElementType::page)
        return;
    // With a selection present, the select action goes out without an UnselectAllAction before it,
    // unlike a tap's. With none, the long press counts as a tap at the point where it began.
    if (!m_canvas.selected().isEmpty()) {
        fireOn(m_canvas, SelectByIdAction{element.id()});
        return;
    }
    if (start)
        ON_TapUp(element, *start, element.isSelected());
}

void ElementSelectHandler::ON_DoubleTap(ElementModel &element, bool wasSelected)
{
    if (element.type() == ElementType::page) {
        if (!m_canvas.isEditing())
            toggleZoom(m_canvas);
        return;
    }
    // wasSelected is the state before the first tap of the pair. That tap has normally unselected
    // the element, so it is selected again below before editing starts.
    if (!wasSelected || element.editing())
        return;
    fireOn(m_canvas, UnselectAllAction{});
    fireOn(m_canvas, SelectByIdAction{element.id()});
    fireOn(m_canvas, EditByIdAction{element.id()});
}

bool ElementMoveHandler::wraps(const ElementModel &element)
{
    const ElementProperties &p = element.properties();
    // Locking one axis still leaves the element movable along the other, where moveDelta() zeroes
    // the locked part; only both locks together switch moving off.
    return p.withSelect && element.withMove() && !p.locked && !(p.lockMovementX && p.lockMovementY);
}

bool ElementMoveHandler::shouldRenderMove(const ElementModel &element)
{
    return element.canvas().enabled() && wraps(element) && !element.editing();
}

bool ElementMoveHandler::ON_PointerDown(ElementModel &element, const PenrovaPointer &pointer)
{
    // Something must be selected before a drag can start, and no other manipulation may be
    // running. The caller forwards moves and the release only if this returned true.
    if (!shouldRenderMove(element) || m_canvas.selected().isEmpty() || busy(m_canvas))
        return false;
    m_canvas.setCursor(Qt::OpenHandCursor);
    // dragPointer follows each move, while dragDownPosition stays at the press so that a page's
    // total travel can be measured.
    element.dragPointer = pointer.window;
    element.dragDownPosition = pointer.window;
    return true;
}

void ElementMoveHandler::ON_PointerMove(ElementModel &element, const PenrovaPointer &pointer)
{
    // The moving flag is not tested through busy() here, because this method sets it and would
    // otherwise refuse its own second move.
    if (!shouldRenderMove(element) || m_canvas.selected().isEmpty() || m_canvas.sizing() ||
        m_canvas.rotating())
        return;
    const ElementProperties &p = element.properties();
    const QPointF delta =
        PenrovaMotion::moveDelta(pointer.window, element.dragPointer, m_canvas.scale(), p.locked,
                                 p.lockMovementX, p.lockMovementY);
    m_canvas.setCursor(Qt::ClosedHandCursor);
    m_canvas.setMoving(true);
    element.dragPointer = pointer.window;
    element.setOffset(p.offset + delta);
    if (element.type() == ElementType::page) {
        // The page's offset follows the pointer from the first move; the notification waits until
        // the total travel passes the threshold.
        if (PenrovaMotion::pageDragged(element.dragDownPosition, pointer.window))
            m_canvas.notifications().dispatch(PageMoveNotification{element.id()});
        return;
    }
    // The snap is read after the new offset is set and kept apart from it. At offset 98 with a
    // snap of 2 the stored offset stays 98 during the drag and becomes 100 at release.
    element.setMoveSnap(element.getSnap());
}

void ElementMoveHandler::ON_PointerUp(ElementModel &element)
{
    // The snap must be added before it is cleared, or the element would jump back to its unsnapped
    // place.
    element.setOffset(element.properties().offset + element.moveSnap());
    element.setMoveSnap({0, 0});
    if (element.type() == ElementType::page) {
        // Pages are placed by the flow, which takes over when the drag ends.
        m_canvas.notifications().dispatch(PageMoveNotification{});
        return;
    }
    // An element that can't change page is held on its own. A container's change of parent is left
    // to whoever receives the notification, while other elements move themselves.
    if (!element.canMoveToPage())
        element.keepOnPage();
    else if (element.type() == ElementType::container)
        m_canvas.notifications().dispatch(ContainerReparentNotification{});
    else
        element.moveToPage();
}

bool ElementSizeHandler::wraps(const ElementModel &element)
{
    const ElementProperties &p = element.properties();
    return p.withSelect && element.withSize() && !p.locked && !p.lockSizing;
}

bool ElementSizeHandler::shouldRenderSize(const ElementModel &element)
{
    return element.canvas().enabled() && wraps(element) && soleSelected(element);
}

bool ElementSizeHandler::sideHandles(const ElementModel &element)
{
    const ElementType t = element.type();
    // The answer is passed to PenrovaResize::shownHandles(), so these three types offer a
    // different set of handles to the hit test.
    return t != ElementType::container && t != ElementType::group && t != ElementType::circle;
}

bool ElementSizeHandler::ON_PointerDown(ElementModel &element, const PenrovaPointer &pointer)
{
    if (!shouldRenderSize(element) || m_canvas.selected().isEmpty() || busy(m_canvas))
        return false;
    // Offset and size are frozen at the press. Each move works from them and the total travel, so
    // steps don't add up errors.
    element.dragPointer = pointer.local;
    element.dragStartOffset = element.properties().offset;
    element.dragStartSize = element.properties().size;
    return true;
}

void ElementSizeHandler::ON_PointerMove(ElementModel &element, Handle handle,
                                        const PenrovaPointer &pointer)
{
    if (!shouldRenderSize(element))
        return;
    m_canvas.setSizing(true);
    const ElementProperties &p = element.properties();
    PenrovaResize::Drag drag;
    drag.handle = handle;
    // The local position is mapped with the transform taken at the press, so the delta keeps its
    // meaning while the element changes size under the pointer.
    drag.delta = pointer.local - element.dragPointer;
    drag.startOffset = element.dragStartOffset;
    drag.startSize = element.dragStartSize;
    drag.offset = p.offset;
    drag.withAspectRatio = p.withAspectRatio;
    drag.angle = p.angle;
    // Snapping happens inside the size calculation, which asks for the snap of one point at a
    // time.
    const QSizeF size = PenrovaResize::newSize(
        drag, [&element](QPointF point) { return element.getSnap(QList<QPointF>{point}); });
    anchored(element, PenrovaResize::anchorOf(handle), size);
}

void ElementSizeHandler::ON_PointerUp(ElementModel &element)
{
    // The snap is dropped, not added as after a move, since the size has already taken it into
    // account.
    element.setMoveSnap({0, 0});
    element.keepOnPage();
}

void ElementSizeHandler::anchored(ElementModel &element, PenrovaResize::Anchor anchor, QSizeF size)
{
    const ElementProperties &p = element.properties();
    // The offset depends on the size and offset still stored, so it has to be computed before
    // either setter runs.
    const QPointF offset = PenrovaResize::anchoredOffset(anchor, p.offset, p.size, size, p.angle);
    element.setSize(size);
    element.setOffset(offset);
}

// This and the anchor methods after it name the anchor outright, whereas ON_PointerMove() derives
// it from the handle; both ways end in anchored().
void ElementSizeHandler::_updateForTopLeftAnchor(ElementModel &element, QSizeF size)
{
    anchored(element, PenrovaResize::Anchor::topLeft, size);
}

void ElementSizeHandler::_updateForTopRightAnchor(ElementModel &element, QSizeF size)
{
    anchored(element, PenrovaResize::Anchor::topRight, size);
}

void ElementSizeHandler::_updateForBottomLeftAnchor(ElementModel &element, QSizeF size)
{
    anchored(element, PenrovaResize::Anchor::bottomLeft, size);
}

void ElementSizeHandler::_updateForBottomRightAnchor(ElementModel &element, QSizeF size)
{
    anchored(element, PenrovaResize::Anchor::bottomRight, size);
}

void ElementSizeHandler::_updateForCentreLeftAnchor(ElementModel &element, QSizeF size)
{
    anchored(element, PenrovaResize::Anchor::centreLeft, size);
}

void ElementSizeHandler::_updateForCentreRightAnchor(ElementModel &element, QSizeF size)
{
    anchored(element, PenrovaResize::Anchor::centreRight, size);
}

bool ElementRotateHandler::wraps(const ElementModel &element)
{
    const ElementProperties &p = element.properties();
    return p.withSelect && element.withRotate() && !p.locked && !p.lockRotation;
}

bool ElementRotateHandler::shouldRenderRotate(const ElementModel &element)
{
    // The knob also needs room: an element too narrow at the current scale can't be rotated by
    // pointer.
    return element.canvas().enabled() && wraps(element) && soleSelected(element) &&
           PenrovaMotion::knobShown(element.properties().size.width(), element.canvas().scale());
}

bool ElementRotateHandler::ON_PointerDown(ElementModel &element, const PenrovaPointer &pointer)
{
    if (!shouldRenderRotate(element) || m_canvas.selected().isEmpty() || busy(m_canvas))
        return false;
    element.dragPointer = pointer.local;
    element.dragStartAngle = element.properties().angle;
    return true;
}

void ElementRotateHandler::ON_PointerMove(ElementModel &element, const PenrovaPointer &pointer)
{
    // Whether the knob would still be shown is not asked again, so a rotation once begun goes on.
    if (m_canvas.selected().isEmpty() || m_canvas.moving() || m_canvas.sizing())
        return;
    m_canvas.setRotating(true);
    m_canvas.setCursor(Qt::SizeVerCursor);
    // Only vertical travel since the press turns the element, added to the angle it had then.
    element.setAngle(PenrovaMotion::rotatedAngle(
        element.dragStartAngle, pointer.local.y() - element.dragPointer.y(), m_canvas.scale()));
}

} // namespace zt::penrova
