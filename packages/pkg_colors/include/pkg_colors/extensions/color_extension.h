#pragma once

#include "pkg_colors/models/rgb.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

// Operations on the toolkit colour for the hex texts that layouts and settings store and for
// the derived colours of themes and painters. Channels become 8 bits as round(c * 255) & 0xFF.
namespace zt::ColorExtension {

// "transparent" for the toolkit's transparent colour, else RRGGBB.
QString toHtmlHex(const QColor &color);
// "transparent" for the toolkit's transparent colour, else AARRGGBB.
QString toHex(const QColor &color);
// "transparent", "#0" and "0" give transparent; six or seven characters are opaque RRGGBB;
// anything else is read as one AARRGGBB integer. Throws colors::ColorFormatError.
QColor fromHex(const QString &hex);
// The colour of a text that outside input carries (a customer's colour fields): an optional
// leading "#", then 3 (each digit doubled), 6 (RRGGBB) or 8 (AARRGGBB, the alpha dropped) hex
// digits in any case; the colour is opaque. Any other text gives none, never an exception.
std::optional<QColor> parseColorText(QStringView text);
// A stable opaque colour for a text; appendReversed hashes the text followed by its reverse.
QColor fromText(const QString &text, bool appendReversed);
// amount on the 0..255 scale, turned into a percentage of lightness; alpha kept.
QColor lighten(const QColor &color, int amount);
QColor darken(const QColor &color, int amount);
QColor scaleAlpha(const QColor &color, double factor);
// The colour with its alpha replaced (0..255).
QColor withAlpha(const QColor &color, int alpha);
QColor mostContrastingBlackOrWhite(const QColor &color);
QColor monochrome(const QColor &color);
colors::RGB toRGB(const QColor &color);
// (alpha << 24) | (red << 16) | (green << 8) | blue, never negative.
std::uint32_t valueInt8(const QColor &color);
// "cmyk(c,m,y,k,)" with a comma after the last ink; "cmyk(0,0,0,0)" for transparent.
QString toCmyk(const QColor &color);

} // namespace zt::ColorExtension

namespace zt::RgbExtension {

// Channels clamped, alpha cut to its lowest 8 bits.
QColor toColor(const colors::RGB &rgb);

} // namespace zt::RgbExtension
