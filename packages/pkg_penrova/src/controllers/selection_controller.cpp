/*
 * Keeps the canvas selection and wraps several selected elements of a page in a temporary
 * container element. Wrapping, dissolving, grouping and restacking share one path: take a map of
 * the whole document from the model, edit it, and hand it to the canvas to be reloaded. What
 * should be selected afterwards is registered by id before the reload and carried out when the
 * load-ready event comes. Work queued for later holds a weak pointer to m_alive, which dispose()
 * resets, so it does nothing once the controller is gone.
 */
#include "pkg_penrova/controllers/selection_controller.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/actions/select_by_id_after_canvas_load_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/canvas/penrova_document_maps.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/events/element_selected_event.h"
#include "pkg_penrova/events/element_unselected_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace zt::penrova {

namespace maps = PenrovaDocumentMaps;

namespace {

// The wrapper has the same fixed id each time, so it can be found again by id after a reload.
// group() gives it a fresh id when it is to stay.
const QString kSelectionContainerId = QStringLiteral("container");

struct SelectionBox
{
    QPointF offset;
    QSizeF size;
};

// The points (10, 20) and (50, 5) give the offset (10, 5) and the size 40 by 15. No points give no
// box, and a single point gives a box of zero size.
std::optional<SelectionBox> boxOf(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return std::nullopt;
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    // lowest() is needed here: min() of a double is the smallest positive value, which would be
    // wrong for points with negative coordinates.
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = maxX;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    return SelectionBox{{minX, minY}, {maxX - minX, maxY - minY}};
}

QStringList idsOfChildren(const QList<ElementModel *> &children)
{
    QStringList ids;
    for (const ElementModel *child : children)
        ids.append(child->id());
    return ids;
}

QStringList idsOfMaps(const JsonList &children)
{
    QStringList ids;
    for (const JsonValue &child : children) {
        if (const JsonMap *m = child.mapIf())
            ids.append(maps::idOf(*m));
    }
    return ids;
}

} // namespace

SelectionController::SelectionController(PenrovaCanvasState &canvas)
    : m_canvas(canvas)
{}

SelectionController::~SelectionController()
{
    dispose();
}

void SelectionController::dispose()
{
    // Queued callbacks hold a raw `this` beside their weak pointer; with m_alive gone they return
    // before using it.
    m_alive.reset();
    m_waits.clear();
}

CanvasModel &SelectionController::model() const
{
    return m_canvas.model();
}

PenrovaEventBus *SelectionController::bus() const
{
    return m_canvas.model().context().bus;
}

void SelectionController::warn(const QString &message) const
{
    logger().log(Level::WARNING, message);
}

void SelectionController::warnAll(const QStringList &messages) const
{
    for (const QString &message : messages)
        warn(message);
}

// A page and the elements on it are never selected together. A page chosen while elements are
// selected only clears the selection, while a page chosen after another page takes its place. With
// something selected already, an element inside a group is ignored.
void SelectionController::select(ElementModel &element)
{
    const QList<ElementModel *> selection = model().selected();
    const bool isPage = element.type() == ElementType::page;
    if (!selection.isEmpty()) {
        // The double negation is true when a page is among the selected elements.
        const bool pageSelected = !selectionNotContainsType();
        if (isPage && !pageSelected) {
            unselectAll();
            return;
        }
        if (isPage)
            unselectAll();
        else if (element.parentModel() && element.parentModel()->type() == ElementType::group)
            return;
    }
    // unselectAll() may have dissolved a container and reloaded the document, so the element is
    // checked again before it is touched.
    if (!element.isCurrent())
        return;
    const QList<ElementModel *> now = model().selected();
    if (now.contains(&element))
        return;
    const ElementModel *firstParent = now.isEmpty() ? nullptr : now.first()->parentModel();
    // Elements join only under the same parent, compared by id; a missing parent on either side
    // counts as a match. On a mismatch the selection is cleared and the new element is not
    // selected either.
    const bool joins = now.isEmpty() || !firstParent || !element.parentModel() ||
                       firstParent->id() == element.parentModel()->id();
    if (!joins) {
        unselectAll();
        return;
    }
    if (isPage)
        element.setPageMovable(true);
    QList<ElementModel *> next = now;
    next.append(&element);
    model().setSelected(next);
    if (PenrovaEventBus *b = bus())
        b->fire(ElementSelectedEvent(&element));
    // Several elements selected in one go all join before the first update wraps them.
    scheduleMicrotask([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.lock())
            return;
        // The microtask runs after select() has returned, so the caller of select() could not
        // catch a failure from here.
        try {
            updateMultipleSelection();
        } catch (const std::exception &e) {
            logger().log(Level::SEVERE, QStringLiteral("Wrapping the selection failed: ") +
                                            QString::fromUtf8(e.what()));
        }
    });
}

