#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace zt::penrova {

// The arithmetic of the canvas's pointer input without a model: zoom about the pointer, pan,
// a drag's move step with its locks, the page drag's distance, the rotation and the places of
// the rotate knob and of a page's tap area.
namespace PenrovaMotion {

inline constexpr double kMinScale = 0.5;
inline constexpr double kMaxScale = 10.0;
inline constexpr double kWheelFactor = 0.15;
inline constexpr double kNotch = 120.0;
inline constexpr double kNotchDelta = 100.0;
inline constexpr double kPageDragDistance = 50.0;
inline constexpr double kMaxAngle = 360.0;
inline constexpr double kKnob = 12.0;
inline constexpr double kKnobLeft = 18.0;
inline constexpr double kKnobMinWidth = 70.0;
inline constexpr double kHandleRoom = 6.0;

// The document point under a position of the canvas view.
QPointF realPointerPosition(QPointF position, QPointF offset, double scale);

// A wheel event as a scroll delta, positive towards the user (zooming out): a notch of 120
// eighths of a degree is 100, a touchpad's pixels count as they come.
double scrollDelta(QPoint angleDelta, QPoint pixelDelta);

struct Zoom
{
    double scale = 1.0;
    QPointF offset;
};
// The zoom a scroll delta gives about a position of the view; none for a delta of 0. The
// step is |d| limited to 1 ... 100, / 100 x 0.15; the scale stays within 0.5 ... 10.
std::optional<Zoom> wheelZoom(double delta, QPointF position, double scale, QPointF offset);

// The canvas offset after a pan step.
QPointF panned(QPointF offset, QPointF position, QPointF panPointer);

// A drag's step in document units: the window movement divided by the scale, locked axes 0.
QPointF moveDelta(QPointF window, QPointF dragPointer, double scale, bool locked, bool lockX,
                  bool lockY);

// A page is dragged once the pointer is more than 50 from where it was pressed (window).
bool pageDragged(QPointF downPosition, QPointF position);

// The angle a rotation reaches: the start plus dy / s (limited to +-360), limited to +-360
// and rounded to whole degrees, halves away from zero.
double rotatedAngle(double startAngle, double dy, double scale);

// Whether an element of that width shows the rotate knob at a scale: width > 70 / s.
bool knobShown(double width, double scale);
// The knob's box in the element's own frame: 12 / s square at W - 18 / s, H / 2 of the
// padded box, which starts 6 / k before the element's box.
QRectF knobBox(QSizeF size, double scale, double k);

// The tap area of a page: its rectangle moved by (10, 10) and grown by 20 on every side.
QRectF tapArea(QPointF pageOffset, QSizeF pageSize);

} // namespace PenrovaMotion

} // namespace zt::penrova
