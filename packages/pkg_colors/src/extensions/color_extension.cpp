/*
 * Bridges Qt's QColor and the package's own colour values: int8 cuts channels to 8 bits on the way
 * in, and RgbExtension::toColor leads back. Hex text with an alpha has it in front, as AARRGGBB,
 * and toHtmlHex leaves it out. The word "transparent" stands for one colour, black at alpha 0. Of
 * the two hex readers, fromHex throws on bad text, while parseColorText answers nullopt and drops
 * the alpha.
 */
#include "pkg_colors/extensions/color_extension.h"

#include "pkg_colors/colors.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zt {

namespace {

// Rounds to the nearest step, so 0.5 gives 128.
int int8(double channel)
{
    return static_cast<int>(std::llround(channel * 255)) & 0xFF;
}

// Only black at alpha 0 matches; transparent white does not, and toHex writes it as 00FFFFFF.
bool isToolkitTransparent(const QColor &color)
{
    return color == QColor::fromRgbF(0, 0, 0, 0);
}

// Two upper-case hexadecimal digits.
QString hexByte(int v)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    const QChar pair[] = {QChar(digits[(v >> 4) & 0xF]), QChar(digits[v & 0xF])};
    return QString(pair, 2);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QColor withRgbOf(const colors::RGB &rgb, const QColor &alphaSource)
{
    // The RGB value has lost the colour's alpha on its way through HSL, so it is taken from the
    // source again, rounded to 8 bits.
    QColor result = RgbExtension::toColor(rgb);
    result.setAlphaF(int8(alphaSource.alphaF()) / 255.0f);
    return result;
}

} // namespace

QString ColorExtension::toHtmlHex(const QColor &color)
{
    if (isToolkitTransparent(color))
        return QStringLiteral("transparent");
    return hexByte(int8(color.redF())) % hexByte(int8(color.greenF())) %
           hexByte(int8(color.blueF()));
}

QString ColorExtension::toHex(const QColor &color)
{
    // Checked before the alpha goes in front, or the result would be "00transparent".
    if (isToolkitTransparent(color))
        return QStringLiteral("transparent");
    return hexByte(int8(color.alphaF())) % toHtmlHex(color);
}

QColor ColorExtension::fromHex(const QString &hex)
{
    if (hex == u"transparent" || hex == u"#0" || hex == u"0")
        return QColor::fromRgbF(0, 0, 0, 0);
    QString buffer;
    // The length still counts the '#', so both "112233" and "#112233" get an opaque alpha in
    // front.
    if (hex.size() == 6 || hex.size() == 7)
        buffer = QStringLiteral("ff");
    QString rest = hex;
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0)
        rest.remove(hash, 1);
    buffer += rest;
    bool ok = false;
    const qulonglong value = buffer.toLower().toULongLong(&ok, 16);
    // Only hex digits: toULongLong would also take a sign, blanks or a "0x" prefix.
    const bool digitsOnly =
        !buffer.isEmpty() && std::all_of(buffer.cbegin(), buffer.cend(), [](QChar c) {
            return c.unicode() < 128 && std::isxdigit(c.unicode());
        });
    // ok is also false when the number does not fit in 64 bits.
    if (!ok || !digitsOnly)
        throw colors::ColorFormatError("not a hex colour: " + hex.toStdString());
    const auto channel = [value](int shift) { return ((value >> shift) & 0xFF) / 255.0f; };
    return QColor::fromRgbF(channel(16), channel(8), channel(0), channel(24));
}

std::optional<QColor> ColorExtension::parseColorText(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.mid(1);
    const qsizetype n = text.size();
    if (n != 3 && n != 6 && n != 8)
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | quint32(digit);
        if (n == 3) // "fa0" stands for "ffaa00"
            value = (value << 4) | quint32(digit);
    }
    // Eight digits lead with the alpha, which a customer's colour does not take.
    return QColor::fromRgb(QRgb(value & 0xFFFFFF) | 0xFF000000u);
}