void SelectionController::selectById(const QString &id)
{
    if (ElementModel *element = model().elementById(id))
        select(*element);
    else
        warn(u"selectById: element \"" + id + u"\" not found in objectModels \u2014 skipping.");
}

// Taking out one element may leave several selected, and these are then wrapped again by
// updateMultipleSelection().
void SelectionController::unselect(ElementModel &element)
{
    QList<ElementModel *> next = model().selected();
    next.removeAll(&element);
    // The element leaves the selection before a container is dissolved, since that reloads the
    // document and must not find it still selected.
    model().setSelected(next);
    if (element.isCurrent()) {
        element.setEditing(false);
        if (element.type() == ElementType::page)
            element.setPageMovable(false);
        if (element.type() == ElementType::container)
            unwrapContainerAndReload(element);
    }
    updateMultipleSelection();
    if (PenrovaEventBus *b = bus())
        b->fire(ElementUnselectedEvent(&element));
}

void SelectionController::unselectAll()
{
    clearSelection(true);
}

// With `dissolveContainer` false the container keeps its members in the document; group() needs
// this because it has just turned the container into a group in its own map.
void SelectionController::clearSelection(bool dissolveContainer)
{
    // All at once: members taken out one by one would wrap the ones left again.
    const QList<ElementModel *> selection = model().selected();
    if (selection.isEmpty())
        return;
    // Emptied before the loop, so listeners of the events below already see an empty selection.
    model().setSelected({});
    for (ElementModel *element : selection) {
        // Dissolving a container in an earlier round reloads the document, so each element is
        // checked anew.
        if (element->isCurrent()) {
            element->setEditing(false);
            if (element->type() == ElementType::page)
                element->setPageMovable(false);
            if (dissolveContainer && element->type() == ElementType::container)
                unwrapContainerAndReload(*element);
        }
        if (PenrovaEventBus *b = bus())
            b->fire(ElementUnselectedEvent(element));
    }
}

bool SelectionController::selectionNotContainsType() const
{
    const QList<ElementModel *> selection = model().selected();
    return std::none_of(selection.begin(), selection.end(),
                        [](const ElementModel *m) { return m->type() == ElementType::page; });
}

// Chooses how to wrap. Two plain elements on a page without a container get a new one; with a
// container already on the page, its members and the newly selected elements are wrapped together.
// One selected element or none needs no wrapping, which also ends the cycle once the container
// alone is selected.
void SelectionController::updateMultipleSelection()
{
    const QList<ElementModel *> selection = model().selected();
    if (selection.size() <= 1)
        return;
    // The first element stands for all, as select() lets only elements with the same parent join.
    const ElementModel *page = selection.first()->getPage();
    if (!page) {
        warn(QStringLiteral(
            "_updateMultipleSelection: selected element has no page ancestor \u2014 skipping."));
        return;
    }
    const bool hasContainer =
        std::any_of(page->children().begin(), page->children().end(),
                    [](const ElementModel *c) { return c->type() == ElementType::container; });
    if (hasContainer)
        wrapExtendedMultipleSelection();
    else
        wrapInitialMultipleSelection();
}

ElementProperties SelectionController::createContainerProps(QPointF offset, QSizeF size,
                                                            bool withRotate)
{
    ElementProperties p;
    p.id = kSelectionContainerId;
    p.type = ElementType::container;
    p.fillColors = {0x1418FFFFu};
    p.offset = offset;
    p.size = size;
    p.rotationDuration = 200;
    p.withSize = false;
    p.withRotate = withRotate;
    return p;
}

