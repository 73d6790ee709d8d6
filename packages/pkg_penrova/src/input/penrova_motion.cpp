/*
 * Holds the arithmetic behind the input handlers: zoom, pan, drag, rotation and the boxes tested
 * for hits. Nothing is stored between calls, so the callers pass in earlier positions and start
 * values. The scale is used as a divisor and must not be zero.
 */
#include "pkg_penrova/input/penrova_motion.h"

#include <algorithm>
#include <cmath>

namespace zt::penrova::PenrovaMotion {

QPointF realPointerPosition(QPointF position, QPointF offset, double scale)
{
    // Position (130, 60) with offset (30, 10) and scale 2 gives (50, 25).
    return (position - offset) / scale;
}

double scrollDelta(QPoint angleDelta, QPoint pixelDelta)
{
    // Qt's deltas are positive away from the user; the canvas zooms out towards the user.
    if (!pixelDelta.isNull())
        return -double(pixelDelta.y());
    return -double(angleDelta.y()) / kNotch * kNotchDelta;
}

std::optional<Zoom> wheelZoom(double delta, QPointF position, double scale, QPointF offset)
{
    if (delta == 0 || !std::isfinite(delta))
        return std::nullopt;
    // The size of the delta counts only between 1 and 100: 250 gives the full kWheelFactor, 0.2 a
    // hundredth of it.
    const double step = std::clamp(std::abs(delta), 1.0, 100.0) / 100.0 * kWheelFactor;
    const double next = std::clamp(delta > 0 ? scale - step : scale + step, kMinScale, kMaxScale);
    const QPointF p = realPointerPosition(position, offset, scale);
    // Keeps the point under the pointer still: at position 100, offset 0 and scale 1, a next scale
    // of 1.1 gives offset -10, and 100 * 1.1 - 10 is 100 again.
    return Zoom{next, offset + p * scale - p * next};
}

QPointF panned(QPointF offset, QPointF position, QPointF panPointer)
{
    return offset + (position - panPointer);
}

QPointF moveDelta(QPointF window, QPointF dragPointer, double scale, bool locked, bool lockX,
                  bool lockY)
{
    QPointF delta = (window - dragPointer) / scale;
    if (locked || lockX)
        delta.setX(0);
    if (locked || lockY)
        delta.setY(0);
    return delta;
}

bool pageDragged(QPointF downPosition, QPointF position)
{
    const QPointF d = position - downPosition;
    return std::hypot(d.x(), d.y()) > kPageDragDistance;
}

double rotatedAngle(double startAngle, double dy, double scale)
{
    // The travel is clamped before the sum as well as after it. Start 10 and dy 40 at scale 2 give
    // 30, if kMaxAngle allows it.
    const double a = std::clamp(dy / scale, -kMaxAngle, kMaxAngle);
    // std::round takes halves away from zero.
    return std::round(std::clamp(startAngle + a, -kMaxAngle, kMaxAngle));
}

bool knobShown(double width, double scale)
{
    return width > kKnobMinWidth / scale;
}

QRectF knobBox(QSizeF size, double scale, double k)
{
    const double room = kHandleRoom / k;
    return {size.width() - kKnobLeft / scale - room, size.height() / 2 - room, kKnob / scale,
            kKnob / scale};
}

QRectF tapArea(QPointF pageOffset, QSizeF pageSize)
{
    // A 200 by 100 page at (0, 0) takes taps from (-10, -10) to (230, 130).
    return QRectF(pageOffset + QPointF(10, 10), pageSize).adjusted(-20, -20, 20, 20);
}

} // namespace zt::penrova::PenrovaMotion
