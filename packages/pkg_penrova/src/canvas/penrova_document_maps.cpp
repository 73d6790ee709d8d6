/*
 * Works on a document kept as nested JSON maps, where each map may hold the maps below it in a
 * "children" list. The lookups walk that tree from a given map and hand back pointers into it, so
 * a change made through such a pointer changes the caller's document. Moves, copies and removals
 * edit the child lists in place. Dissolving a container builds on the smaller steps: its members
 * get offsets in the parent's coordinates, join the siblings and are then put in the stored order.
 */
#include "pkg_penrova/canvas/penrova_document_maps.h"

#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/vo/element_properties.h"
#include "vo/penrova_turn.h"

#include <QHash>

namespace zt::penrova::PenrovaDocumentMaps {

namespace {

const QString kMapsChildren = QStringLiteral("children");
const QString kMapsId = QStringLiteral("id");
const QString kMapsType = QStringLiteral("type");
const QString kMapsOffset = QStringLiteral("offset");
const QString kMapsSize = QStringLiteral("size");
const QString kMapsAngle = QStringLiteral("angle");
const QString kMapsChildOrder = QStringLiteral("childOrder");

// The list comes back writable even from a const map. A missing key and a value that is not a list
// both give nullptr.
JsonList *childListOf(const JsonMap &map)
{
    const JsonValue *children = map.find(kMapsChildren);
    return children ? children->listIf() : nullptr;
}

// Each member falls back by itself: a "size" that holds only a width of 80 reads as 80 by 50, as
// sizeOf() passes 50 for both.
double memberOf(const JsonMap &element, const QString &key, QStringView member, double fallback)
{
    const JsonValue *value = element.find(key);
    const JsonMap *object = value ? value->mapIf() : nullptr;
    const JsonValue *v = object ? object->find(member) : nullptr;
    return v && v->isNumber() ? v->toDouble() : fallback;
}

JsonValue mapsPoint(QPointF p)
{
    return JsonValue(makeJsonMap(
        JsonMap{{QStringLiteral("dx"), round6(p.x())}, {QStringLiteral("dy"), round6(p.y())}}));
}

// Looks at the direct children of a map before going deeper. The starting map is never compared
// itself, so asking for the parent of the root gives nullptr.
JsonMap *findParentIn(JsonMap &map, QStringView id)
{
    JsonList *children = childListOf(map);
    if (!children)
        return nullptr;
    for (const JsonValue &child : *children) {
        if (const JsonMap *m = child.mapIf(); m && idOf(*m) == id)
            return &map;
    }
    for (const JsonValue &child : *children) {
        if (JsonMap *m = child.mapIf()) {
            if (JsonMap *found = findParentIn(*m, id))
                return found;
        }
    }
    return nullptr;
}

// Matches among the direct children come first, then those found inside each child, so the ids are
// not in plain reading order. The starting map is not tested.
void idsByType(const QString &type, const JsonMap &map, QStringList &ids)
{
    const JsonList *children = childListOf(map);
    if (!children)
        return;
    for (const JsonValue &child : *children) {
        if (const JsonMap *m = child.mapIf(); m && typeOf(*m) == type)
            ids.append(idOf(*m));
    }
    for (const JsonValue &child : *children) {
        if (const JsonMap *m = child.mapIf())
            idsByType(type, *m, ids);
    }
}

// Writing the value out and parsing it again builds every nested map anew, so edits to the result
// cannot reach the source.
JsonValue copyThroughText(const JsonValue &value)
{
    return parseJson(QByteArrayView(writeJson(value)));
}

} // namespace

// Adds an empty list when "children" is missing or not a list, so the reference can be filled at
// once. A call on a childless element therefore changes that element.
JsonList &childrenOf(JsonMap &element)
{
    if (JsonList *children = childListOf(element))
        return *children;
    element.set(kMapsChildren, JsonValue(makeJsonList()));
    return *element.find(kMapsChildren)->listIf();
}

// A missing id reads as an empty string, so callers cannot tell it from an id that is empty.
QString idOf(const JsonMap &element)
{
    const JsonValue *id = element.find(kMapsId);
    return id ? id->toString() : QString();
}

QString typeOf(const JsonMap &element)
{
    const JsonValue *type = element.find(kMapsType);
    return type ? type->toString() : QString();
}

QPointF offsetOf(const JsonMap &element)
{
    return {memberOf(element, kMapsOffset, u"dx", 0.0), memberOf(element, kMapsOffset, u"dy", 0.0)};
}

QSizeF sizeOf(const JsonMap &element)
{
    return {memberOf(element, kMapsSize, u"width", 50.0),
            memberOf(element, kMapsSize, u"height", 50.0)};
}

double angleOf(const JsonMap &element)
{
    const JsonValue *angle = element.find(kMapsAngle);
    return angle && angle->isNumber() ? angle->toDouble() : 0.0;
}

void setOffset(JsonMap &element, QPointF offset)
{
    element.set(kMapsOffset, mapsPoint(offset));
}

void setAngle(JsonMap &element, double angle)
{
    element.set(kMapsAngle, round6(angle));
}

// Tests the given map first and then goes down child by child, so with a repeated id the first one
// met on that walk wins.
JsonMap *findById(JsonMap &map, QStringView id)
{
    if (idOf(map) == id)
        return &map;
    if (JsonList *children = childListOf(map)) {
        for (const JsonValue &child : *children) {
            if (JsonMap *m = child.mapIf()) {
                if (JsonMap *found = findById(*m, id))
                    return found;
            }
        }
    }
    return nullptr;
}

JsonMap *findParentOf(JsonMap &map, QStringView id)
{
    return findParentIn(map, id);
}

JsonMapPtr removeById(JsonMap &map, QStringView id)
{
    JsonList *children = childListOf(map);
    if (!children)
        return nullptr;
    for (auto it = children->begin(); it != children->end(); ++it) {
        if (const JsonMap *m = it->mapIf(); m && idOf(*m) == id) {
            // The handle is taken before erase() destroys the list entry; the caller then holds
            // the removed subtree.
            JsonMapPtr removed = it->toMap();
            children->erase(it);
            return removed;
        }
    }
    for (const JsonValue &child : *children) {
        if (JsonMap *m = child.mapIf()) {
            if (JsonMapPtr removed = removeById(*m, id))
                return removed;
        }
    }
    return nullptr;
}

QStringList findAllIdsByType(ElementType type, const JsonMap &map)
{
    QStringList ids;
    idsByType(storedName(type), map, ids);
    return ids;
}

// Goes through the whole subtree, since nested elements of a copy would otherwise share their ids
// with the source.
void renewIds(JsonMap &element, IUuidFactory &uuids)
{
    element.set(kMapsId, uuids.newUuid());
    if (JsonList *children = childListOf(element)) {
        for (const JsonValue &child : *children) {
            if (JsonMap *m = child.mapIf())
                renewIds(*m, uuids);
        }
    }
}

JsonMapPtr duplicateById(JsonMap &map, QStringView id, IUuidFactory &uuids)
{
    JsonList *children = childListOf(map);
    if (!children)
        return nullptr;
    for (const JsonValue &child : *children) {
        if (const JsonMap *m = child.mapIf(); m && idOf(*m) == id) {
            const JsonMapPtr copy = copyThroughText(child).toMap();
            renewIds(*copy, uuids);
            // The copy goes last among the siblings. Appending may move the list's storage and
            // leave `child` and the loop dangling, so the method must return right after it.
            children->emplace_back(copy);
            return copy;
        }
    }
    for (const JsonValue &child : *children) {
        if (JsonMap *m = child.mapIf()) {
            if (JsonMapPtr copy = duplicateById(*m, id, uuids))
                return copy;
        }
    }
    return nullptr;
}

// Takes one page out and puts it in again, while the pages between shift by one. With [A, B, C,
// D], moving 0 to 2 leaves [B, C, D] and then gives [B, C, A, D].
bool swapPages(JsonMap &document, int fromIndex, int toIndex)
{
    JsonList &pages = childrenOf(document);
    const int count = int(pages.size());
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0)
        return false;
    JsonValue page = pages[size_t(fromIndex)];
    pages.erase(pages.begin() + fromIndex);
    // The list is one shorter after the erase, so a target of count - 1 or beyond means the end.
    if (toIndex < count - 1)
        pages.insert(pages.begin() + toIndex, std::move(page));
    else
        pages.push_back(std::move(page));
    return true;
}