// With the paint order [a, b, c] and the members [c, a], the page becomes [b, container], the
// container holds [c, a], and its "childOrder" is [a, b, c]. That list is what later lets
// dissolveContainer() put each child back in its old place.
void SelectionController::wrapInto(JsonMap &page, const JsonList &paintOrder,
                                   const QStringList &memberIds, bool withRotate) const
{
    // The members in the given order, offset from the box of their anchor points; the page's
    // other children keep their order, and the container lies above them.
    JsonList members;
    QList<QPointF> points;
    // The outer loop goes over the ids so that the members follow their order; an id with no child
    // in the paint order is left out.
    for (const QString &id : memberIds) {
        for (const JsonValue &child : paintOrder) {
            const JsonMap *m = child.mapIf();
            if (m && maps::idOf(*m) == id) {
                members.push_back(child);
                points.append(ElementModel::ownAnchorOffsets(ElementProperties::fromMap(*m)));
                break;
            }
        }
    }
    JsonList rest;
    for (const JsonValue &child : paintOrder) {
        const JsonMap *m = child.mapIf();
        if (!m || !memberIds.contains(maps::idOf(*m)))
            rest.push_back(child);
    }
    const std::optional<SelectionBox> box = boxOf(points);
    // Returns before any offset is changed, so the page stays as it was.
    if (!box)
        return;
    for (const JsonValue &member : members) {
        JsonMap *m = member.mapIf();
        // Offsets become relative to the box: with the box at (30, 20), a member at (30, 40) is
        // stored at (0, 20). takeMembersIntoParent() adds the container's offset again.
        maps::setOffset(*m, maps::offsetOf(*m) - box->offset);
    }
    const JsonMapPtr container = createContainerProps(box->offset, box->size, withRotate)
                                     .toFullMap(makeJsonList(std::move(members)));
    // Holds the ids of all the page's children, not only the members, because the places between
    // the others must be known too.
    const JsonListPtr order = makeJsonList();
    for (const QString &id : idsOfMaps(paintOrder))
        order->emplace_back(id);
    container->set(QStringLiteral("childOrder"), JsonValue(order));
    rest.emplace_back(container);
    maps::childrenOf(page) = std::move(rest);
}

// Wraps a first multiple selection. The edit is made on a map of the document, and the live model
// changes only through the reload at the end.
void SelectionController::wrapInitialMultipleSelection()
{
    const QList<ElementModel *> selection = model().selected();
    const ElementModel *page = selection.first()->getPage();
    if (!page) {
        warn(QStringLiteral("_wrapInitialMultipleSelection: selected element has no page ancestor "
                            "\u2014 skipping."));
        return;
    }
    bool withRotate = true;
    bool extent = false;
    QStringList memberIds;
    for (const ElementModel *element : selection) {
        // One element with anchor points is enough for a box, but the container may turn only if
        // every selected element may.
        extent = extent || !element->getAnchorOffsets(false).isEmpty();
        withRotate = withRotate && element->withRotate();
        memberIds.append(element->id());
    }
    if (!extent) {
        warn(QStringLiteral("_wrapInitialMultipleSelection: no anchor points \u2014 selection has "
                            "zero extent; skipping wrap."));
        return;
    }
    const JsonMapPtr document = model().toMap(true);
    JsonMap *pageMap = maps::findById(*document, page->id());
    if (!pageMap)
        return;
    // The members in the order they were selected; "childOrder" the page's paint order now.
    const JsonList paintOrder = maps::childrenOf(*pageMap);
    wrapInto(*pageMap, paintOrder, memberIds, withRotate);
    m_canvas.logDocument(QStringLiteral("wrap: "), document);
    unselectAll();
    // Registered after the old selection is cleared and before the reload, so the load it waits
    // for is the one started next. The empty list below reports no edited parent, as wrapping is
    // not an edit of the document.
    selectIdAfterCanvasLoad(kSelectionContainerId);
    m_canvas.reloadEdited(document, {});
}

