/*
 * Converts colours between hex text, RGB, HSL and CMYK, and writes doubles as text. HEX2RGB cuts
 * its input down with shortHex and then reads it leniently: a wrong length is logged and an
 * unreadable piece becomes 0, with no exception. lighten and darken go from RGB to HSL, move the
 * lightness and come back, so both conversions must agree on hue in degrees and saturation and
 * lightness from 0 to 1.
 */
#include "pkg_colors/colors.h"

#include "colors_logger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zt::colors {

namespace {

// One hex piece of HEX2RGB: surrounding blanks ignored, an optional sign, hex digits only;
// anything else, the empty piece included, reads as 0.
int lenientHexPiece(QStringView piece)
{
    piece = piece.trimmed();
    bool negative = false;
    if (!piece.isEmpty() && (piece.front() == u'+' || piece.front() == u'-')) {
        negative = piece.front() == u'-';
        piece = piece.mid(1);
    }
    if (piece.isEmpty())
        return 0;
    int value = 0;
    for (const QChar c : piece) {
        const int digit =
            c.unicode() < 128 ? QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper()) : -1;
        if (digit < 0)
            return 0;
        value = value * 16 + digit;
    }
    return negative ? -value : value;
}

} // namespace

// Drops everything up to the first '#', then keeps the last six characters, so "#80FF0000" loses
// its leading alpha and gives "FF0000". Shorter text comes back short.
QString shortHex(const QString &text)
{
    if (text.compare(u"transparent", Qt::CaseInsensitive) == 0)
        return QStringLiteral("transparent");
    QString s = text.toUpper();
    const qsizetype hash = s.indexOf(u'#');
    if (hash >= 0)
        s = s.mid(hash + 1);
    return s.size() > 6 ? s.right(6) : s;
}

RGB HEX2RGB(const QString &hex)
{
    if (hex == u"null")
        return kOpaqueBlack;
    const QString s = shortHex(hex);
    // A three-digit "F60" is logged, not expanded: its pieces are "F6", "0" and nothing, which
    // gives RGB(246, 0, 0).
    if (s.size() != 6)
        colorsLogger().log(Level::INFO, QStringLiteral("colors Invalid hex color <hex>") % hex);
    const QStringView v(s);
    // Pieces are cut at the end of the text, so a short text reads its missing pieces as 0.
    const auto piece = [&v](qsizetype from) { return lenientHexPiece(v.mid(from, 2)); };
    return RGB(v.size() > 0 ? piece(0) : 0, v.size() > 2 ? piece(2) : 0,
               v.size() > 4 ? piece(4) : 0);
}

HSL RGB2HSL(const RGB &rgb)
{
    const double r = rgb.red() / 255.0;
    const double g = rgb.green() / 255.0;
    const double b = rgb.blue() / 255.0;
    const double max = std::max(r, std::max(g, b));
    const double min = std::min(r, std::min(g, b));
    const double l = (max + min) / 2;
    // Greys leave here, because d would be 0 and is a divisor below.
    if (max == min)
        return HSL(0, 0, l);
    const double d = max - min;
    const double s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
    double h = 0;
    // The 6 is one full turn in sixths and keeps reds that lean to blue from getting a negative
    // hue: RGB(255, 0, 128) gives about 330 degrees.
    if (r == max)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (g == max)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    h /= 6;
    return HSL(h * 360, s, l);
}

namespace {

// Maps 0..m to 0..1. A hue wraps, so -30 becomes 330 / 360, while other scales are clamped.
double bound01(double n, double m)
{
    if (m != 360)
        n = std::min(m, std::max(0.0, n));
    // Without this, fmod would turn a full 100 percent into 0.
    if (std::abs(n - m) < 0.000001)
        return 1.0;
    double rest = std::fmod(n, m);
    if (rest < 0)
        rest += m;
    return rest / m;
}

// t is a hue in turns. One wrap each way is enough, because HSL2RGB passes h plus or minus a third
// with h in 0..1.
double hueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

int to255(double channel)
{
    return static_cast<int>(std::round(channel * 255));
}

} // namespace

RGB HSL2RGB(const HSL &hsl)
{
    const double h = bound01(hsl.hue(), 360);
    const double s = bound01(hsl.saturation() * 100, 100);
    const double l = bound01(hsl.lightness() * 100, 100);
    if (s == 0)
        return RGB(to255(l), to255(l), to255(l));
    // HSL(120, 1, 0.25) has q = 0.5 and p = 0, so green is round(127.5) = 128 and the result is
    // RGB(0, 128, 0).
    const double q = l < 0.5 ? (s + 1) * l : (l + s) - s * l;
    const double p = l * 2 - q;
    return RGB(to255(hueToChannel(p, q, h + 1.0 / 3)), to255(hueToChannel(p, q, h)),
               to255(hueToChannel(p, q, h - 1.0 / 3)));
}

namespace {

// The alpha is not carried through HSL, so a caller that needs it must put it back.
RGB shiftLightness(const RGB &color, double delta)
{
    const HSL hsl = RGB2HSL(color);
    const double l = std::min(1.0, std::max(0.0, hsl.lightness() + delta));
    return HSL2RGB(HSL(hsl.hue(), hsl.saturation(), l));
}

} // namespace

RGB lighten(const RGB &color, int amount)
{
    return shiftLightness(color, amount / 255.0);
}

RGB darken(const RGB &color, int amount)
{
    return shiftLightness(color, -amount / 255.0);
}

double toFixed(double x)
{
    return std::round(x * 10000) / 10000;
}

CMYK RGB2CMYKv2(const RGB &rgb)
{
    // Black has k = 1, which would make the divisor 1 - k zero.
    if (rgb.red() == 0 && rgb.green() == 0 && rgb.blue() == 0)
        return CMYK(0, 0, 0, 1);
    const double r = 1 - rgb.red() / 255.0;
    const double g = 1 - rgb.green() / 255.0;
    const double b = 1 - rgb.blue() / 255.0;
    const double k = std::min(r, std::min(g, b));
    return CMYK(toFixed((r - k) / (1 - k)), toFixed((g - k) / (1 - k)), toFixed((b - k) / (1 - k)),
                toFixed(k));
}

// Writes the shortest digits that read back as x. A whole number gets ".0", so 52020 gives
// "52020.0".
QString numberText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    const double magnitude = std::abs(x);
    if (magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed).ptr;
        QString text = QString::fromLatin1(buf, end - buf);
        if (!text.contains(u'.'))
            text += QStringLiteral(".0");
        return text;
    }
    // Exponent form without leading zeros in the exponent: 1e-7, 1.5e+21.
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    const QString text = QString::fromLatin1(buf, end - buf);
    const qsizetype e = text.indexOf(u'e');
    const QChar sign = text.at(e + 1);
    const int exponent = text.mid(e + 2).toInt();
    return text.left(e) % u'e' % sign % QString::number(exponent);
}

} // namespace zt::colors