// The same text gives the same colour. With appendReversed, "ab" is hashed as "abba".
QColor ColorExtension::fromText(const QString &text, bool appendReversed)
{
    QString input = text;
    if (appendReversed) {
        for (qsizetype i = text.size() - 1; i >= 0; --i)
            input += text.at(i);
    }
    std::uint64_t hash = 0; // wraps like 64-bit signed arithmetic
    for (const QChar c : input)
        hash = hash * 31 + c.unicode();
    const auto signedHash = static_cast<std::int64_t>(hash);
    // Negating the unsigned value is defined even for the smallest signed number, where std::abs
    // would overflow.
    const std::uint64_t magnitude = signedHash < 0 ? 0 - hash : hash;
    const std::uint64_t n = magnitude % (1u << 24);
    // "ab" hashes to 97 * 31 + 98 = 3105, or 0x0C21: red is 0, green 0x21 from the low byte and
    // blue 0x0C from the middle one.
    return QColor(int((n >> 16) & 0xFF), int(n & 0xFF), int((n >> 8) & 0xFF));
}

namespace {

QColor shifted(const QColor &color, int amount, colors::RGB (*op)(const colors::RGB &, int))
{
    const colors::RGB rgb(int8(color.redF()), int8(color.greenF()), int8(color.blueF()));
    const int percent = static_cast<int>(std::round(amount / 255.0 * 100));
    return withRgbOf(op(rgb, percent), color);
}

} // namespace

QColor ColorExtension::lighten(const QColor &color, int amount)
{
    return shifted(color, amount, &colors::lighten);
}

QColor ColorExtension::darken(const QColor &color, int amount)
{
    return shifted(color, amount, &colors::darken);
}

QColor ColorExtension::withAlpha(const QColor &color, int alpha)
{
    QColor result = color;
    result.setAlpha(alpha);
    return result;
}

QColor ColorExtension::scaleAlpha(const QColor &color, double factor)
{
    QColor result = color;
    result.setAlphaF(static_cast<float>(color.alphaF() * factor));
    return result;
}

colors::RGB ColorExtension::toRGB(const QColor &color)
{
    return colors::RGB(int8(color.redF()), int8(color.greenF()), int8(color.blueF()),
                       int8(color.alphaF()));
}

QColor ColorExtension::mostContrastingBlackOrWhite(const QColor &color)
{
    return RgbExtension::toColor(toRGB(color).mostContrastingBlackOrWhite());
}

QColor ColorExtension::monochrome(const QColor &color)
{
    return RgbExtension::toColor(toRGB(color).monochrome());
}

// Packs the colour as 0xAARRGGBB. The casts come before the shifts, because an alpha of 128 or
// more shifted by 24 does not fit in an int.
std::uint32_t ColorExtension::valueInt8(const QColor &color)
{
    return (std::uint32_t(int8(color.alphaF())) << 24) | (std::uint32_t(int8(color.redF())) << 16) |
           (std::uint32_t(int8(color.greenF())) << 8) | std::uint32_t(int8(color.blueF()));
}

QString ColorExtension::toCmyk(const QColor &color)
{
    // Handled first, because toHtmlHex would return a word that HEX2RGB logs and reads as black.
    if (isToolkitTransparent(color))
        return QStringLiteral("cmyk(0,0,0,0)");
    // Passing through hex text drops the alpha, so a half-transparent red gives the same values as
    // an opaque one.
    const colors::CMYK cmyk = colors::RGB2CMYKv2(colors::HEX2RGB(toHtmlHex(color)));
    return QStringLiteral("cmyk(") % colors::numberText(cmyk.cyan()) % u',' %
           colors::numberText(cmyk.magenta()) % u',' % colors::numberText(cmyk.yellow()) % u',' %
           colors::numberText(cmyk.black()) % QStringLiteral(",)");
}

QColor RgbExtension::toColor(const colors::RGB &rgb)
{
    // Only the low byte of the alpha is used.
    return QColor::fromRgbF(rgb.red() / 255.0f, rgb.green() / 255.0f, rgb.blue() / 255.0f,
                            (rgb.alpha() & 0xFF) / 255.0f);
}

} // namespace zt