// Rebuilds the container with more members. For a page [b, container] with the members a and c,
// the "childOrder" [a, b, c] and b newly selected, the page order is first restored to [a, b, c]
// and then all three are wrapped.
void SelectionController::wrapExtendedMultipleSelection()
{
    const QList<ElementModel *> selection = model().selected();
    QStringList newIds;
    QSet<QString> selectedIds;
    for (const ElementModel *element : selection) {
        selectedIds.insert(element->id());
        // The container is not a member itself; its old members are added to this list further
        // down.
        if (element->type() != ElementType::container)
            newIds.append(element->id());
    }
    const ElementModel *page = selection.first()->getPage();
    if (!page) {
        warn(QStringLiteral("_wrapExtendedMultipleSelection: selected element has no page "
                            "ancestor \u2014 skipping."));
        return;
    }
    const JsonMapPtr document = model().toMap(true);
    JsonMap *pageMap = maps::findById(*document, page->id());
    if (!pageMap)
        return;
    JsonList &pageChildren = maps::childrenOf(*pageMap);
    JsonMapPtr container;
    for (const JsonValue &child : pageChildren) {
        if (const JsonMap *m = child.mapIf(); m && maps::typeOf(*m) == u"container") {
            container = child.toMap();
            break;
        }
    }
    if (!container)
        return;
    // The old members where they are shown, so the new box is taken from where they lie.
    const JsonList oldMembers = maps::takeMembersIntoParent(*container);
    JsonList entries;
    for (const JsonValue &child : pageChildren) {
        const JsonMap *m = child.mapIf();
        // The old container is left out of the entries, and its members take its place just below.
        if (!m || maps::idOf(*m) != kSelectionContainerId)
            entries.push_back(child);
    }
    entries.insert(entries.end(), oldMembers.begin(), oldMembers.end());
    newIds.append(idsOfMaps(oldMembers));
    QStringList order;
    if (const JsonValue *childOrder = container->find(u"childOrder")) {
        if (const JsonList *ids = childOrder->listIf()) {
            for (const JsonValue &id : *ids)
                order.append(id.toString());
        }
    }
    // Brings back the page order from before the first wrap. Children that the old "childOrder"
    // does not list are kept at the end with a warning.
    PenrovaDocumentMaps::PenrovaOrderedChildren restored = maps::orderByChildOrder(
        entries, order, u"_wrapExtendedMultipleSelection", maps::OrderWording::inChildOrder);
    warnAll(restored.warnings);
    // An extended container turns only when all its members do and are selected; the old
    // members are not, so it never does.
    bool withRotate = true;
    for (const JsonValue &child : restored.children) {
        const JsonMap *m = child.mapIf();
        if (!m || !newIds.contains(maps::idOf(*m)))
            continue;
        const ElementModel *live = model().elementById(maps::idOf(*m));
        withRotate = withRotate && selectedIds.contains(maps::idOf(*m)) && live &&
                     live->properties().withRotate;
    }
    // The members in page order; "childOrder" the page's order restored.
    QStringList members;
    for (const QString &id : idsOfMaps(restored.children)) {
        // Filtering the restored order, rather than using newIds as it stands, gives the members
        // the page's order and not the order in which they were selected.
        if (newIds.contains(id))
            members.append(id);
    }
    if (members.isEmpty()) {
        warn(QStringLiteral("_wrapExtendedMultipleSelection: no anchor points \u2014 selection "
                            "has zero extent; skipping wrap."));
        return;
    }
    wrapInto(*pageMap, restored.children, members, withRotate);
    m_canvas.logDocument(QStringLiteral("wrap: "), document);
    if (PenrovaEventBus *b = bus())
        b->fire(SelectByIdAfterCanvasLoadAction{kSelectionContainerId});
    m_canvas.reloadEdited(document, {});
}

// Serves both a selection container and a group. Only a group's parent is reported as edited.
void SelectionController::unwrapContainerAndReload(ElementModel &container)
{
    const bool group = container.type() == ElementType::group;
    // A copy of the id is kept, as the document is searched by it.
    const QString id = container.id();
    const JsonMapPtr document = model().toMap(true);
    const PenrovaDocumentMaps::PenrovaDissolved dissolved = maps::dissolveContainer(*document, id);
    warnAll(dissolved.warnings);
    // Nothing was changed in the map, so there is nothing to reload.
    if (!dissolved.done)
        return;
    // A container's members only go back where they were: no edit of the document.
    m_canvas.reloadEdited(document, group ? QStringList{dissolved.parentId} : QStringList());
}

