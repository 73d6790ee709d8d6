/*
 * Gives RGB values their hex and plain text, a grey and contrasting partners, an order, and a hex
 * reader. Unlike the lenient HEX2RGB, fromHex throws ColorFormatError on short or unreadable text.
 */
#include "pkg_colors/models/rgb.h"

#include "models/model_support.h"

#include "pkg_colors/colors.h"

namespace zt::colors {

using namespace model_support;

QString RGB::toHex() const
{
    // Alpha matters only here: a half-transparent red still gives "FF0000".
    if (isTransparent())
        return QStringLiteral("transparent");
    return QStringLiteral("%1%2%3")
        .arg(red(), 2, 16, QChar(u'0'))
        .arg(green(), 2, 16, QChar(u'0'))
        .arg(blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

bool RGB::isTransparent() const
{
    return red() == 0 && green() == 0 && blue() == 0 && alpha() == 0;
}

RGB RGB::monochrome() const
{
    // The sum is cut, not rounded: pure red gives 76.245 and so 76.
    const int grey = static_cast<int>((red() * 0.299 + green() * 0.587) + blue() * 0.114);
    return RGB(grey, grey, grey, alpha());
}

RGB RGB::mostContrastingBlackOrWhite() const
{
    // The limit of 160 lets middle greys count as dark, so RGB(128, 128, 128) gets white.
    return monochrome().red() <= 160 ? RGB(255, 255, 255) : kOpaqueBlack;
}

RGB RGB::mostContrastingColor() const
{
    // Each channel flips on its own, so RGB(200, 10, 128) gives RGB(0, 255, 0).
    const auto flip = [](int c) { return c < 128 ? 255 : 0; };
    return RGB(flip(red()), flip(green()), flip(blue()));
}

QString RGB::toValues() const
{
    return joined({QString::number(red()), QString::number(green()), QString::number(blue())});
}

QString RGB::toString() const
{
    return QStringLiteral("RGB(") % toValues() % u')';
}

int RGB::compareTo(const RGB &other) const
{
    return firstNonZero(compareInt(red(), other.red()), compareInt(green(), other.green()),
                        compareInt(blue(), other.blue()), compareInt(alpha(), other.alpha()));
}

RGB RGB::fromHex(const QString &hex)
{
    QString rest = hex;
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0)
        rest.remove(hash, 1);
    rest = rest.toLower();
    // Each digit is doubled, so "#fa0" reads as "ffaa00".
    if (rest.size() == 3)
        rest = QString(rest[0]) + rest[0] + rest[1] + rest[1] + rest[2] + rest[2];
    if (rest.size() < 6)
        throw ColorFormatError("not a hex colour: " + hex.toStdString());
    const auto pair = [&](qsizetype from) {
        int value = 0;
        for (qsizetype i = from; i < from + 2; ++i) {
            const int digit = QStringLiteral("0123456789abcdef").indexOf(rest[i]);
            if (digit < 0)
                throw ColorFormatError("not a hex colour: " + hex.toStdString());
            value = value * 16 + digit;
        }
        return value;
    };
    // Only the first six digits are read, whereas HEX2RGB keeps the last six characters.
    return RGB(pair(0), pair(2), pair(4));
}

} // namespace zt::colors
