#include "widgets/layout/zt_min_size_container.h"

#include <QResizeEvent>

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
    // The space the window offers is the container's whole size: the scrollbars take theirs
    // out of it only once they show.
    m_tooNarrow = width() <= m_minWidth;
    m_tooLow = height() <= m_minHeight;
    setHorizontalScrollBarPolicy(m_tooNarrow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(m_tooLow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QWidget *content = widget();
    if (!content)
        return;
    // Less the always-shown scrollbars.
    const QSize offered = maximumViewportSize();
    const int w = m_tooNarrow ? static_cast<int>(std::ceil(m_minWidth)) : offered.width();
    const int h = m_tooLow ? static_cast<int>(std::ceil(m_minHeight)) : offered.height();
    content->setFixedSize(w, h);
}

} // namespace zt
