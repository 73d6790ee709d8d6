#pragma once

#include <QColor>

#include <optional>

// The small value types that theme data and extensions are made of, with the interpolations
// that animated theme changes use. An unset value takes part as in the toolkit's rules: a colour
// fades in or out through transparency, a number counts as 0.
namespace zt {

struct ZTEdgeInsets
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static ZTEdgeInsets symmetric(double horizontal, double vertical)
    {
        return {horizontal, vertical, horizontal, vertical};
    }
    bool operator==(const ZTEdgeInsets &) const = default;
};

struct ZTTextStyle
{
    std::optional<QColor> color;
    std::optional<double> fontSize;
    std::optional<int> fontWeight; // 100..900 as in the design system
    bool operator==(const ZTTextStyle &) const = default;
};

// A box: fill, an even border and round corners.
struct ZTBoxDecoration
{
    std::optional<QColor> color;
    std::optional<QColor> borderColor;
    double borderWidth = 0;
    double borderRadius = 0;
    bool operator==(const ZTBoxDecoration &) const = default;
};

namespace ThemeLerp {
std::optional<QColor> color(const std::optional<QColor> &a, const std::optional<QColor> &b,
                            double t);
std::optional<double> number(const std::optional<double> &a, const std::optional<double> &b,
                             double t);
double number(double a, double b, double t);
std::optional<ZTEdgeInsets> insets(const std::optional<ZTEdgeInsets> &a,
                                   const std::optional<ZTEdgeInsets> &b, double t);
std::optional<ZTBoxDecoration> decoration(const std::optional<ZTBoxDecoration> &a,
                                          const std::optional<ZTBoxDecoration> &b, double t);
std::optional<ZTTextStyle> textStyle(const std::optional<ZTTextStyle> &a,
                                     const std::optional<ZTTextStyle> &b, double t);
} // namespace ThemeLerp

} // namespace zt
