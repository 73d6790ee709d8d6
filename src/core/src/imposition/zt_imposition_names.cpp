/*
 * Holds a number as either a 64-bit integer or a double, so that a value read from JSON or typed
 * in goes back out in the kind it came in. It also spells sizes as text: half() rounds one length,
 * dimensions() joins two of them, and fileSpec() wraps such a name into a PDF file name.
 * fromJson() and parse() turn away NaN and infinity, while decimal() takes its argument unchecked.
 */
#include "core/imposition/zt_imposition_names.h"

#include <algorithm>
#include <cmath>

namespace zt {

ZTImpositionNumber ZTImpositionNumber::integer(qint64 value)
{
    ZTImpositionNumber n;
    n.m_integer = value;
    return n;
}

ZTImpositionNumber ZTImpositionNumber::decimal(double value)
{
    ZTImpositionNumber n;
    n.m_isInteger = false;
    n.m_decimal = value;
    return n;
}

std::optional<ZTImpositionNumber> ZTImpositionNumber::fromJson(const JsonValue &value)
{
    if (value.isInt())
        return integer(value.toInt());
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return decimal(value.toDouble());
    return std::nullopt;
}

std::optional<ZTImpositionNumber> ZTImpositionNumber::parse(const QString &typed)
{
    bool ok = false;
    if (!typed.contains(u'.')) {
        // "12" stays an integer and "12.0" becomes a decimal; "1e3" has no point but does not read
        // as a whole number either, so it ends up as the decimal 1000.
        const qint64 whole = typed.toLongLong(&ok);
        if (ok)
            return integer(whole);
    }
    // A point, or a whole number past 64 bits.
    const double real = typed.toDouble(&ok);
    if (!ok || !std::isfinite(real))
        return std::nullopt;
    return decimal(real);
}

qint64 ZTImpositionNumber::rounded() const
{
    if (m_isInteger)
        return m_integer;
    constexpr double kLimit = 9.0e18; // within qint64
    // The clamp has to come before the cast, since casting a double outside the range of qint64 is
    // undefined: 1e300 gives 9.0e18.
    return static_cast<qint64>(std::clamp(std::round(m_decimal), -kLimit, kLimit));
}

QString ZTImpositionNumber::text() const
{
    return m_isInteger ? QString::number(m_integer)
                       : QString::fromLatin1(formatJsonDouble(m_decimal));
}

JsonValue ZTImpositionNumber::toJson() const
{
    return m_isInteger ? JsonValue(m_integer) : JsonValue(m_decimal);
}

bool operator==(const ZTImpositionNumber &a, const ZTImpositionNumber &b)
{
    if (a.m_isInteger && b.m_isInteger)
        return a.m_integer == b.m_integer;
    // Mixed kinds meet as plain values, so integer 3 equals decimal 3.0.
    return a.value() == b.value();
}

namespace ZTImpositionNames {

QString half(double value)
{
    // std::round goes half away from zero; + 0.0 turns a negative zero into 0.
    const double halves = std::round(value * 2) / 2 + 0.0;
    const bool whole = halves == std::floor(halves);
    return QString::number(halves, 'f', whole ? 0 : 1);
}

QString dimensions(double width, double height)
{
    return half(width) + u'x' + half(height);
}

QString fileSpec(const QString &name)
{
    return QStringLiteral("template_") + name + QStringLiteral(".pdf");
}

} // namespace ZTImpositionNames

} // namespace zt
