#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_penrova/vo/element_properties.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zt::penrova {

class CanvasModel;
class ElementModel;
class PenrovaCanvasState;
class PenrovaEventBus;

// The one object of a layout editor that changes which elements are selected, and the one that
// makes the structural edits tied to the selection: a second selected element wraps the members
// into the temporary element "container" on top of their page; unselecting it puts them back
// where they are shown, at their former z-positions; grouping makes it a lasting group; and it
// changes the stacking order. Every such edit is made on the document map and loaded through
// the canvas state's reload cycle, and the selection is made again after the next
// CanvasLoadReadyEvent. Warnings go to the logger "SelectionController".
class SelectionController final
{
public:
    ZT_DECLARE_LOGGER("SelectionController")

    explicit SelectionController(PenrovaCanvasState &canvas);
    ~SelectionController();
    SelectionController(const SelectionController &) = delete;
    SelectionController &operator=(const SelectionController &) = delete;

    // Ends the waits for the next load and the pending multi-selection update.
    void dispose();

    // Adds the element under the selection rules (one parent, pages alone, a group's children
    // only alone); fires ElementSelectedEvent. A second element wraps the selection in a
    // microtask.
    void select(ElementModel &element);
    // select() of the element of that id; a warning for an id the canvas does not hold.
    void selectById(const QString &id);
    // Takes the element out of the selection (a container is dissolved, a page stops being
    // movable); fires ElementUnselectedEvent.
    void unselect(ElementModel &element);
    void unselectAll();
    // Makes the container a group with a new id and reloads; its id, or none without a
    // container.
    std::optional<QString> group();
    // Dissolves a container or group into its parent and reloads.
    void unwrapContainerAndReload(ElementModel &container);
    void raiseElements();
    void raiseElementsToTop();
    void lowerElements();
    void lowerElementsToBottom();
    // True when no selected element is a page.
    bool selectionNotContainsType() const;

    // The container's record: offset and size of the members' box, light cyan, no resize
    // handles, turnable only when every member is.
    static ElementProperties createContainerProps(QPointF offset, QSizeF size, bool withRotate);

    // The stacking orders of the four operations, given the parent's order and the ids moved.
    enum class Restack { raise, raiseToTop, lower, lowerToBottom };
    static QStringList restacked(const QStringList &order, const QStringList &moved, Restack how);

    // Selects the id, or the ids, after the next CanvasLoadReadyEvent.
    void selectIdAfterCanvasLoad(const QString &id);
    void selectIdsAfterCanvasLoad(const QStringList &ids);

private:
    CanvasModel &model() const;
    PenrovaEventBus *bus() const;
    void warn(const QString &message) const;
    void warnAll(const QStringList &messages) const;

    void updateMultipleSelection();
    void wrapInitialMultipleSelection();
    void wrapExtendedMultipleSelection();
    // Wraps the members (in that order) into the container on top of the page map, whose
    // children become paintOrder without them; "childOrder" is paintOrder.
    void wrapInto(JsonMap &page, const JsonList &paintOrder, const QStringList &memberIds,
                  bool withRotate) const;
    void clearSelection(bool dissolveContainer);
    void restack(Restack how);
    void updateChildOrder(ElementModel &element, const QStringList &order);
    void afterNextLoad(std::function<void()> work);

    PenrovaCanvasState &m_canvas;
    std::vector<ZTSubscription> m_waits;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zt::penrova
