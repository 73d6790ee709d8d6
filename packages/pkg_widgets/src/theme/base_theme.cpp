/*
 * Builds a complete theme from a base theme and a palette. The palette is first reduced to a few
 * colours for the base theme's brightness, as given for light and turned monochrome for dark, and
 * most other colours are derived from those. Text colours are largely chosen by contrast with what
 * lies behind them. The result starts as a copy of the base theme, so what is not assigned carries
 * over. The extensions are gathered last, with defaults added only for kinds the palette does not
 * supply.
 */
#include "pkg_widgets/theme/base_theme.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/extensions/contrast.h"

namespace zt {

namespace CE = ColorExtension;

namespace {

// Black or white by the contrast ratio: a luma threshold puts white on mid tones (a bright blue,
// an amber) where black reads better.
QColor contrast(const QColor &c)
{
    return CE::readableBlackOrWhite(c);
}

using ColorExtension::withAlpha;

// The values one brightness derives everything from.
struct Derived
{
    bool light;
    // P, S, T and A come from the palette's primary, secondary, tertiary and accent; H is the
    // selection colour and B the page background. derive fills them by position, so their order
    // must match its return statement.
    QColor P, S, T, A, H, B;
};

Derived derive(const BaseThemePalette &p, ZTBrightness brightness)
{
    const bool light = brightness == ZTBrightness::light;
    auto pal = [light](const QColor &c) { return light ? c : CE::monochrome(c); };
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    // The page is white in the light theme; in the dark one it is the contrast of white, which is
    // black.
    return {light, pal(p.primary), pal(p.secondary), pal(p.tertiary), pal(p.accent),
            // A dark page's selection is a veil of the highlight, so that light text reads on it.
            light ? BaseTheme::kHighlight : withAlpha(CE::monochrome(BaseTheme::kHighlight), 0x40),
            light ? white : contrast(white)};
}

ZTTextStyle resized(ZTTextStyle s, double size, std::optional<int> weight = std::nullopt)
{
    s.fontSize = size;
    // Without a weight the style keeps the one it came with.
    if (weight)
        s.fontWeight = weight;
    return s;
}

ZTTextThemeData styledTexts(const ZTTextThemeData &bodies, const ZTTextThemeData &titlesFrom)
{
    ZTTextThemeData t = bodies;
    t.bodyLarge = resized(t.bodyLarge, 16);
    t.bodyMedium = resized(t.bodyMedium, 14);
    t.bodySmall = resized(t.bodySmall, 12);
    // All three titles start from the large title of titlesFrom, so they share its other
    // attributes and differ in size alone: 18, 14 and 12.
    t.titleLarge = resized(titlesFrom.titleLarge, 18, 500);
    t.titleMedium = resized(titlesFrom.titleLarge, 14, 500);
    t.titleSmall = resized(titlesFrom.titleLarge, 12, 500);
    return t;
}

ZTButtonStyleData styleButton(const QColor &background, const QColor &overlay, bool defaultShapes)
{
    ZTButtonStyleData b;
    b.backgroundColor = background;
    b.foregroundColor = contrast(background);
    b.iconColor = contrast(background);
    // The pressed overlay is the stronger of the two, with an alpha of 25 against 15.
    b.pressedOverlayColor = withAlpha(overlay, 25);
    b.overlayColor = withAlpha(overlay, 15);
    b.padding = ZTEdgeInsets{};
    b.pointingHandCursor = true;
    if (!defaultShapes) {
        b.cornerRadius = 5;
        // The side is fully transparent but has the width of the outlined button's, so it takes up
        // a border without showing a line.
        b.sideColor = QColor::fromRgba(0x00000000);
        b.sideWidth = 2;
    }
    return b;
}

ZTAppBarThemeData styleAppBar(const ThemeData &base, const BaseThemePalette &p, const Derived &d)
{
    ZTAppBarThemeData a = base.appBarTheme;
    // The palette's own bar colour is used as given in both brightnesses; only the fallback has
    // been through derive.
    const QColor background = p.appBar.value_or(d.P);
    QColor foreground;
    // This first choice is made against the primary colour, which need not be the bar's. A dark
    // primary gives white; on a white bar that has a contrast ratio of 1, so the check below
    // replaces it with black.
    if (!p.onAppBar)
        foreground = contrast(d.P);
    else
        foreground = d.light ? *p.onAppBar : contrast(CE::monochrome(*p.onAppBar));
    // A foreground that does not read on the bar (a white bar whose dark text turns white in the
    // dark theme) takes the bar's own contrast.
    if (CE::contrastRatio(foreground, background) < CE::kTextContrast)
        foreground = contrast(background);
    a.backgroundColor = background;
    a.foregroundColor = foreground;
    a.centerTitle = false;
    a.toolbarHeight = 56;
    ZTIconThemeData icons = base.appBarTheme.iconTheme.value_or(ZTIconThemeData{});
    // A size set by the base theme wins; 24 only fills the gap. The colour is always replaced, so
    // that the icons match the title.
    icons.size = icons.size.value_or(24.0);
    icons.color = foreground;
    a.iconTheme = icons;
    a.actionsIconTheme = icons;
    return a;
}

} // namespace

QList<ZTThemeExtension> BaseTheme::extensionList(const BaseThemePalette &palette,
                                                 ZTBrightness brightness)
{
    const bool light = brightness == ZTBrightness::light;
    QList<ZTThemeExtension> list = palette.extensions;
    // The entries for one brightness follow the shared ones, and the defaults below go in only
    // after both have been searched.
    list += light ? palette.extensionsLight : palette.extensionsDark;
    // The argument serves only to name the type to look for; its value is not read.
    auto holds = [&list](auto tag) {
        using T = decltype(tag);
        for (const auto &e : list) {
            if (e.as<T>())
                return true;
        }
        return false;
    };
    if (!holds(ZTButtonThemeExtension{}))
        list.append(ZTButtonThemeExtension{50.0, 50.0, 10.0, 5.0, {}, {}, {}});
    if (!holds(ZTDialogThemeExtension{})) {
        const Derived d = derive(palette, brightness);
        ZTDialogThemeExtension dialog;
        dialog.headerColor = light ? d.S : CE::monochrome(d.P);
        // The header and footer colours are optionals, so each must be set before its contrast is
        // taken.
        dialog.onHeader = contrast(*dialog.headerColor);
        dialog.bodyColor = d.B;
        dialog.onBody = contrast(d.B);
        dialog.footerColor = light ? kTertiaryContainer : CE::darken(kTertiaryContainer, 200);
        dialog.onFooter = contrast(*dialog.footerColor);
        list.append(dialog);
    }
    return list;
}

ThemeData BaseTheme::from(const ThemeData &base, const BaseThemePalette &palette)
{
    // The brightness comes from the base theme, so the same palette gives a light or a dark result
    // depending on the base passed in.
    const ZTBrightness brightness = base.colorScheme.brightness;
    const Derived d = derive(palette, brightness);
    const ZTColorScheme &baseScheme = base.colorScheme;
    ThemeData t = base;

    t.primaryColor = d.P;
    t.primaryColorDark = CE::darken(d.P, 75);
    t.primaryColorLight = CE::lighten(d.P, 75);
    t.highlightColor = d.H;
    t.disabledColor = kDisabled;
    t.scaffoldBackgroundColor = d.B;
    t.canvasColor = d.B;
    t.cardColor = d.B;

    // A reference into the copy: writes land in the result, while baseScheme still shows the base
    // theme's colours, which the text button needs further down.
    ZTColorScheme &s = t.colorScheme;
    s.primary = d.P;
    s.onPrimary = contrast(d.P);
    s.primaryContainer = d.B;
    s.onPrimaryContainer = contrast(d.B);
    s.inversePrimary = d.S;
    s.secondary = d.S;
    s.onSecondary = contrast(d.S);
    s.secondaryContainer = d.B;
    s.onSecondaryContainer = contrast(d.B);
    s.tertiary = d.T;
    s.onTertiary = contrast(d.T);
    // A fixed colour in both brightnesses, unlike the other containers, which take the page
    // background.
    s.tertiaryContainer = kTertiaryContainer;
    s.onTertiaryContainer = contrast(kTertiaryContainer);
    s.surface = d.B;
    s.surfaceTint = d.B;
    s.surfaceContainer = d.B;

    t.textTheme = styledTexts(base.textTheme, base.textTheme);
    // The primary texts' titles come from the plain text theme's large title.
    t.primaryTextTheme = styledTexts(base.primaryTextTheme, base.textTheme);

    t.appBarTheme = styleAppBar(base, palette, d);
    t.drawerBackgroundColor = d.B;
    t.dividerColor = CE::darken(d.B, 200);
    t.dialogBackgroundColor = d.light ? d.B : d.P;

    t.elevatedButton = styleButton(d.P, d.B, palette.withDefaultButtonShapes);
    t.filledButton = t.elevatedButton;

    ZTButtonStyleData text;
    // Read from the base scheme and not from `s`, whose surface has already been replaced by the
    // page background.
    text.backgroundColor = baseScheme.surface;
    text.foregroundColor = baseScheme.onSurface;
    text.disabledForegroundColor = kDisabled;
    text.iconColor = baseScheme.onSurface;
    text.pressedOverlayColor = withAlpha(d.B, 25);
    text.overlayColor = withAlpha(d.B, 15);
    t.textButton = text;

    // Starts from the base theme's outlined button, so fields not set here survive, such as its
    // corner radius when default shapes are wanted. The text button above starts from an empty
    // style instead.
    ZTButtonStyleData outlined = base.outlinedButton;
    outlined.iconColor = d.P;
    outlined.pressedOverlayColor = withAlpha(d.P, 25);
    outlined.overlayColor = withAlpha(d.P, 15);
    outlined.padding = ZTEdgeInsets{};
    outlined.sideColor = d.P;
    outlined.sideWidth = 2;
    if (!palette.withDefaultButtonShapes)
        outlined.cornerRadius = 5;
    outlined.pointingHandCursor = true;
    t.outlinedButton = outlined;

    t.iconTheme = base.iconTheme;
    // Icons in the primary colour, lighter where a dark page would swallow its grey.
    t.iconTheme.color = CE::readableOn(d.P, d.B, CE::kLargeContrast);

    t.snackBarTheme.backgroundColor = d.P;
    t.snackBarTheme.contentTextStyle = ZTTextStyle{contrast(d.P), 12.0, std::nullopt};

    // A dark date picker stands on the primary colour, like the dark dialog background, which sets
    // it apart from the page.
    t.datePickerTheme.backgroundColor = d.light ? d.B : d.P;
    t.datePickerTheme.todayForegroundColor =
        d.light ? std::nullopt : std::optional<QColor>(contrast(d.B));

    t.floatingActionButtonTheme = {d.A, contrast(d.A), true};
    t.tabBarTheme = {d.A, contrast(d.B)};

    t.tooltipTheme.decoration = ZTBoxDecoration{kTooltipTeal, kHighlight, 1, 0};
    t.tooltipTheme.textStyle = ZTTextStyle{contrast(kTooltipTeal), 12.0, std::nullopt};

    t.popupMenuTheme = {d.B, d.B};
    // Replaces the list copied from the base theme: extensionList draws on the palette and the
    // defaults, so an extension held only by the base theme is not carried over.
    t.extensions = extensionList(palette, brightness);
    return t;
}

} // namespace zt