// Reorders only the returned list, not the model: with [P1, P2, P3] and a selection on P1 it gives
// [P2, P3, P1]. The index comes from the root's children but is used on the pages, so both must
// run in the same order.
QList<ElementModel *> renderSelectedPageOnTop(const CanvasModel &canvas)
{
    QList<ElementModel *> pages = canvas.pages();
    const QList<ElementModel *> selection = canvas.selected();
    if (selection.isEmpty() || canvas.elementModels().isEmpty())
        return pages;
    const QList<ElementModel *> &rootChildren = canvas.elementModels().first()->children();
    qsizetype at = rootChildren.indexOf(selection.first());
    // The selection is not a page itself, so the page it lies on is moved instead.
    if (at < 0) {
        const ElementModel *page = selection.first()->getPage();
        if (!page)
            return pages;
        at = rootChildren.indexOf(page);
    }
    if (at >= 0 && at < pages.size() - 1)
        pages.move(at, pages.size() - 1);
    return pages;
}

// Every child comes out exactly once, whatever the order says. Children [a, b, c] with the order
// [c, x, a] give [c, a, b], with one warning for the unknown x and one for the unlisted b.
PenrovaOrderedChildren orderByChildOrder(const JsonList &children, const QStringList &order,
                                         QStringView operation, OrderWording wording)
{
    PenrovaOrderedChildren result;
    QHash<QString, size_t> byId;
    byId.reserve(qsizetype(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        // With a repeated id the later child replaces the earlier one here; the earlier one is
        // then kept as unlisted.
        if (const JsonMap *m = children[i].mapIf())
            byId.insert(idOf(*m), i);
    }
    std::vector<bool> taken(children.size(), false);
    const QString notFound = wording == OrderWording::inChildOrder
                                 ? QStringLiteral("in childOrder was not found")
                                 : QStringLiteral("referenced in childOrder was not found");
    const QString prefix = operation.toString();
    for (const QString &id : order) {
        const auto it = byId.constFind(id);
        // An id listed twice is skipped the second time with the same warning as an unknown one,
        // so no child is doubled.
        if (it == byId.constEnd() || taken[*it]) {
            result.warnings.append(prefix + u": child \"" + id + u"\" " + notFound +
                                   u" \u2014 skipping.");
            continue;
        }
        taken[*it] = true;
        result.children.push_back(children[*it]);
    }
    QStringList unlisted;
    for (size_t i = 0; i < children.size(); ++i) {
        if (taken[i])
            continue;
        const JsonMap *m = children[i].mapIf();
        unlisted.append(m ? idOf(*m) : QString());
        result.children.push_back(children[i]);
    }
    if (!unlisted.isEmpty()) {
        result.warnings.append(prefix + u": childOrder was incomplete \u2014 [" +
                               unlisted.join(u", ") +
                               u"] were not listed; appending to preserve them.");
    }
    return result;
}

// Turns the members' offsets from container coordinates into those of its parent and returns them.
// For a container at (100, 50) without a turn, a member at (10, 20) lands at (110, 70).
JsonList takeMembersIntoParent(JsonMap &container)
{
    const QPointF offset = offsetOf(container);
    const QSizeF size = sizeOf(container);
    const double angle = angleOf(container);
    const QPointF centre(size.width() / 2, size.height() / 2);
    JsonList members;
    if (const JsonList *children = childListOf(container))
        members = *children;
    for (const JsonValue &member : members) {
        JsonMap *m = member.mapIf();
        if (!m)
            continue;
        const QSizeF own = sizeOf(*m);
        const QPointF half(own.width() / 2, own.height() / 2);
        const QPointF memberCentre = offsetOf(*m) + half;
        // The centre of the member is turned, not its corner, because each element's own angle is
        // applied apart. In a 200 by 100 container given a half turn, a 40 by 20 member at (10,
        // 20) has its centre go from (30, 30) to (170, 70), so its corner is at (150, 60) before
        // the container's offset is added.
        const QPointF shown = angle == 0 ? memberCentre : turnedAbout(memberCentre, centre, angle);
        setOffset(*m, offset + shown - half);
        if (angle != 0)
            setAngle(*m, angleOf(*m) + angle);
    }
    return members;
}

// Replaces a container by its members within its parent. For a page [a, container] with the
// members b and c and the "childOrder" [b, a, c], the page ends as [b, a, c]. `done` stays false
// when nothing was changed.
PenrovaDissolved dissolveContainer(JsonMap &document, QStringView containerId)
{
    PenrovaDissolved result;
    JsonMap *parent = findParentOf(document, containerId);
    // The parent must not be the document root itself, or the members would land beside the pages.
    if (!parent || typeOf(*parent) == storedName(ElementType::penrova)) {
        result.warnings.append(u"unwrapContainer: container \"" + containerId.toString() +
                               u"\" has no page ancestor \u2014 skipping.");
        return result;
    }
    JsonList &siblings = childrenOf(*parent);
    JsonMapPtr container;
    JsonList entries;
    for (const JsonValue &child : siblings) {
        const JsonMap *m = child.mapIf();
        if (m && idOf(*m) == containerId && !container)
            container = child.toMap();
        else
            entries.push_back(child);
    }
    const JsonList members = takeMembersIntoParent(*container);
    entries.insert(entries.end(), members.begin(), members.end());
    QStringList order;
    if (const JsonValue *childOrder = container->find(kMapsChildOrder)) {
        if (const JsonList *ids = childOrder->listIf()) {
            for (const JsonValue &id : *ids)
                order.append(id.toString());
        }
    }
    // Without a stored order the entries stay as collected: the siblings first, then the members
    // behind them.
    if (order.isEmpty()) {
        for (const JsonValue &entry : entries) {
            if (const JsonMap *m = entry.mapIf())
                order.append(idOf(*m));
        }
    }
    PenrovaOrderedChildren ordered =
        orderByChildOrder(entries, order, u"unwrapContainer", OrderWording::referencedInChildOrder);
    // `siblings` refers to the parent's own list, so this assignment is what takes the container
    // out of the document.
    siblings = std::move(ordered.children);
    result.done = true;
    result.parentId = idOf(*parent);
    result.warnings = std::move(ordered.warnings);
    return result;
}

JsonMapPtr deepCopy(const JsonMapPtr &map)
{
    return copyThroughText(JsonValue(map)).toMap();
}

} // namespace zt::penrova::PenrovaDocumentMaps
