#include "pkg_core/double_extension.h"

#include <QString>

#include <algorithm>
#include <charconv>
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
    // The fixed-point text and back, as QString::number and toDouble give them, without their
    // two allocations: the writers round every number they write. Both conversions are
    // correctly rounded; only a value exactly halfway between two texts differs (Qt rounds it
    // away from zero, the C++ conversion to the even digit), and its next digit is a 5, so a
    // 5 there goes Qt's way.
    char text[700];
    if (std::isfinite(value) && fractionDigits >= 0 && fractionDigits < 300) {
        const auto next = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                        fractionDigits + 1);
        if (next.ec == std::errc() && next.ptr[-1] != '5') {
            const auto written = std::to_chars(text, text + sizeof text, value,
                                               std::chars_format::fixed, fractionDigits);
            double read = 0;
            if (written.ec == std::errc() &&
                std::from_chars(text, written.ptr, read).ec == std::errc())
                return value == 0 ? 0.0 : read; // Qt writes no sign on a negative zero
        }
    }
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
