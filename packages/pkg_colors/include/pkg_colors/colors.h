#pragma once

#include "pkg_colors/models/cmyk.h"
#include "pkg_colors/models/hsl.h"
#include "pkg_colors/models/rgb.h"

#include <QString>

#include <stdexcept>

namespace zt::colors {

// Text that is not a colour where a caller asked for one (RGB::fromHex, ColorExtension::fromHex).
class ColorFormatError final : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The key form of a colour text: "transparent" in any case gives "transparent"; anything else is
// upper-cased, cut after its first "#" and then to its last six characters.
QString shortHex(const QString &text);

// Lenient hex reading: "null" is opaque black; a key form that is not six characters long is
// logged at info level and read anyway, pieces that do not parse counting as 0.
RGB HEX2RGB(const QString &hex);

HSL RGB2HSL(const RGB &rgb);
RGB HSL2RGB(const HSL &hsl);

// Lightness changed by amount / 255, clamped to 0..1.
RGB lighten(const RGB &color, int amount);
RGB darken(const RGB &color, int amount);

// Inks rounded to 4 decimals; all-black input gives black 1 and no other ink.
CMYK RGB2CMYKv2(const RGB &rgb);

// Rounded to 4 decimals, halves away from zero.
double toFixed(double x);

// The shortest text that reads back as the same double, keeping ".0" on whole values
// (0.5, 1.0, 1e-7); the text form of every real number this package writes.
QString numberText(double x);

} // namespace zt::colors
