#pragma once

#include "core/theme/zt_theme.h"
#include "pkg_widgets/theme/base_theme.h"

#include <optional>

namespace zt::ZTThemes {

// The theme's light and dark data, each made once on first use and kept for the run; read on
// the UI thread.
const ThemeData &light(ZTTheme theme);
const ThemeData &dark(ZTTheme theme);

// The name of the class that stands for the theme ("ThemeRQ").
QString className(ZTTheme theme);

// The palette a base theme is made of; none for the default theme, which is not one.
std::optional<BaseThemePalette> palette(ZTTheme theme);

// The default theme's fixed colour schemes (the design system's scheme of the seed blue).
ZTColorScheme defaultScheme(ZTBrightness brightness);

} // namespace zt::ZTThemes
