/*
 * Decides when the pages of a canvas are arranged again and turns a finished page drag into a swap
 * request. It remembers the drag and target indexes between flows: move notifications with a page
 * id update them through flowNow(), and one without an id ends the drag and uses them.
 */
#include "pkg_penrova/layout/penrova_page_layout.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/unselect_all_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/layout/penrova_page_flow.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/notifications/page_move_notification.h"
#include "pkg_penrova/notifications/page_swap_notification.h"

namespace zt::penrova {

PenrovaPageLayout::PenrovaPageLayout(CanvasModel &canvas)
    : m_canvas(canvas)
{
    m_moves = m_canvas.notifications().listen<PageMoveNotification>(
        [this](const PageMoveNotification &n) { ON_PageMoveNotification(n); });
}

PenrovaPageLayout::~PenrovaPageLayout()
{
    *m_alive = false;
}

void PenrovaPageLayout::layout(QSizeF available, bool force)
{
    // A change of height alone does not start a flow unless force is set.
    if (force || available.width() != m_canvas.viewSize.width())
        flowNow(available);
}

void PenrovaPageLayout::flowNow(QSizeF available)
{
    // The indexes belong to the pages of one document: a new one starts them again.
    if (m_generation != m_canvas.generation()) {
        m_generation = m_canvas.generation();
        m_dragIndex = 0;
        m_targetIndex = 0;
    }
    const auto result = PenrovaPageFlow::apply(m_canvas, available, m_dragIndex, m_targetIndex);
    if (!result)
        return;
    m_dragIndex = result->dragIndex;
    m_targetIndex = result->targetIndex;
    m_lastLayoutSize = result->layoutSize;
}

void PenrovaPageLayout::ON_PageMoveNotification(const PageMoveNotification &notification)
{
    // An id means the page is still being moved; ids of other elements are ignored.
    if (notification.pageId) {
        const ElementModel *page = m_canvas.elementById(*notification.pageId);
        if (page && page->type() == ElementType::page)
            flowNow(m_canvas.viewSize);
        return;
    }
    // The flow treats the first selected element as dragged and leaves it in place, so the
    // selection has to go before the page can return to a row.
    if (m_canvas.context().bus)
        m_canvas.context().bus->fire(UnselectAllAction{});
    // A drag that hit no page, or only a non-page's stale hit, falls back into the flow.
    if (m_dragIndex == m_targetIndex || m_dragIndex < 0) {
        // The weak pointer expires with this object, so a layout destroyed before the microtask
        // runs is not used.
        scheduleMicrotask([this, alive = std::weak_ptr<bool>(m_alive)] {
            if (alive.lock())
                flowNow(m_canvas.viewSize);
        });
        return;
    }
    m_canvas.notifications().dispatch(PageSwapNotification{m_dragIndex, m_targetIndex});
}

} // namespace zt::penrova
