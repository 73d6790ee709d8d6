#pragma once

#include "pkg_widgets/theme/theme_data.h"

#include <QFont>
#include <QPalette>
#include <QString>

// The one mapping of theme data onto Qt: palettes and the tooltip font for what the style draws
// (the program's style draws the tooltip box from the current data), and the current data that
// the program's own controls read when they paint. There is no application style sheet: with one,
// every widget is polished through the style-sheet style, which doubles the cost of making and
// showing widgets.
namespace zt::ThemeQt {

QPalette palette(const ThemeData &data);
// Menus: the popup menu colour, the highlight for the hovered item.
QPalette menuPalette(const ThemeData &data);
// Tooltips: the theme's box and text colours (black and white where it gives none), its size.
QPalette tooltipPalette(const ThemeData &data);
QFont tooltipFont(const ThemeData &data);
// A colour as a style-sheet value, "rgba(r, g, b, a)" with a from 0 to 255.
QString css(const QColor &color);

// Makes data current and gives it to the application (palettes, tooltip font). Widgets get
// their palette-change event and repaint.
void apply(const ThemeData &data);
// The data last applied; the standard light theme before the first apply.
const ThemeData &current();

QColor iconColor(const ThemeData &data);

} // namespace zt::ThemeQt
