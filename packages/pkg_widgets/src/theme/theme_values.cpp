/*
 * Interpolates theme values from a at t = 0 to b at t = 1, with rules for values missing on one
 * side. Two missing values stay missing; otherwise a missing colour fades by alpha and a missing
 * number counts as 0. The composite functions fill in a default object for a missing side and pass
 * its fields to the simpler ones.
 */
#include "pkg_widgets/theme/theme_values.h"

#include <algorithm>
#include <cmath>

namespace zt::ThemeLerp {

namespace {
// Rounds halves away from zero: 0 to 255 at t = 0.5 is 127.5, giving 128. The clamp matters when t
// overshoots: 200 to 255 at 1.5 would be 282.5.
int channel(int a, int b, double t)
{
    return std::clamp(static_cast<int>(std::lround(a + (b - a) * t)), 0, 255);
}
QColor withAlphaScaled(const QColor &c, double factor)
{
    QColor out = c;
    out.setAlpha(std::clamp(static_cast<int>(std::lround(c.alpha() * factor)), 0, 255));
    return out;
}
} // namespace

std::optional<QColor> color(const std::optional<QColor> &a, const std::optional<QColor> &b,
                            double t)
{
    if (!a && !b)
        return std::nullopt;
    // Fading the present colour keeps its hue; mixing with a default colour would pass through
    // black.
    if (!a)
        return withAlphaScaled(*b, t);
    if (!b)
        return withAlphaScaled(*a, 1.0 - t);
    return QColor(channel(a->red(), b->red(), t), channel(a->green(), b->green(), t),
                  channel(a->blue(), b->blue(), t), channel(a->alpha(), b->alpha(), t));
}

double number(double a, double b, double t)
{
    return a + (b - a) * t;
}

std::optional<double> number(const std::optional<double> &a, const std::optional<double> &b,
                             double t)
{
    if (!a && !b)
        return std::nullopt;
    // The result is set even at the missing end: 4 to unset gives 3 at t = 0.25 and 0, not unset,
    // at t = 1.
    return number(a.value_or(0.0), b.value_or(0.0), t);
}

std::optional<ZTEdgeInsets> insets(const std::optional<ZTEdgeInsets> &a,
                                   const std::optional<ZTEdgeInsets> &b, double t)
{
    if (!a && !b)
        return std::nullopt;
    const ZTEdgeInsets x = a.value_or(ZTEdgeInsets{});
    const ZTEdgeInsets y = b.value_or(ZTEdgeInsets{});
    return ZTEdgeInsets{number(x.left, y.left, t), number(x.top, y.top, t),
                        number(x.right, y.right, t), number(x.bottom, y.bottom, t)};
}

std::optional<ZTBoxDecoration> decoration(const std::optional<ZTBoxDecoration> &a,
                                          const std::optional<ZTBoxDecoration> &b, double t)
{
    if (!a && !b)
        return std::nullopt;
    // A missing box fades: its colours are unset and its sizes 0.
    const ZTBoxDecoration x = a.value_or(ZTBoxDecoration{});
    const ZTBoxDecoration y = b.value_or(ZTBoxDecoration{});
    return ZTBoxDecoration{color(x.color, y.color, t), color(x.borderColor, y.borderColor, t),
                           number(x.borderWidth, y.borderWidth, t),
                           number(x.borderRadius, y.borderRadius, t)};
}

std::optional<ZTTextStyle> textStyle(const std::optional<ZTTextStyle> &a,
                                     const std::optional<ZTTextStyle> &b, double t)
{
    if (!a && !b)
        return std::nullopt;
    const ZTTextStyle x = a.value_or(ZTTextStyle{});
    const ZTTextStyle y = b.value_or(ZTTextStyle{});
    ZTTextStyle out;
    out.color = color(x.color, y.color, t);
    out.fontSize = number(x.fontSize, y.fontSize, t);
    // Weights step: the nearer end wins, as weights have no in-between.
    out.fontWeight = t < 0.5 ? x.fontWeight : y.fontWeight;
    return out;
}

} // namespace zt::ThemeLerp
