/*
 * Holds a colour as four ink fractions and an alpha, kept exactly as the constructor receives
 * them: nothing is clamped or checked.
 */
#pragma once

#include <QString>

namespace zt::colors {

// Ink fractions 0..1 of a process colour, with alpha.
class CMYK final
{
public:
    CMYK(double cyan, double magenta, double yellow, double black, int alpha = 255)
        : m_cyan(cyan)
        , m_magenta(magenta)
        , m_yellow(yellow)
        , m_black(black)
        , m_alpha(alpha)
    {}

    double cyan() const { return m_cyan; }
    double magenta() const { return m_magenta; }
    double yellow() const { return m_yellow; }
    double black() const { return m_black; }
    int alpha() const { return m_alpha; }

    QString toValues() const;
    QString toString() const;
    int compareTo(const CMYK &other) const;

    // Inks are compared as exact doubles: 0.1 + 0.2 differs from 0.3, and a NaN ink makes a colour
    // unequal to itself.
    friend bool operator==(const CMYK &, const CMYK &) = default;

private:
    double m_cyan = 0;
    double m_magenta = 0;
    double m_yellow = 0;
    double m_black = 0;
    int m_alpha = 255;
};

} // namespace zt::colors
