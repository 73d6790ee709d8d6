/*
 * Paints a strip across the widget's width in an idle or a focused colour. A press only runs the
 * callback; the colour changes when setFocused is called.
 */
#include "widgets/folders/zt_file_system_focus_bar.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zt {

ZTFileSystemFocusBar::ZTFileSystemFocusBar(std::function<void()> onPress, QWidget *parent)
    : QWidget(parent)
    , m_onPress(std::move(onPress))
{
    // Rounded up, because kHeight may be fractional and a widget's height is whole: 2.5 would give
    // 3.
    setFixedHeight(int(std::ceil(kHeight)));
}

void ZTFileSystemFocusBar::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    update();
}

QColor ZTFileSystemFocusBar::color() const
{
    if (!m_focused)
        return QColor::fromRgba(kIdleColor);
    const ThemeData &theme = ThemeQt::current();
    // The theme's tab indicator colour wins; without one the primary colour stands in.
    return theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary);
}

void ZTFileSystemFocusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), kHeight), color());
}

void ZTFileSystemFocusBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_onPress)
        m_onPress();
}

} // namespace zt
