#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>

#include <optional>

namespace zt::ThemeQt {

namespace {
ThemeData &currentData()
{
    static ThemeData data = ThemeData::standardLight();
    return data;
}

// While held, the sheet last applied waits here for the release.
struct SheetHold
{
    bool held = false;
    std::optional<QString> pending;
};

SheetHold &sheetHold()
{
    static SheetHold hold;
    return hold;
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

QString styleSheet(const ThemeData &d)
{
    const ZTTooltipThemeData &tip = d.tooltipTheme;
    QString out;
    out += QStringLiteral("QToolTip { background-color: %1; color: %2; border: %3px solid %4; "
                          "border-radius: %5px; font-size: %6px; }\n")
               .arg(css(tip.decoration.color.value_or(QColor(Qt::black))),
                    css(tip.textStyle.color.value_or(QColor(Qt::white))))
               .arg(tip.decoration.borderWidth)
               .arg(css(tip.decoration.borderColor.value_or(QColor(Qt::transparent))))
               .arg(tip.decoration.borderRadius)
               .arg(tip.textStyle.fontSize.value_or(12));
    const QColor menu = d.popupMenuTheme.color.value_or(d.canvasColor);
    out += QStringLiteral("QMenu { background-color: %1; color: %2; }\n"
                          "QMenu::item:selected { background-color: %3; }\n")
               .arg(css(menu), css(d.colorScheme.onSurface), css(d.highlightColor));
    return out;
}

void apply(const ThemeData &data)
{
    currentData() = data;
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        app->setPalette(palette(data));
        if (sheetHold().held)
            sheetHold().pending = styleSheet(data);
        else
            app->setStyleSheet(styleSheet(data));
    }
}

void holdStyleSheet()
{
    sheetHold().held = true;
}

void releaseStyleSheet()
{
    SheetHold &hold = sheetHold();
    hold.held = false;
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()); app && hold.pending)
        app->setStyleSheet(*hold.pending);
    hold.pending.reset();
}

const ThemeData &current()
{
    return currentData();
}

} // namespace zt::ThemeQt
