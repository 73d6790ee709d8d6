#pragma once

#include "pkg_penrova/enums/penrova_enums.h"
#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_penrova/vo/element_properties.h"

#include <QList>
#include <QRgb>
#include <QString>

namespace zt::penrova::PropertyValues {

// What a fill editor reads where the element's list is empty: the default grey and full tint.
inline constexpr QRgb kDefaultFill = 0xFF9E9E9Eu;
inline constexpr int kDefaultTint = 255;

// A colour's opacity as 0..255 (the alpha channel through toInt8).
int opacity(QRgb color);
// The colour with a new opacity, clamped to 0..255; the other channels as they are (8 bits
// each, so every channel is a multiple of 1/255).
QRgb withOpacity(QRgb color, int opacity);

// The first fill colour and tint, the defaults for an empty list.
QRgb firstFillColor(const ElementProperties &properties);
int firstFillTint(const ElementProperties &properties);
// A copy of the list with its first entry replaced; a one-entry list for an empty one.
QList<QRgb> withFirstFillColor(const QList<QRgb> &colors, QRgb color);
QList<int> withFirstFillTint(const QList<int> &tints, int tint);

// What the two swatches show: the first fill lightened by 255 minus its tint, the stroke
// colour untinted.
QRgb fillSwatch(const ElementProperties &properties);
QRgb strokeSwatch(const ElementProperties &properties);
// A swatch's tooltip: the first colour table that holds the colour and its name there without
// the table's name ("RAL: 1000"), or "?: " and the six hex digits for no table.
QString swatchTooltip(QRgb color);

// A value as a picker shows it: rounded to one decimal.
double shown(double value);
// A real as a dialog starts with it: its shortest form, ".0" on whole values (10.0,
// 0.30000000000000004).
QString realText(double value);

// The radius editor's value: a circle's width, else the radius.
double radiusOf(const ElementProperties &properties);

// A lock switch is on while the element is locked or its own flag is set.
bool switchOn(bool locked, bool flag);

// A text as a row shows it: "--" for an empty one.
QString formatEmpty(const QString &text);
// An element in the Objects list: its name, else its kind's stored name ("rectangle").
QString listedName(const ElementProperties &properties);

// The next value of a cycle: the stored order, from the last back to the first.
ElementImageFit next(ElementImageFit fit);
ImageClipMode next(ImageClipMode mode);
StrokeCap next(StrokeCap cap);
LineMode next(LineMode mode);
VerticalAlignment next(VerticalAlignment alignment);

// The shown texts of the choices.
QString choiceText(ElementImageFit fit, const penrova_l10n::PenrovaText &texts);
QString choiceText(ImageClipMode mode, const penrova_l10n::PenrovaText &texts);
QString choiceText(StrokeCap cap, const penrova_l10n::PenrovaText &texts);

} // namespace zt::penrova::PropertyValues
