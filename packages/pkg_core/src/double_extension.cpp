#include "pkg_core/double_extension.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zt::DoubleExtension {

namespace {

void requireFinite(double value, const char *what)
{
    if (!std::isfinite(value))
        throw std::invalid_argument(what);
}

} // namespace

int toInt8(double value)
{
    requireFinite(value, "toInt8: not a finite number");
    const double scaled = std::round(value * 255.0);
    return static_cast<int>(std::fmod(scaled, 256.0) + (scaled < 0 ? 256.0 : 0.0)) & 0xFF;
}

double toPrecision(double value, int fractionDigits)
{
    return QString::number(value, 'f', fractionDigits).toDouble();
}

bool isInteger(double value)
{
    return std::isfinite(value) && std::fmod(value, 1.0) == 0.0;
}

double mapValue(double value, double inMax, double outMin, double outMax)
{
    if (inMax == 0.0)
        return outMin;
    const double r = value / inMax * (outMax - outMin) + outMin;
    return std::clamp(r, std::min(outMin, outMax), std::max(outMin, outMax));
}

int straighten(double angle)
{
    requireFinite(angle, "straighten: not a finite angle");
    if (angle < 0)
        angle += 360.0;
    double m = std::fmod(angle, 360.0);
    if (m < 0)
        m += 360.0;
    if (m == 0.0)
        return 0;
    const int result = 90 * static_cast<int>(std::round((m - 1.0) / 90.0));
    return result == 360 ? 0 : result;
}

} // namespace zt::DoubleExtension
