#pragma once

#include <QString>

namespace zt::colors {

// Hue in degrees, saturation and lightness as fractions 0..1, with alpha.
class HSL final
{
public:
    HSL(double hue, double saturation, double lightness, int alpha = 255)
        : m_hue(hue)
        , m_saturation(saturation)
        , m_lightness(lightness)
        , m_alpha(alpha)
    {}

    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double lightness() const { return m_lightness; }
    int alpha() const { return m_alpha; }

    QString toValues() const;
    QString toString() const;
    // Reals in a total order: -0.0 before 0.0, NaN after every number.
    int compareTo(const HSL &other) const;

    friend bool operator==(const HSL &, const HSL &) = default;

private:
    double m_hue = 0;
    double m_saturation = 0;
    double m_lightness = 0;
    int m_alpha = 255;
};

} // namespace zt::colors
