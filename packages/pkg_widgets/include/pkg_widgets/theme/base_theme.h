#pragma once

#include "pkg_widgets/theme/theme_data.h"

namespace zt {

// A theme made of a palette of four colours, optional application-bar colours and lists of
// extensions.
struct BaseThemePalette
{
    QColor accent;
    QColor primary;
    QColor secondary;
    QColor tertiary;
    std::optional<QColor> appBar;
    std::optional<QColor> onAppBar;
    // Keep the toolkit's button shapes instead of the rounded ones.
    bool withDefaultButtonShapes = false;
    QList<ZTThemeExtension> extensions;
    QList<ZTThemeExtension> extensionsLight;
    QList<ZTThemeExtension> extensionsDark;
};

namespace BaseTheme {

inline const QColor kHighlight = QColor::fromRgba(0xFFCFD8DC);
inline const QColor kDisabled = QColor::fromRgba(0xFFDCDCDC);
inline const QColor kTertiaryContainer = QColor::fromRgba(0xFFCFCFCF);
inline const QColor kTooltipTeal = QColor::fromRgba(0xFF009688); // the design system's teal 500

// Full theme data from a standard light or dark theme and a palette; pure.
ThemeData from(const ThemeData &base, const BaseThemePalette &palette);

// The extension list of a derived theme: extensions, the brightness's own list, then a default
// button and a dialog extension where the list holds none.
QList<ZTThemeExtension> extensionList(const BaseThemePalette &palette, ZTBrightness brightness);

} // namespace BaseTheme

} // namespace zt
