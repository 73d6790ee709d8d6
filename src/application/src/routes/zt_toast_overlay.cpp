/*
 * Stacks a see-through layer over a child widget and keeps both at the overlay's full size.
 */
#include "application/routes/zt_toast_overlay.h"

#include <QResizeEvent>

namespace zt {

ZTToastOverlay::ZTToastOverlay(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_layer(new QWidget(this))
{
    m_child->setParent(this);
    // Clicks pass through the layer to the child beneath.
    m_layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_layer->setAttribute(Qt::WA_NoSystemBackground);
    // The layer became a child of the overlay first, so without this the page would cover it.
    m_layer->raise();
}

void ZTToastOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_child->setGeometry(rect());
    m_layer->setGeometry(rect());
}

} // namespace zt
