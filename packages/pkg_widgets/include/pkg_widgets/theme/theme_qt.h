#pragma once

#include "pkg_widgets/theme/theme_data.h"

#include <QPalette>
#include <QString>

// The one mapping of theme data onto Qt: a palette for what the style draws, a style sheet for
// what a palette cannot say (the tooltip box, menus), and the current data that the program's
// own controls read when they paint.
namespace zt::ThemeQt {

QPalette palette(const ThemeData &data);
QString styleSheet(const ThemeData &data);
// A colour as a style-sheet value, "rgba(r, g, b, a)" with a from 0 to 255.
QString css(const QColor &color);

// Makes data current and gives it to the application (palette and style sheet). Widgets get
// their palette-change event and repaint.
void apply(const ThemeData &data);
// Until the release, apply() gives the application the palette only and keeps the style sheet,
// which is then set. Setting it polishes every widget made afterwards, and every one alive,
// through the style-sheet style; a window whose first picture the sheet does not change (it
// says nothing about the sign-in page) is shown sooner when that waits until it is painted.
void holdStyleSheet();
void releaseStyleSheet();
// The data last applied; the standard light theme before the first apply.
const ThemeData &current();

QColor iconColor(const ThemeData &data);

} // namespace zt::ThemeQt
