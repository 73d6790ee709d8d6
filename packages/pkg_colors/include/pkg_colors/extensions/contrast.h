#pragma once

#include <QColor>

// How well a text or an icon stands out from what it is drawn on, as the accessibility
// guidelines measure it, and the least change of a colour that makes it stand out enough.
namespace zt::ColorExtension {

// The least contrast ratio of normal text, and of large text and icons.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeContrast = 3.0;

// The relative luminance of the colour's red, green and blue (0 black to 1 white); alpha is not
// looked at.
double relativeLuminance(const QColor &color);
// The colour as it shows over an opaque background: its alpha blended in.
QColor composedOver(const QColor &color, const QColor &background);
// The contrast ratio of two colours, 1 (the same) to 21 (black and white). A translucent
// foreground counts as composed over the background.
double contrastRatio(const QColor &foreground, const QColor &background);
// Black or white, whichever has the higher contrast ratio on the background.
QColor readableBlackOrWhite(const QColor &background);
// The colour where it reaches minRatio on the background; else the same hue made darker or
// lighter, away from the background, just as far as it needs (opaque); black or white as the
// last step.
QColor readableOn(const QColor &color, const QColor &background, double minRatio);

} // namespace zt::ColorExtension
