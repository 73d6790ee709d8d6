/*
 * Finds which handlers a press at a view position reaches, and in which order they get it. at()
 * builds a chain: first a size handle or the rotate knob of a sole selected element, otherwise the
 * move area of a selected element with the select target found inside it, otherwise the select
 * target on the topmost page. The two canvas entries close the chain. Each step maps the view
 * point into an element's own frame through toLocal(), and a select, move or handle entry keeps
 * that transform so that later events of the same press can be mapped without a new search.
 */
#include "pkg_penrova/input/penrova_hit_test.h"

#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/input/penrova_handlers.h"
#include "pkg_penrova/input/penrova_motion.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <QStringList>

namespace zt::penrova {

namespace {

using Role = PenrovaHandlerRef::Role;

QTransform canvasTransformOf(const CanvasModel &canvas)
{
    // Scales first, then shifts: with scale 2 and offset (30, 10) the scene point (5, 5) lands at
    // (40, 20).
    const double s = canvas.scale();
    return QTransform(s, 0, 0, s, canvas.offset().x(), canvas.offset().y());
}

// Where an element takes presses in its own frame: its padded box, a page's with its band.
QRectF pressArea(const PenrovaSceneGeometry::Entry &entry, const ElementProperties &properties)
{
    return entry.paddedBox.united(PenrovaSceneGeometry::ownArea(properties));
}

bool takesChildrenHits(ElementType type)
{
    // A hit inside a group or container counts for the whole, so topmost() doesn't look at their
    // children.
    return type == ElementType::group || type == ElementType::container;
}

const char *roleName(Role role)
{
    switch (role) {
    case Role::sizeHandle:
        return "size";
    case Role::rotateKnob:
        return "rotate";
    case Role::move:
        return "move";
    case Role::select:
        return "select";
    case Role::numb:
        return "numb";
    case Role::canvasPointer:
        return "canvasPointer";
    case Role::canvasTap:
        return "canvasTap";
    }
    return "";
}

} // namespace

const PenrovaHandlerRef *PenrovaHit::find(PenrovaHandlerRef::Role role) const
{
    for (const PenrovaHandlerRef &ref : chain) {
        if (ref.role == role)
            return &ref;
    }
    return nullptr;
}

ElementModel *PenrovaHit::gestureTarget() const
{
    const PenrovaHandlerRef *select = find(Role::select);
    // Null both when no select entry was found and when the entry no longer holds an element.
    return select ? select->element.data() : nullptr;
}

QString PenrovaHit::describe() const
{
    QStringList parts;
    for (const PenrovaHandlerRef &ref : chain) {
        QString part = QString::fromLatin1(roleName(ref.role));
        if (ref.handle)
            part += u':' + QString::fromLatin1(PenrovaResize::nameOf(*ref.handle));
        if (ref.element)
            part += u'@' + ref.element->id();
        parts << part;
    }
    return parts.join(QStringLiteral(" > "));
}

std::optional<QTransform> PenrovaHitTest::toLocal(const ElementModel &element) const
{
    const PenrovaSceneGeometry::Entry *entry = m_geometry.entry(&element);
    if (!entry)
        return std::nullopt;
    bool invertible = false;
    // Qt applies the left factor first, so a point goes from the element to the scene and then to
    // the view; the inverse runs the other way. A collapsed scale has no inverse, and the element
    // then can't be hit.
    const QTransform inverse = (entry->world * canvasTransformOf(m_canvas)).inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    return inverse;
}

PenrovaHit PenrovaHitTest::at(QPointF view, const QList<ElementModel *> &pagesInDrawingOrder) const
{
    PenrovaHit hit;
    // An empty chain tells the pointer input that a disabled canvas takes nothing.
    if (!m_canvas.enabled())
        return hit;
    hit.cursor = m_canvas.cursor();
    // While a manipulation shows its cursor, the content takes no new press.
    if (m_canvas.cursor() == Qt::ArrowCursor) {
        const QList<ElementModel *> selection = m_canvas.selected();
        // Handles come before everything drawn, and a hit on one ends the search, so that press
        // has no select target.
        if (!(selection.size() == 1 && handles(*selection.first(), view, hit))) {
            if (ElementModel *mover = moveArea(view, hit)) {
                // Only the mover's own subtree is searched. Another element drawn above the
                // selected one doesn't take the tap.
                addGesture(topmost(*mover, view), hit);
            } else {
                // Pages are walked backwards because the one drawn last lies on top.
                for (auto page = pagesInDrawingOrder.crbegin(); page != pagesInDrawingOrder.crend();
                     ++page) {
                    if (ElementModel *found = topmost(**page, view)) {
                        addGesture(found, hit);
                        break;
                    }
                }
            }
        }
    }
    // These entries come last, even behind a handle, so the element's handlers finish a drag
    // before the canvas handler clears the manipulation flags.
    hit.chain.append({Role::canvasPointer, nullptr, std::nullopt, QTransform()});
    hit.chain.append({Role::canvasTap, nullptr, std::nullopt, QTransform()});
    return hit;
}

bool PenrovaHitTest::handles(ElementModel &element, QPointF view, PenrovaHit &hit) const
{
    const bool sized = ElementSizeHandler::shouldRenderSize(element);
    const bool turned = ElementRotateHandler::shouldRenderRotate(element);
    if (!sized && !turned)
        return false;
    const std::optional<QTransform> toLocal = this->toLocal(element);
    if (!toLocal)
        return false;
    const QPointF local = toLocal->map(view);
    const ElementProperties &p = element.properties();
    // Handle and knob boxes are measured in the element's frame, so they are sized by the canvas
    // scale together with the element's own.
    const double k = PenrovaSceneGeometry::handleScale(m_canvas.scale(), p.scale);
    ElementModel *model = &element;
    if (sized) {
        // The first box holding the point wins where boxes overlap, and size handles are tried
        // before the knob.
        for (const PenrovaResize::Handle handle :
             PenrovaResize::shownHandles(ElementSizeHandler::sideHandles(element))) {
            if (PenrovaResize::handleBox(handle, p.size, k).contains(local)) {
                hit.chain.append({Role::sizeHandle, model, handle, *toLocal});
                hit.cursor = PenrovaResize::cursorOf(handle);
                return true;
            }
        }
    }
    if (turned && PenrovaMotion::knobBox(p.size, m_canvas.scale(), k).contains(local)) {
        hit.chain.append({Role::rotateKnob, model, std::nullopt, *toLocal});
        hit.cursor = Qt::SizeVerCursor;
        return true;
    }
    return false;
}

ElementModel *PenrovaHitTest::moveArea(QPointF view, PenrovaHit &hit) const
{
    const QList<ElementModel *> selection = m_canvas.selected();
    // The selection is walked from its end, so where selected elements overlap the later entry is
    // moved.
    for (auto it = selection.crbegin(); it != selection.crend(); ++it) {
        ElementModel *element = *it;
        if (!ElementMoveHandler::shouldRenderMove(*element))
            continue;
        const PenrovaSceneGeometry::Entry *entry = m_geometry.entry(element);
        const std::optional<QTransform> toLocal = this->toLocal(*element);
        if (!entry || !toLocal ||
            !pressArea(*entry, element->properties()).contains(toLocal->map(view)))
            continue;
        hit.chain.append({Role::move, element, std::nullopt, *toLocal});
        return element;
    }
    return nullptr;
}

ElementModel *PenrovaHitTest::topmost(ElementModel &element, QPointF view) const
{
    const PenrovaSceneGeometry::Entry *entry = m_geometry.entry(&element);
    const std::optional<QTransform> toLocal = this->toLocal(element);
    // Children are reached only through parents whose press area holds the point. An element
    // missing from the geometry hides its subtree as well.
    if (!entry || !toLocal || !pressArea(*entry, element.properties()).contains(toLocal->map(view)))
        return nullptr;
    if (ElementNumbHandler::absorbs(element) || takesChildrenHits(element.type()))
        return &element;
    const QList<ElementModel *> children = PenrovaViewRules::childrenInPaintOrder(element);
    // The child painted last is tried first; if none is hit, the element itself is the answer.
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (ElementModel *found = topmost(**child, view))
            return found;
    }
    return &element;
}

void PenrovaHitTest::addGesture(ElementModel *found, PenrovaHit &hit) const
{
    if (!found)
        return;
    // Handlers of the hit go before the move handler the press may have reached first.
    qsizetype at = 0;
    // An absorbing element goes to the front and the search continues at its parent. With a move
    // entry already present, the chain becomes numb, select, move.
    if (ElementNumbHandler::absorbs(*found)) {
        hit.chain.insert(at++, {Role::numb, found, std::nullopt, QTransform()});
        found = found->parentModel();
    }
    // An element that takes no gesture (while edited) lets it through to its parents.
    for (ElementModel *e = found; e; e = e->parentModel()) {
        // The walk ends at this type without adding a select entry, so the press then counts as
        // one on the canvas.
        if (e->type() == ElementType::penrova)
            break;
        if (ElementSelectHandler::shouldRenderSelect(*e)) {
            if (const std::optional<QTransform> toLocal = this->toLocal(*e))
                hit.chain.insert(at, {Role::select, e, std::nullopt, *toLocal});
            // Stops at the nearest selectable element, so a chain holds at most one select target.
            break;
        }
    }
}

} // namespace zt::penrova