// Turns the selection container into a lasting group by changing its type, id and fill in the
// document map. The members keep their offsets, and "childOrder" stays in the map for a later
// dissolve. Without a wrapped selection it returns nothing and changes nothing.
std::optional<QString> SelectionController::group()
{
    if (!model().elementById(kSelectionContainerId))
        return std::nullopt;
    const QString id = model().context().uuids().newUuid();
    const JsonMapPtr document = model().toMap(true);
    // Both maps are looked up before the id is replaced; afterwards the old id would no longer
    // find them.
    JsonMap *container = maps::findById(*document, kSelectionContainerId);
    const JsonMap *parent = maps::findParentOf(*document, kSelectionContainerId);
    if (!container || !parent)
        return std::nullopt;
    container->set(QStringLiteral("type"), storedName(ElementType::group));
    container->set(QStringLiteral("id"), id);
    const JsonListPtr transparent = makeJsonList();
    transparent->emplace_back(QStringLiteral("transparent"));
    container->set(QStringLiteral("fillColors"), JsonValue(transparent));
    const QString parentId = maps::idOf(*parent);
    m_canvas.logDocument(QStringLiteral("group: "), document);
    // The container is a group now: leaving the selection does not dissolve it.
    clearSelection(false);
    // Waits with the new id, since the container's old id is no longer in the document being
    // loaded.
    selectIdAfterCanvasLoad(id);
    m_canvas.reloadEdited(document, {parentId});
    return id;
}

// The order runs from bottom to top, so the last id is the topmost. `moved` must follow that same
// order, or the steps of raise and lower would mix up the block.
QStringList SelectionController::restacked(const QStringList &order, const QStringList &moved,
                                           Restack how)
{
    QStringList next = order;
    switch (how) {
    case Restack::raiseToTop:
        for (const QString &id : moved)
            next.removeAll(id);
        // The moved ids were taken out first, so they land on top as one block in their own order.
        next.append(moved);
        break;
    case Restack::lowerToBottom:
        for (const QString &id : moved)
            next.removeAll(id);
        next = moved + next;
        break;
    case Restack::raise: {
        // From the last moved id down, each changes places with the one above it unless the
        // block of moved ids already lies at the top.
        int taken = 0;
        // With [a, b, c, d] and [b, c] moved, c goes up first, giving [a, b, d, c], and then b,
        // giving [a, d, b, c]. Starting with b would only swap it with c. When the block is
        // already on top, `taken` keeps b from changing places with c.
        for (qsizetype k = moved.size() - 1; k >= 0; --k, ++taken) {
            const qsizetype j = next.indexOf(moved[k]);
            if (j >= 0 && j < next.size() - taken - 1)
                next.move(j, j + 1);
        }
        break;
    }
    case Restack::lower:
        for (qsizetype i = 0; i < moved.size(); ++i) {
            // With [a, b, c, d] and [b, d] moved, the result is [b, a, d, c]. The check i < j
            // stops ids that already lie at the bottom: [a, b] moved in the same list changes
            // nothing. An id that is not in the order is skipped.
            const qsizetype j = next.indexOf(moved[i]);
            if (j >= 0 && i < j)
                next.move(j, j - 1);
        }
        break;
    }
    return next;
}

void SelectionController::raiseElements()
{
    restack(Restack::raise);
}

void SelectionController::raiseElementsToTop()
{
    restack(Restack::raiseToTop);
}

void SelectionController::lowerElements()
{
    restack(Restack::lower);
}

void SelectionController::lowerElementsToBottom()
{
    restack(Restack::lowerToBottom);
}

// A single element is moved within its parent's list. A container is moved by its members, whose
// places lie in the "childOrder" of the page and not in the page's present children.
void SelectionController::restack(Restack how)
{
    const QList<ElementModel *> selection = model().selected();
    if (selection.isEmpty())
        return;
    ElementModel &first = *selection.first();
    if (first.type() != ElementType::container) {
        const ElementModel *parent = first.parentModel();
        const QStringList order = parent ? idsOfChildren(parent->children()) : QStringList();
        // Must come before updateChildOrder(), which starts the reload this waits for.
        selectIdAfterCanvasLoad(first.id());
        updateChildOrder(first, restacked(order, {first.id()}, how));
        return;
    }
    // The container is dissolved in the new order and its members selected again after the
    // reload, which wraps them anew.
    // The members keep their order among themselves: that of the page's paint order.
    const QStringList order = first.properties().childOrder;
    QStringList moved = idsOfChildren(first.children());
    // With the order [a, b, c], the members [c, a] become [a, c]. Ids missing from the order go
    // last and keep their sequence, as the sort is stable. restacked() relies on this order.
    std::stable_sort(moved.begin(), moved.end(), [&order](const QString &a, const QString &b) {
        const qsizetype i = order.indexOf(a);
        const qsizetype j = order.indexOf(b);
        return (i < 0 ? order.size() : i) < (j < 0 ? order.size() : j);
    });
    const QStringList next = restacked(order, moved, how);
    const JsonMapPtr document = model().toMap(true);
    if (JsonMap *container = maps::findById(*document, kSelectionContainerId)) {
        const JsonListPtr ids = makeJsonList();
        for (const QString &id : next)
            ids->emplace_back(id);
        // dissolveContainer() arranges the page by this list, so the new order has to be written
        // before that call.
        container->set(QStringLiteral("childOrder"), JsonValue(ids));
    }
    selectIdsAfterCanvasLoad(moved);
    // Set directly instead of through unselectAll(), which would dissolve the container in its own
    // map and reload the document in the old order.
    model().setSelected({});
    if (PenrovaEventBus *b = bus())
        b->fire(ElementUnselectedEvent(&first));
    const PenrovaDocumentMaps::PenrovaDissolved dissolved =
        maps::dissolveContainer(*document, kSelectionContainerId);
    warnAll(dissolved.warnings);
    if (dissolved.done)
        m_canvas.reloadEdited(document,
                              next != order ? QStringList{dissolved.parentId} : QStringList());
}

