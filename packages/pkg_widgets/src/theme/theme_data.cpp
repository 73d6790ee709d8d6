/*
 * Builds the complete light and dark themes. A table of packed colours goes by position through
 * fromRoles into a colour scheme, and standard spreads that scheme over the theme's colours, texts
 * and component parts. standardLight and standardDark only choose the table, so any other scheme
 * given to standard is spread in the same way.
 */
#include "pkg_widgets/theme/theme_data.h"

#include <array>

namespace zt {

namespace {
ZTColorScheme baselineScheme(ZTBrightness brightness)
{
    // The design system's published baseline scheme (its purple seed), light and dark.
    static constexpr std::array<quint32, ZTColorScheme::kRoleCount> light = {
        0xFF6750A4, 0xFFFFFFFF, 0xFFEADDFF, 0xFF21005D, 0xFFD0BCFF, 0xFF625B71, 0xFFFFFFFF,
        0xFFE8DEF8, 0xFF1D192B, 0xFF7D5260, 0xFFFFFFFF, 0xFFFFD8E4, 0xFF31111D, 0xFFB3261E,
        0xFFFFFFFF, 0xFFFFFBFE, 0xFF1C1B1F, 0xFFF3EDF7, 0xFF79747E};
    static constexpr std::array<quint32, ZTColorScheme::kRoleCount> dark = {
        0xFFD0BCFF, 0xFF381E72, 0xFF4F378B, 0xFFEADDFF, 0xFF6750A4, 0xFFCCC2DC, 0xFF332D41,
        0xFF4A4458, 0xFFE8DEF8, 0xFFEFB8C8, 0xFF492532, 0xFF633B48, 0xFFFFD8E4, 0xFFF2B8B5,
        0xFF601410, 0xFF1C1B1F, 0xFFE6E1E5, 0xFF211F26, 0xFF938F99};
    // The brightness also goes into the scheme itself, because standard reads it there to pick its
    // translucent colours.
    return ZTColorScheme::fromRoles(brightness, brightness == ZTBrightness::light ? light : dark);
}

ZTTextStyle style(const QColor &color, double size, int weight)
{
    return ZTTextStyle{color, size, weight};
}

ZTTextThemeData textsIn(const QColor &color)
{
    return {style(color, 16, 400), style(color, 14, 400), style(color, 12, 400),
            style(color, 22, 400), style(color, 16, 500), style(color, 14, 500)};
}
} // namespace

// Position alone gives a value its role, so a table must keep this order. Index 18 is the last one
// read; a shorter initializer list would leave zeros, which are fully transparent.
ZTColorScheme ZTColorScheme::fromRoles(ZTBrightness brightness,
                                       const std::array<quint32, kRoleCount> &v)
{
    // fromRgba keeps the top byte as alpha, which the plain QRgb constructor of QColor would drop.
    auto c = [&v](int i) { return QColor::fromRgba(v[static_cast<size_t>(i)]); };
    ZTColorScheme s;
    s.brightness = brightness;
    s.primary = c(0);
    s.onPrimary = c(1);
    s.primaryContainer = c(2);
    s.onPrimaryContainer = c(3);
    s.inversePrimary = c(4);
    s.secondary = c(5);
    s.onSecondary = c(6);
    s.secondaryContainer = c(7);
    s.onSecondaryContainer = c(8);
    s.tertiary = c(9);
    s.onTertiary = c(10);
    s.tertiaryContainer = c(11);
    s.onTertiaryContainer = c(12);
    s.error = c(13);
    s.onError = c(14);
    s.surface = c(15);
    s.onSurface = c(16);
    // The tint has no slot in the table, so surfaceContainer follows at index 17. It copies
    // primary, which must be set by now.
    s.surfaceTint = s.primary;
    s.surfaceContainer = c(17);
    s.outline = c(18);
    return s;
}

ThemeData ThemeData::standard(const ZTColorScheme &scheme)
{
    const bool light = scheme.brightness == ZTBrightness::light;
    ThemeData d;
    d.colorScheme = scheme;
    d.primaryColor = scheme.primary;
    d.primaryColorDark = scheme.primary;
    d.primaryColorLight = scheme.primaryContainer;
    d.highlightColor = QColor::fromRgba(light ? 0x66BCBCBC : 0x40CCCCCC);
    // Alpha 0x61 is 97 of 255, about 38 %, so the surface beneath shows through.
    d.disabledColor = QColor::fromRgba(light ? 0x61000000 : 0x62FFFFFF);
    d.scaffoldBackgroundColor = scheme.surface;
    d.canvasColor = scheme.surface;
    d.cardColor = scheme.surface;
    d.textTheme = textsIn(scheme.onSurface);
    d.primaryTextTheme = textsIn(scheme.onPrimary);
    d.appBarTheme.backgroundColor = scheme.surface;
    d.appBarTheme.foregroundColor = scheme.onSurface;
    d.iconTheme = ZTIconThemeData{scheme.onSurface, 24.0};
    // Tooltips invert the page: its text colour becomes the box and its surface colour the text.
    d.tooltipTheme.decoration.color = scheme.onSurface;
    d.tooltipTheme.decoration.borderRadius = 4;
    d.tooltipTheme.textStyle = style(scheme.surface, 12, 400);
    d.popupMenuTheme.color = scheme.surfaceContainer;
    return d;
}

ThemeData ThemeData::standardLight()
{
    return standard(baselineScheme(ZTBrightness::light));
}

ThemeData ThemeData::standardDark()
{
    return standard(baselineScheme(ZTBrightness::dark));
}

} // namespace zt
