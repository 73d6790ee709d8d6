/*
 * Paints a progress ring in two modes, chosen by whether the settings hold a value. With a value
 * it draws a still arc from the top; without one, a repeating ZTShownAnimation supplies the phase
 * from which paintEvent works out a turning arc. setValue moves between the modes and keeps the
 * animation in step.
 */
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"

#include "pkg_widgets/animations/zt_shown_animation.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zt {

ZTCircularProgressIndicator::ZTCircularProgressIndicator(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    m_spin = new ZTShownAnimation(this, {.durationMs = m_settings.turnMs,
                                         .repeat = true,
                                         .screenshotValue = 0.25,
                                         .startWhenShown = !m_settings.value});
}

void ZTCircularProgressIndicator::setValue(std::optional<double> value)
{
    if (value == m_settings.value)
        return;
    const bool wasDeterminate = m_settings.value.has_value();
    m_settings.value = value;
    // Going from one value to another needs no restart, only a hold; holdAt also stops a spin left
    // from the time without a value.
    if (wasDeterminate && !value)
        m_spin->play();
    else if (value)
        m_spin->holdAt(0);
    update();
}

bool ZTCircularProgressIndicator::isRunning() const
{
    return m_spin->isRunning();
}

QSize ZTCircularProgressIndicator::sizeHint() const
{
    const int s = static_cast<int>(std::ceil(m_settings.size));
    return {s, s};
}

void ZTCircularProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = m_settings.strokeWidth;
    // A pen paints half its width on either side of the line, so the ring moves in by w / 2 to
    // keep the stroke inside the widget.
    const QRectF ring = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    QPen pen(m_settings.color, w, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    // Qt counts angles in 1/16 degree, anticlockwise from three o'clock.
    constexpr int kTop = 90 * 16;
    if (m_settings.value) {
        const double v = std::clamp(*m_settings.value, 0.0, 1.0);
        // A negative span runs clockwise: 0.25 gives -1440, a quarter turn from the top.
        if (v > 0)
            p.drawArc(ring, kTop, -static_cast<int>(std::lround(v * 360 * 16)));
        return;
    }
    // Without a value: an arc of a quarter to three quarters of the ring, growing and
    // shrinking as it turns.
    const double phase = m_spin->value();
    // At phase 0 and 1 the sweep is 90 and the start has gone two whole turns, so the loop joins
    // without a jump. At 0.25 the sweep is 180 and the start is -90.
    const double sweep = 90 + 180 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI));
    const double start = 90 - phase * 360 * 2;
    p.drawArc(ring, static_cast<int>(std::lround(start * 16)),
              -static_cast<int>(std::lround(sweep * 16)));
}

} // namespace zt
