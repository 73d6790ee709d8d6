#include "widgets/layout/zt_min_size_container.h"

#include <QResizeEvent>
#include <QStyle>

#include <cmath>

namespace zt {

ZTMinSizeContainer::ZTMinSizeContainer(QWidget *child, double minWidth, double minHeight,
                                       QWidget *parent)
    : QScrollArea(parent)
    , m_minWidth(minWidth)
    , m_minHeight(minHeight)
{
    setFrameShape(QFrame::NoFrame);
    // The child's size is set here from the space offered, free of its own size hints.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(child);
    layoutChild();
}

void ZTMinSizeContainer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutChild();
}

void ZTMinSizeContainer::layoutChild()
{
    // Too small already at exactly the minimum: the child then keeps the minimum in that
    // direction. A bar shows only where the child really overflows, so a window of exactly the
    // minimum shows no bars and nothing scrolls.
    m_tooNarrow = width() <= m_minWidth;
    m_tooLow = height() <= m_minHeight;
    const int minW = static_cast<int>(std::ceil(m_minWidth));
    const int minH = static_cast<int>(std::ceil(m_minHeight));
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool hBar = false;
    bool vBar = false;
    int w = width();
    int h = height();
    // Twice: a bar that shows takes room from the other direction, which may then overflow.
    for (int pass = 0; pass < 2; ++pass) {
        const int spaceW = width() - (vBar ? bar : 0);
        const int spaceH = height() - (hBar ? bar : 0);
        w = m_tooNarrow ? minW : spaceW;
        h = m_tooLow ? minH : spaceH;
        hBar = w > spaceW;
        vBar = h > spaceH;
    }
    setHorizontalScrollBarPolicy(hBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (QWidget *content = widget())
        content->setFixedSize(w, h);
}

} // namespace zt
