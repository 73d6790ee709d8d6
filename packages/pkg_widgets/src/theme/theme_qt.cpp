/*
 * Holds the program's current theme and translates it into Qt palettes, fonts and style sheet
 * colours. apply stores a theme and, when a QApplication exists, hands the palettes for widgets,
 * menus and tooltips to Qt; current gives the stored theme to code that draws by itself. The other
 * functions only compute from the theme they are given.
 */
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QToolTip>

#include <optional>

namespace zt::ThemeQt {

namespace {
// The one shared theme, created as standard light on first use, so current works before any apply.
ThemeData &currentData()
{
    static ThemeData data = ThemeData::standardLight();
    return data;
}

} // namespace

QColor iconColor(const ThemeData &data)
{
    return data.iconTheme.color.value_or(data.colorScheme.onSurface);
}

QPalette palette(const ThemeData &d)
{
    const ZTColorScheme &s = d.colorScheme;
    // Every role from the theme, none from the platform: an X11 desktop's palette (its shades,
    // its inactive-window colours) would otherwise show through where the theme says nothing.
    QPalette p(d.cardColor, d.scaffoldBackgroundColor);
    p.setColor(QPalette::Window, d.scaffoldBackgroundColor);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, d.canvasColor);
    p.setColor(QPalette::AlternateBase, s.surfaceContainer);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, d.disabledColor);
    p.setColor(QPalette::Button, d.cardColor);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::BrightText, s.onPrimary);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::ToolTipBase,
               d.tooltipTheme.decoration.color.value_or(d.scaffoldBackgroundColor));
    p.setColor(QPalette::ToolTipText, d.tooltipTheme.textStyle.color.value_or(s.onSurface));
    if (d.dividerColor)
        p.setColor(QPalette::Mid, *d.dividerColor);
    // Must follow the calls above: setColor without a group writes all groups and would overwrite
    // these disabled colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, d.disabledColor);
    return p;
}

QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QPalette menuPalette(const ThemeData &d)
{
    QPalette p = palette(d);
    const QColor menu = d.popupMenuTheme.color.value_or(d.canvasColor);
    // Fusion fills a menu with its base colour lightened by 8 % and its hovered item with the
    // highlight.
    p.setColor(QPalette::Window, menu);
    // Darkened first so that Fusion's lightening brings the wanted colour back: a brightness of
    // 247 becomes about 229, and 229 times 1.08 is about 247 again.
    p.setColor(QPalette::Base, menu.darker(108));
    p.setColor(QPalette::Text, d.colorScheme.onSurface);
    p.setColor(QPalette::WindowText, d.colorScheme.onSurface);
    p.setColor(QPalette::ButtonText, d.colorScheme.onSurface);
    p.setColor(QPalette::Highlight, d.highlightColor);
    p.setColor(QPalette::HighlightedText, d.colorScheme.onSurface);
    return p;
}

// Falls back to white on black, unlike palette, which falls back to the page's colours.
QPalette tooltipPalette(const ThemeData &d)
{
    QPalette p = palette(d);
    p.setColor(QPalette::ToolTipBase, d.tooltipTheme.decoration.color.value_or(Qt::black));
    p.setColor(QPalette::ToolTipText, d.tooltipTheme.textStyle.color.value_or(Qt::white));
    return p;
}

QFont tooltipFont(const ThemeData &d)
{
    QFont font = QApplication::font();
    // The cast cuts fractions, so 12.8 gives 12 pixels.
    font.setPixelSize(int(d.tooltipTheme.textStyle.fontSize.value_or(12)));
    return font;
}

void apply(const ThemeData &data)
{
    // Stored before the check below, so current is right even without a QApplication.
    currentData() = data;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setPalette(palette(data));
    // Comes after the general palette, because setting that one overrides palettes set for a
    // class.
    QApplication::setPalette(menuPalette(data), "QMenu");
    QToolTip::setPalette(tooltipPalette(data));
    QToolTip::setFont(tooltipFont(data));
}

// The reference stays valid and shows the new theme after the next apply, which assigns in place.
const ThemeData &current()
{
    return currentData();
}

} // namespace zt::ThemeQt
