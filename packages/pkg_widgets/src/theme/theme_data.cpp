#include "pkg_widgets/theme/theme_data.h"

namespace zt {

namespace {
QColor argb(quint32 v)
{
    return QColor::fromRgba(v);
}

ZTColorScheme baselineScheme(ZTBrightness brightness)
{
    // The design system's published baseline scheme (its purple seed), light and dark.
    ZTColorScheme s;
    s.brightness = brightness;
    const bool light = brightness == ZTBrightness::light;
    s.primary = argb(light ? 0xFF6750A4 : 0xFFD0BCFF);
    s.onPrimary = argb(light ? 0xFFFFFFFF : 0xFF381E72);
    s.primaryContainer = argb(light ? 0xFFEADDFF : 0xFF4F378B);
    s.onPrimaryContainer = argb(light ? 0xFF21005D : 0xFFEADDFF);
    s.inversePrimary = argb(light ? 0xFFD0BCFF : 0xFF6750A4);
    s.secondary = argb(light ? 0xFF625B71 : 0xFFCCC2DC);
    s.onSecondary = argb(light ? 0xFFFFFFFF : 0xFF332D41);
    s.secondaryContainer = argb(light ? 0xFFE8DEF8 : 0xFF4A4458);
    s.onSecondaryContainer = argb(light ? 0xFF1D192B : 0xFFE8DEF8);
    s.tertiary = argb(light ? 0xFF7D5260 : 0xFFEFB8C8);
    s.onTertiary = argb(light ? 0xFFFFFFFF : 0xFF492532);
    s.tertiaryContainer = argb(light ? 0xFFFFD8E4 : 0xFF633B48);
    s.onTertiaryContainer = argb(light ? 0xFF31111D : 0xFFFFD8E4);
    s.error = argb(light ? 0xFFB3261E : 0xFFF2B8B5);
    s.onError = argb(light ? 0xFFFFFFFF : 0xFF601410);
    s.surface = argb(light ? 0xFFFFFBFE : 0xFF1C1B1F);
    s.onSurface = argb(light ? 0xFF1C1B1F : 0xFFE6E1E5);
    s.surfaceTint = s.primary;
    s.surfaceContainer = argb(light ? 0xFFF3EDF7 : 0xFF211F26);
    s.outline = argb(light ? 0xFF79747E : 0xFF938F99);
    return s;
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

ThemeData ThemeData::standard(const ZTColorScheme &scheme)
{
    const bool light = scheme.brightness == ZTBrightness::light;
    ThemeData d;
    d.colorScheme = scheme;
    d.primaryColor = scheme.primary;
    d.primaryColorDark = scheme.primary;
    d.primaryColorLight = scheme.primaryContainer;
    d.highlightColor = argb(light ? 0x66BCBCBC : 0x40CCCCCC);
    d.disabledColor = argb(light ? 0x61000000 : 0x62FFFFFF);
    d.scaffoldBackgroundColor = scheme.surface;
    d.canvasColor = scheme.surface;
    d.cardColor = scheme.surface;
    d.textTheme = textsIn(scheme.onSurface);
    d.primaryTextTheme = textsIn(scheme.onPrimary);
    d.appBarTheme.backgroundColor = scheme.surface;
    d.appBarTheme.foregroundColor = scheme.onSurface;
    d.iconTheme = ZTIconThemeData{scheme.onSurface, 24.0};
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
