#pragma once

#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/json_value.h"
#include "pkg_penrova/enums/penrova_enums.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace zt::penrova {

class CanvasModel;
class ElementModel;

// The structural edits of the layout editor, on the document map (the canvas model's toMap with
// state), never on the live models: the canvas state and the selection controller edit a map
// and load a deep copy of it (the reload cycle), so the element tree, the ids and the views stay
// consistent. Pure functions; the element maps are those of the document format.
namespace PenrovaDocumentMaps {

// An element map's "children", created empty when the map has none.
JsonList &childrenOf(JsonMap &element);
// Its "id" (empty when absent).
QString idOf(const JsonMap &element);
// Its "type" (empty when absent).
QString typeOf(const JsonMap &element);
QPointF offsetOf(const JsonMap &element);
QSizeF sizeOf(const JsonMap &element);
double angleOf(const JsonMap &element);
void setOffset(JsonMap &element, QPointF offset);
void setAngle(JsonMap &element, double angle);

// The map itself when its "id" is id, else the first match of a depth-first walk through the
// "children" lists; null when none.
JsonMap *findById(JsonMap &map, QStringView id);
// The map whose "children" hold the element of that id, searched as findById does.
JsonMap *findParentOf(JsonMap &map, QStringView id);
// Removes the first match, looked for among the map's direct children in order, then in each
// child's subtree in turn, and returns it; null when the id is not below the map.
JsonMapPtr removeById(JsonMap &map, QStringView id);
// The ids of every map below the given one of that kind: first the matching direct children in
// their order, then, for each child in order, the same search below it. The map itself is not
// tested.
QStringList findAllIdsByType(ElementType type, const JsonMap &map);
// Gives the map and every map below it a new id.
void renewIds(JsonMap &element, IUuidFactory &uuids);
// Copies the element of that id (its first match, looked for as removeById does), gives the
// copy and everything below it new ids (a copy shares no id with the document) and appends it
// to the same "children" list, above its siblings at the same offset. Null when not found.
JsonMapPtr duplicateById(JsonMap &map, QStringView id, IUuidFactory &uuids);
// Moves the page at fromIndex of the document's "children": inserted at toIndex when that is
// below the number of pages minus 1, else appended. False, and nothing moved, for an index
// outside the list.
bool swapPages(JsonMap &document, int fromIndex, int toIndex);

// The pages in the order they are drawn: the page of the first selected element is drawn last,
// above its neighbours; without a selection in document order.
QList<ElementModel *> renderSelectedPageOnTop(const CanvasModel &canvas);

// A parent's children restored to a paint order: each id of order that is among them is taken
// in that order, then those the order did not list, in their own order. The warnings name what
// was missing, prefixed by the operation ("unwrapContainer: ...").
struct PenrovaOrderedChildren
{
    JsonList children;
    QStringList warnings;
};
enum class OrderWording { inChildOrder, referencedInChildOrder };
PenrovaOrderedChildren orderByChildOrder(const JsonList &children, const QStringList &order,
                                         QStringView operation, OrderWording wording);

// Takes the members of a container or group into the coordinates of the container's parent,
// where they are shown: each member's centre turned by the container's angle about the
// container's centre, the container's offset added, the container's angle added to the
// member's. The members' maps are changed in place and returned in the container's order.
JsonList takeMembersIntoParent(JsonMap &container);

// Dissolves a container or group into its parent (the selection controller's unwrap, on the
// map): its members where they are shown, the parent's children in the container's
// "childOrder" (the paint order of the parent when the container was made; without one, the
// parent's other children first). Warnings as the selection controller logs them.
struct PenrovaDissolved
{
    bool done = false;
    QString parentId;
    QStringList warnings;
};
PenrovaDissolved dissolveContainer(JsonMap &document, QStringView containerId);

// An independent copy of a map made through the project's JSON writer and reader, as the
// reload cycle loads it. Throws JsonError when the map does not write (a real that is not
// finite).
JsonMapPtr deepCopy(const JsonMapPtr &map);

} // namespace PenrovaDocumentMaps

} // namespace zt::penrova
