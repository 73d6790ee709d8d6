/*
 * Measures how well one colour reads on another and finds a readable one. contrastRatio first lays
 * the foreground over the background, then compares the two luminances. readableOn uses it as a
 * test: it returns the colour itself if that passes, else moves its lightness towards black or
 * white until a step passes, else returns that end.
 */
#include "pkg_colors/extensions/contrast.h"

#include <algorithm>
#include <cmath>

namespace zt {

double ColorExtension::relativeLuminance(const QColor &color)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

QColor ColorExtension::composedOver(const QColor &color, const QColor &background)
{
    const QColor top = color.toRgb();
    const QColor under = background.toRgb();
    const double a = top.alphaF();
    const auto mix = [a](double t, double u) { return float(t * a + u * (1 - a)); };
    return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                            mix(top.blueF(), under.blueF()), under.alphaF());
}

double ColorExtension::contrastRatio(const QColor &foreground, const QColor &background)
{
    const double a = relativeLuminance(composedOver(foreground, background));
    const double b = relativeLuminance(background);
    // The larger luminance goes on top, so the ratio is at least 1 and reaches 1.05 / 0.05 = 21
    // for black on white.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ColorExtension::readableBlackOrWhite(const QColor &background)
{
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    const QColor black = QColor::fromRgba(0xFF000000);
    return contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
}

QColor ColorExtension::readableOn(const QColor &color, const QColor &background, double minRatio)
{
    if (contrastRatio(color, background) >= minRatio)
        return color;
    const QColor end = readableBlackOrWhite(background);
    const bool darker = end == QColor::fromRgba(0xFF000000);
    // The search starts from the colour as it is seen: blended, then made opaque.
    QColor opaque = composedOver(color, background);
    opaque.setAlpha(255);
    // Greys have no hue and hslHueF gives -1 for them, hence the max with 0 below.
    const QColor hsl = opaque.toHsl();
    // Lightness in small steps, so that the colour changes no more than it must.
    for (int step = 1; step <= 100; ++step) {
        const double l = hsl.lightnessF() + (darker ? -step : step) / 100.0;
        if (l <= 0 || l >= 1)
            break;
        // 8 bits a channel, as the colour is stored and named.
        const QColor tried = QColor::fromRgba(
            QColor::fromHslF(std::max(0.0f, hsl.hslHueF()), hsl.hslSaturationF(), float(l)).rgba());
        if (contrastRatio(tried, background) >= minRatio)
            return tried;
    }
    // Reached when no step passes; even this end may stay under minRatio.
    return end;
}

} // namespace zt
