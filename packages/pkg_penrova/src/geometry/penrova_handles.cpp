/*
 * Computes the rectangles of the resize handles and the circles of the rotation knob in the
 * element's own units.
 */
#include "pkg_penrova/geometry/penrova_handles.h"

namespace zt::penrova::PenrovaHandles {

QList<QRectF> sizeHandles(const QSizeF &area, double scale, bool middle)
{
    // Dividing by the scale cancels the later enlargement: at scale 2, a is half of kHandle. The
    // scale must not be zero.
    const double a = kHandle / scale;
    const double w = area.width();
    const double h = area.height();
    QList<QRectF> handles = {
        {0, 0, a, a}, {w - a, 0, a, a}, {w - a, h - a, a, a}, {0, h - a, a, a}};
    // Edge handles follow the four corners, so corner indexes stay the same.
    if (middle) {
        handles.append({0, h / 2 - a, a, 2 * a});
        handles.append({w - a, h / 2 - a, a, 2 * a});
        handles.append({w / 2 - a, 0, 2 * a, a});
        handles.append({w / 2 - a, h - a, 2 * a, a});
    }
    return handles;
}

Knob rotateKnob(const QSizeF &area, double scale)
{
    const QPointF middle(area.width() / 2, area.height() / 2);
    return {QPointF(area.width() - kKnobInset / scale, middle.y()), kKnobRadius / scale, middle,
            kCentreRadius / scale};
}

} // namespace zt::penrova::PenrovaHandles
