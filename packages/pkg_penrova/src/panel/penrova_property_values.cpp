/*
 * Small stateless helpers that turn element properties into what the panel displays, and an edited
 * value back into what is stored. Reading and writing fills come in pairs that both work on the
 * first list entry: firstFillColor and firstFillTint supply a default for an empty list, and their
 * withFirst counterparts return a changed copy. The next overloads step through a choice, and
 * choiceText gives its label.
 */
#include "pkg_penrova/panel/penrova_property_values.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/vo/color_table.h"
#include "pkg_core/double_extension.h"

#include <QColor>

#include <algorithm>

namespace zt::penrova::PropertyValues {

namespace {

// The value after `value` among the enumeration's members, the last going back to the first.
template <typename Enum>
Enum nextMember(Enum value)
{
    // Needs enumerators numbered from 0 without gaps and exactly as many entries in `members`.
    // With three members, value 1 gives 2, and value 2 gives 3 % 3 = 0.
    const int count = int(EnumNames<Enum>::members.size());
    return Enum((int(value) + 1) % count);
}

} // namespace

int opacity(QRgb color)
{
    return DoubleExtension::toInt8(qAlpha(color) / 255.0);
}

QRgb withOpacity(QRgb color, int opacity)
{
    // Without the clamp qRgba would keep just the low eight bits, so 300 would turn into alpha 44
    // instead of 255.
    return qRgba(qRed(color), qGreen(color), qBlue(color), std::clamp(opacity, 0, 255));
}

QRgb firstFillColor(const ElementProperties &properties)
{
    return properties.fillColors.isEmpty() ? kDefaultFill : properties.fillColors.first();
}

int firstFillTint(const ElementProperties &properties)
{
    return properties.fillTints.isEmpty() ? kDefaultTint : properties.fillTints.first();
}

// Later entries survive: a list of two colours keeps its second one, and an empty list grows to
// one entry. The caller's list is untouched.
QList<QRgb> withFirstFillColor(const QList<QRgb> &colors, QRgb color)
{
    QList<QRgb> out = colors;
    if (out.isEmpty())
        out.append(color);
    else
        out[0] = color;
    return out;
}

QList<int> withFirstFillTint(const QList<int> &tints, int tint)
{
    QList<int> out = tints;
    if (out.isEmpty())
        out.append(tint);
    else
        out[0] = tint;
    return out;
}

QRgb fillSwatch(const ElementProperties &properties)
{
    const QColor first = QColor::fromRgba(firstFillColor(properties));
    // Tint runs opposite to lightening: 255 lightens by 0, 200 lightens by 55. fromRgba above
    // carries the alpha along, which the plain QColor constructor would drop.
    return ColorExtension::lighten(first, 255 - firstFillTint(properties)).rgba();
}

QRgb strokeSwatch(const ElementProperties &properties)
{
    return properties.strokeColor;
}

QString swatchTooltip(QRgb color)
{
    return colors::tableLabel(ColorExtension::toHtmlHex(QColor::fromRgba(color)));
}

double shown(double value)
{
    return DoubleExtension::toPrecision(value, 1);
}

QString realText(double value)
{
    return colors::numberText(value);
}

double radiusOf(const ElementProperties &properties)
{
    // For a circle the width of its size is used as it stands, not halved, and the `radius`
    // property is ignored.
    return properties.type == ElementType::circle ? properties.size.width() : properties.radius;
}

// A locked element shows its switches as on, whatever the single flag says.
bool switchOn(bool locked, bool flag)
{
    return locked || flag;
}

QString formatEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString listedName(const ElementProperties &properties)
{
    return properties.name.isEmpty() ? storedName(properties.type) : properties.name;
}

ElementImageFit next(ElementImageFit fit)
{
    return nextMember(fit);
}

ImageClipMode next(ImageClipMode mode)
{
    return nextMember(mode);
}

StrokeCap next(StrokeCap cap)
{
    return nextMember(cap);
}

LineMode next(LineMode mode)
{
    return nextMember(mode);
}

VerticalAlignment next(VerticalAlignment alignment)
{
    return nextMember(alignment);
}

QString choiceText(ElementImageFit fit, const penrova_l10n::PenrovaText &texts)
{
    switch (fit) {
    case ElementImageFit::fill:
        return texts.fitFill();
    case ElementImageFit::contain:
        return texts.fitContain();
    case ElementImageFit::cover:
        return texts.fitCover();
    case ElementImageFit::fitWidth:
        return texts.fitWidth();
    case ElementImageFit::fitHeight:
        return texts.fitHeight();
    case ElementImageFit::none:
        return texts.fitNone();
    case ElementImageFit::scaleDown:
        return texts.fitScaleDown();
    }
    return {};
}

QString choiceText(ImageClipMode mode, const penrova_l10n::PenrovaText &texts)
{
    return mode == ImageClipMode::round ? texts.clipRound() : texts.clipSquare();
}

QString choiceText(StrokeCap cap, const penrova_l10n::PenrovaText &texts)
{
    switch (cap) {
    case StrokeCap::butt:
        return texts.capButt();
    case StrokeCap::round:
        return texts.capRound();
    case StrokeCap::square:
        return texts.capSquare();
    }
    return {};
}

} // namespace zt::penrova::PropertyValues
