#pragma once

#include "pkg_core/json_value.h"

#include <QString>

#include <optional>

namespace zt {

// A number of a template definition as it was stored: whole (written without a point) or
// decimal (written with one), so that "210" stays "210" and "105.0" stays "105.0".
class ZTImpositionNumber
{
public:
    ZTImpositionNumber() = default; // the integer 0
    static ZTImpositionNumber integer(qint64 value);
    static ZTImpositionNumber decimal(double value);
    // A stored number; none for a value of any other kind (or a real that is not finite).
    static std::optional<ZTImpositionNumber> fromJson(const JsonValue &value);
    // Typed text: with a point a decimal, without one an integer; none when it is no number
    // ("", "-", "1-2").
    static std::optional<ZTImpositionNumber> parse(const QString &typed);

    bool isInteger() const { return m_isInteger; }
    double value() const { return m_isInteger ? double(m_integer) : m_decimal; }
    // Rounded half away from zero, as a spin input shows it (3.5 as 4).
    qint64 rounded() const;
    // The shortest text that reads back the same number: "210", "105.0", "148.5", "0.2".
    QString text() const;
    JsonValue toJson() const;
    bool isZero() const { return value() == 0; }

    // By value across the kinds: 3 equals 3.0.
    friend bool operator==(const ZTImpositionNumber &a, const ZTImpositionNumber &b);

private:
    bool m_isInteger = true;
    qint64 m_integer = 0;
    double m_decimal = 0;
};

// The derived names of a template.
namespace ZTImpositionNames {

// To the nearest half, away from zero, whole values without decimals ("105", "105.5").
QString half(double value);
// "<w>x<h>" of two lengths, each to the nearest half ("105x148", "105.5x148").
QString dimensions(double width, double height);
// "template_" + name + ".pdf".
QString fileSpec(const QString &name);

} // namespace ZTImpositionNames

} // namespace zt
