/*
 * Runs one value animation tied to the visibility of a host widget. An event filter on the host
 * starts it on show and stops it on hide, so a hidden widget costs no frames. Each new value is
 * stored and then passes through frame(), which calls the given callback or repaints the host. In
 * screenshot mode play() holds a fixed value instead, so pictures come out the same each time.
 */
#include "pkg_widgets/animations/zt_shown_animation.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace zt {

namespace {
// Shared by the whole program and read when play() runs, so switching it doesn't touch an
// animation already under way.
bool g_screenshotMode = false;
}

void ZTAnimations::setScreenshotMode(bool on)
{
    g_screenshotMode = on;
}

bool ZTAnimations::screenshotMode()
{
    return g_screenshotMode;
}

void ZTAnimations::turnAboutCentre(QPainter &painter, const QRectF &box, double turns)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = box.center();
    // The painter isn't saved or restored here, so what the caller draws next is turned too.
    painter.translate(centre);
    painter.rotate(360.0 * turns);
    painter.translate(-centre);
}

ZTShownAnimation::ZTShownAnimation(QWidget *host, Options options, std::function<void()> onFrame)
    : QObject(host)
    , m_host(host)
    , m_options(std::move(options))
    , m_onFrame(std::move(onFrame))
    , m_value(m_options.from)
{
    m_animation.setStartValue(m_options.from);
    m_animation.setEndValue(m_options.to);
    m_animation.setDuration(m_options.durationMs);
    m_animation.setEasingCurve(m_options.easing);
    m_animation.setLoopCount(m_options.repeat ? -1 : 1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        frame();
    });
    if (host) {
        host->installEventFilter(this);
        // A host that is already visible sends no show event, so the start has to happen here.
        if (m_options.startWhenShown && host->isVisible())
            play();
    }
}

bool ZTShownAnimation::isRunning() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

void ZTShownAnimation::play()
{
    m_animation.stop();
    m_played = true;
    if (ZTAnimations::screenshotMode()) {
        holdAt(m_options.repeat ? m_options.screenshotValue : m_options.to);
        return;
    }
    m_value = m_options.from;
    // For a hidden host only the start value is set.
    if (m_host && m_host->isVisible())
        m_animation.start();
    frame();
}

void ZTShownAnimation::holdAt(double value)
{
    m_animation.stop();
    m_value = value;
    frame();
}

void ZTShownAnimation::setDurationMs(int ms)
{
    m_options.durationMs = ms;
    m_animation.setDuration(ms);
}

bool ZTShownAnimation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        if (event->type() == QEvent::Show && m_options.startWhenShown &&
            (m_options.everyAppearance || !m_played))
            play();
        else if (event->type() == QEvent::Hide && isRunning()) {
            m_animation.stop();
            // A one-shot animation cut short rests at its end, as if it had run.
            if (!m_options.repeat)
                holdAt(m_options.to);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ZTShownAnimation::frame()
{
    // A callback replaces the host's repaint, so it must ask for one itself if it needs it.
    if (m_onFrame)
        m_onFrame();
    else if (m_host)
        m_host->update();
}

} // namespace zt
