/*
 * Turns an icon by drawing it once into a pixmap and rotating that pixmap at each paint, which
 * spares drawing the icon anew per frame. The angle comes from a repeating ZTShownAnimation. The
 * colour is fixed in the pixmap, so a palette change has to rebuild it.
 */
#include "pkg_widgets/animations/zt_spinner.h"

#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace zt {

ZTSpinner::ZTSpinner(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    makeIcon();
    m_controller = new ZTShownAnimation(
        this, {.durationMs = m_settings.durationMs, .repeat = true, .screenshotValue = 0.0});
}

bool ZTSpinner::isRunning() const
{
    return m_controller->isRunning();
}

double ZTSpinner::phase() const
{
    return m_controller->value();
}

QColor ZTSpinner::effectiveColor() const
{
    return m_settings.color.value_or(ThemeQt::current().colorScheme.primary);
}

QSize ZTSpinner::sizeHint() const
{
    const int s = static_cast<int>(std::ceil(m_settings.size));
    return {s, s};
}

void ZTSpinner::makeIcon()
{
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels to stay sharp: a size of 70.5 gives a hint of 71, and at a ratio of 2
    // a pixmap of 142 with the icon drawn at 141.
    const QSize px = sizeHint() * dpr;
    QPixmap pixmap(px);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is changed and copied below.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        ZTIconPainter::paint(p, QRectF(QPointF(0, 0), QSizeF(px)), m_settings.icon,
                             effectiveColor(), m_settings.size * dpr);
    }
    // Set after painting, so the drawing above works in plain device pixels and drawPixmap later
    // shows it at logical size.
    pixmap.setDevicePixelRatio(dpr);
    m_child = pixmap;
}

void ZTSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ZTAnimations::turnAboutCentre(p, rect(), phase());
    p.drawPixmap(0, 0, m_child);
}

void ZTSpinner::changeEvent(QEvent *event)
{
    // Without a colour in the settings the icon takes the theme's primary, which may have changed
    // with the palette.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        makeIcon();
    QWidget::changeEvent(event);
}

ZTProcessingAnimation::ZTProcessingAnimation(QWidget *parent, int turnMs)
    : ZTSpinner({.icon = ZTAppIcons::gear, .durationMs = turnMs, .size = 70.5}, parent)
{}

} // namespace zt