// Puts the children of the element's parent into the given order; an empty order keeps the present
// one. Children missing from the order are kept at the end.
void SelectionController::updateChildOrder(ElementModel &element, const QStringList &order)
{
    const ElementModel *parent = element.parentModel();
    if (!parent) {
        warn(u"_updateChildOrder: element \"" + element.id() +
             u"\" has no parent \u2014 skipping z-order update.");
        return;
    }
    const JsonMapPtr document = model().toMap(true);
    JsonMap *parentMap = maps::findById(*document, parent->id());
    if (!parentMap)
        return;
    JsonList &children = maps::childrenOf(*parentMap);
    const QStringList before = idsOfMaps(children);
    // Every child takes part, a container too: one left out would be lost with its members.
    const JsonList entries = children;
    PenrovaDocumentMaps::PenrovaOrderedChildren ordered =
        maps::orderByChildOrder(entries, order.isEmpty() ? before : order, u"_updateChildOrder",
                                maps::OrderWording::referencedInChildOrder);
    warnAll(ordered.warnings);
    children = std::move(ordered.children);
    // Compared after the ordering, since an element already at the top or bottom gives the same
    // list. The reload still runs then, as a selection registered by restack() waits for it.
    const bool changed = idsOfMaps(children) != before;
    m_canvas.reloadEdited(document, changed ? QStringList{parent->id()} : QStringList());
}

// Runs the work once, at the next load-ready event. Without a bus or after dispose() the work is
// dropped, so callers must register before they start the reload.
void SelectionController::afterNextLoad(std::function<void()> work)
{
    PenrovaEventBus *b = bus();
    if (!b || !m_alive)
        return;
    // Subscriptions that are no longer active are cleared out here, or the list would grow with
    // each reload.
    std::erase_if(m_waits, [](const ZTSubscription &s) { return !s.isActive(); });
    m_waits.push_back(
        b->once<CanvasLoadReadyEvent>([alive = std::weak_ptr<bool>(m_alive),
                                       work = std::move(work)](const CanvasLoadReadyEvent &) {
            // `work` holds a raw pointer to the controller, so it may run only while m_alive
            // exists.
            if (!alive.lock())
                return;
            logger().log(Level::INFO, QStringLiteral("event: canvas loaded"));
            work();
        }));
}

// The action goes out in a microtask of its own, not from within the load-ready handler, and
// m_alive is checked again because the controller may be disposed in between.
void SelectionController::selectIdAfterCanvasLoad(const QString &id)
{
    afterNextLoad([this, id] {
        scheduleMicrotask([alive = std::weak_ptr<bool>(m_alive), bus = bus(), id] {
            if (alive.lock() && bus)
                bus->fire(SelectByIdAction{id});
        });
    });
}

// Selects all ids in one go, so they have all joined before the microtask queued by select() wraps
// them. An id that the reloaded document lacks only gives a warning.
void SelectionController::selectIdsAfterCanvasLoad(const QStringList &ids)
{
    afterNextLoad([this, ids] {
        for (const QString &id : ids)
            selectById(id);
    });
}

} // namespace zt::penrova
