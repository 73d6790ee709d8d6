/*
 * Works out the final colours of drawers, bars and links from a theme. An extension's or component
 * theme's own colour wins where it is set, and the colour scheme fills the gaps. Colours that must
 * be read on a chosen background are worked out after it, so an override of the background reaches
 * them too.
 */
#include "pkg_widgets/theme/theme_looks.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/extensions/contrast.h"

namespace zt {

namespace CE = ColorExtension;

ZTDrawerLook ZTDrawerLook::of(const ThemeData &theme)
{
    const ZTColorScheme &scheme = theme.colorScheme;
    const auto *menu = theme.extension<ZTDrawerMenuThemeExtension>();
    const auto *item = theme.extension<ZTDrawerMenuItemThemeExtension>();
    // Takes the field as a member pointer, so one helper covers both a missing extension and a
    // field left unset in it.
    const auto pick = [item](std::optional<QColor> ZTDrawerMenuItemThemeExtension::*field,
                             const QColor &fallback) {
        return item && (item->*field) ? *(item->*field) : fallback;
    };
    ZTDrawerLook look;
    look.panel = menu && menu->backgroundColor
                     ? *menu->backgroundColor
                     : theme.drawerBackgroundColor.value_or(scheme.surface);
    look.border = menu && menu->borderColor ? *menu->borderColor : QColor(Qt::gray);
    look.foreground = pick(&ZTDrawerMenuItemThemeExtension::foregroundColor, scheme.onSurface);
    look.title = look.foreground;
    // From here on each step builds on earlier ones: the panel decides the sub-item and selected
    // backgrounds, and the selected background decides its foreground.
    look.subItemBackground = pick(&ZTDrawerMenuItemThemeExtension::backgroundColor, look.panel);
    // The scheme's primary, pale on a light panel and deep on a dark one.
    const QColor selected = CE::relativeLuminance(look.panel) > 0.5
                                ? CE::lighten(scheme.primary, 200)
                                : CE::darken(scheme.primary, 100);
    look.selectedBackground =
        pick(&ZTDrawerMenuItemThemeExtension::selectedBackgroundColor, selected);
    look.selectedForeground =
        pick(&ZTDrawerMenuItemThemeExtension::selectedForegroundColor,
             CE::readableOn(scheme.primary, look.selectedBackground, CE::kTextContrast));
    return look;
}

QColor appBarBackground(const ThemeData &theme)
{
    return theme.appBarTheme.backgroundColor.value_or(theme.colorScheme.surface);
}

QColor linkColorOn(const ThemeData &theme, const QColor &background)
{
    // The tab indicator's colour, where set, takes precedence over primary as the accent.
    const QColor accent = theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary);
    return CE::readableOn(accent, background, CE::kTextContrast);
}

QColor applicationBarBackground(const ThemeData &theme)
{
    const auto *scaffold = theme.extension<ZTApplicationScaffoldThemeExtension>();
    return scaffold && scaffold->appBarColor ? *scaffold->appBarColor : theme.colorScheme.secondary;
}

QColor applicationBarForeground(const ThemeData &theme)
{
    const QColor bar = applicationBarBackground(theme);
    const QColor on = theme.colorScheme.onSecondary;
    // The extension may replace the bar's colour with one that onSecondary was not chosen for, so
    // onSecondary stays only while its contrast reaches the text limit.
    return CE::contrastRatio(on, bar) >= CE::kTextContrast ? on : CE::readableBlackOrWhite(bar);
}

} // namespace zt
