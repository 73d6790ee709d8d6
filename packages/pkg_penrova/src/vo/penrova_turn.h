#pragma once

#include <QPointF>

#include <cmath>
#include <numbers>

namespace zt::penrova {

// A point turned by an angle in degrees about a centre: clockwise on screen, y pointing down,
// as the elements turn.
inline QPointF turnedAbout(QPointF p, QPointF centre, double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const QPointF d = p - centre;
    return {centre.x() + d.x() * c - d.y() * s, centre.y() + d.x() * s + d.y() * c};
}

} // namespace zt::penrova
