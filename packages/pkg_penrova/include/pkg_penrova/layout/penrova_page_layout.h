#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QSizeF>
#include <QtGlobal>

#include <memory>

namespace zt::penrova {

class CanvasModel;
struct PageMoveNotification;

// The page layout of one canvas: flows the pages whenever the canvas gives it a new available
// size, and follows a page's drag on the document's notification chain. While a page moves it
// flows again at once, so the others make room; when the drag ends it unselects everything and
// either hands the swap of the dragged and the target page up the chain or, with no other page
// hit, lets the page fall back into the flow in a microtask.
class PenrovaPageLayout final
{
public:
    ZT_DECLARE_LOGGER("PageLayout")

    explicit PenrovaPageLayout(CanvasModel &canvas);
    ~PenrovaPageLayout();
    PenrovaPageLayout(const PenrovaPageLayout &) = delete;
    PenrovaPageLayout &operator=(const PenrovaPageLayout &) = delete;

    // Flows when the width differs from the last available size, or when asked to.
    void layout(QSizeF available, bool force = false);
    QSizeF lastLayoutSize() const { return m_lastLayoutSize; }
    int dragIndex() const { return m_dragIndex; }
    int targetIndex() const { return m_targetIndex; }

private:
    void ON_PageMoveNotification(const PageMoveNotification &notification);
    void flowNow(QSizeF available);

    CanvasModel &m_canvas;
    ZTSubscription m_moves;
    QSizeF m_lastLayoutSize{0, 0};
    int m_dragIndex = 0;
    int m_targetIndex = 0;
    quint64 m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zt::penrova
