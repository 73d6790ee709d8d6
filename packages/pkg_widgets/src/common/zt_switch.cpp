/*
 * Paints an on/off switch and turns clicks and keys into requests to its owner. Both go to toggle,
 * which passes the opposite value to onChanged but leaves the switch as it is; the new state shows
 * only when the owner calls setValue or builds another switch. setValue does not call back, so the
 * owner can write a value without starting a loop.
 */
#include "pkg_widgets/common/zt_switch.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zt {

ZTSwitch::ZTSwitch(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(m_options.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("switch"));
}

void ZTSwitch::setDisabledSwitch(bool disabled)
{
    if (disabled == m_options.disabled)
        return;
    m_options.disabled = disabled;
    update();
}

void ZTSwitch::setValue(bool value)
{
    if (m_options.value == value)
        return;
    m_options.value = value;
    update();
}

void ZTSwitch::toggle()
{
    if (m_options.disabled || !m_options.onChanged)
        return;
    auto changed = m_options.onChanged; // the owner may rebuild and delete this switch
    // This call may delete the switch, so neither this method nor the event handlers touch a
    // member afterwards.
    changed(!m_options.value);
}

QColor ZTSwitch::thumbColor() const
{
    if (m_options.value)
        return m_options.activeThumb.value_or(QColor(ThemeQt::current().colorScheme.primary));
    return m_options.inactiveThumb.value_or(QColor(0xFF757575u));
}

QColor ZTSwitch::trackColor() const
{
    if (m_options.value) {
        QColor primary(ThemeQt::current().colorScheme.primary);
        // Only the default gets the 0.4 alpha; a given track colour is used as it is.
        primary.setAlphaF(0.4);
        return m_options.activeTrack.value_or(primary);
    }
    return m_options.inactiveTrack.value_or(QColor(0xFFE0E0E0u));
}

QSize ZTSwitch::sizeHint() const
{
    // Rounded up so that a fractional scale does not cut the edge: 40.5 becomes 41.
    return QSize(int(std::ceil(kWidth * m_options.scale)),
                 int(std::ceil(kHeight * m_options.scale)));
}

void ZTSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = m_options.scale;
    const QRectF track(QPointF((width() - kWidth * s) / 2, (height() - kHeight * s) / 2),
                       QSizeF(kWidth * s, kHeight * s));
    // Set before the first shape, so it dims all that follows, the focus ring included.
    if (m_options.disabled)
        painter.setOpacity(0.38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor());
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // When on, or with marks, the thumb is 24 units wide, else 16. In a track 32 high that leaves
    // an inset of 4 or 8, the same at the track's end as above and below.
    const double knob = (m_options.value || m_options.thumbIcons ? 24 : 16) * s;
    const double inset = (track.height() - knob) / 2;
    const double x =
        m_options.value ? track.right() - inset - knob : track.left() + (track.height() - knob) / 2;
    painter.setBrush(thumbColor());
    const QRectF thumb(x, track.top() + inset, knob, knob);
    painter.drawEllipse(thumb);
    // With 0.3 of the thumb taken off on each side, the mark spans 0.4 of it: 9.6 of 24 at scale
    // 1.
    if (m_options.thumbIcons) {
        // The mark in the track's colour, within the middle half of the thumb.
        const QRectF mark = thumb.adjusted(knob * 0.3, knob * 0.3, -knob * 0.3, -knob * 0.3);
        painter.setPen(QPen(trackColor(), 2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        if (m_options.value) {
            painter.drawPolyline(QList<QPointF>{{mark.left(), mark.center().y()},
                                                {mark.left() + mark.width() * 0.4, mark.bottom()},
                                                {mark.right(), mark.top()}});
        } else {
            painter.drawLine(mark.topLeft(), mark.bottomRight());
            painter.drawLine(mark.topRight(), mark.bottomLeft());
        }
        painter.setPen(Qt::NoPen);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(thumbColor(), 1.5));
        // The radius grows by the same 2 as the box, which keeps the ring parallel to the track.
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), track.height() / 2 + 2,
                                track.height() / 2 + 2);
    }
}

void ZTSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is let go outside the switch changes nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void ZTSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zt
