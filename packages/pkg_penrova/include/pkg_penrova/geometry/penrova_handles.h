#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace zt::penrova {

// Where the handles of a selected element lie in its padded box, at a scale (canvas zoom x
// element scale): drawn there and hit there.
namespace PenrovaHandles {

inline constexpr double kHandle = 6.0;
inline constexpr double kKnobRadius = 6.0;
inline constexpr double kKnobInset = 24.0;
inline constexpr double kCentreRadius = 2.0;

// The four corners first (top left, top right, bottom right, bottom left), then with middle
// handles left, right, top and bottom.
QList<QRectF> sizeHandles(const QSizeF &area, double scale, bool middle);

struct Knob
{
    QPointF centre;
    double radius = 0;
    QPointF middle;
    double middleRadius = 0;
};
Knob rotateKnob(const QSizeF &area, double scale);

} // namespace PenrovaHandles

} // namespace zt::penrova
