/*
 * A square icon button that tells a tap from a long press. A left press sets m_pressed and starts
 * the one-shot timer if a delay is given; a release inside the button before the timer fires is a
 * tap, and the timer firing makes it a long press. Release, leaving early, hiding and deactivation
 * all end the press through endPress(), which resets the state and reports the end once.
 */
#include "pkg_widgets/input/zt_number_step_button.h"

#include "common/pixels.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

ZTNumberStepButton::ZTNumberStepButton(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *layout = new QVBoxLayout(this);
    const int pad = px(m_options.padding);
    layout->setContentsMargins(pad, pad, pad, pad);
    m_icon = new ZTIcon(m_options.icon, m_options.color, m_options.iconSize);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_icon, 0, Qt::AlignCenter);
    // Padding counts on both sides: 24 for the icon and 8 for the padding make a side of 40.
    const int side = px(m_options.iconSize) + 2 * pad;
    setFixedSize(side, side);
    m_longPress.setSingleShot(true);
    if (m_options.longPressDelay)
        m_longPress.setInterval(*m_options.longPressDelay);
    // The flag is set before the handler runs; from then on a release is no tap, and leaving the
    // button no longer ends the press.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        m_longPressed = true;
        if (m_options.onLongPressStart)
            m_options.onLongPressStart();
    });
    setActive(m_options.active);
}

// The running press is cancelled first, as a button transparent to the mouse may not see its
// release.
void ZTNumberStepButton::setActive(bool active)
{
    if (!active)
        cancelPress();
    m_options.active = active;
    setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ZTNumberStepButton::setColor(std::optional<QColor> color)
{
    m_options.color = color;
    m_icon->setColor(color);
}

// The check keeps onPressEnd from being reported without a press.
void ZTNumberStepButton::cancelPress()
{
    if (m_pressed)
        endPress();
}

// All state is reset before the report, so a cancelPress() from within the handler finds nothing
// left to end.
void ZTNumberStepButton::endPress()
{
    m_longPress.stop();
    m_pressed = false;
    m_longPressed = false;
    update();
    if (m_options.onPressEnd)
        m_options.onPressEnd();
}

void ZTNumberStepButton::paintEvent(QPaintEvent *)
{
    if (!m_pressed || !m_options.splashRadius)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = m_icon->effectiveColor();
    c.setAlphaF(0.12F);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double r = *m_options.splashRadius;
    p.drawEllipse(QRectF(rect()).center(), r, r);
}

void ZTNumberStepButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A second left press during a running one is dropped, so the long-press timer is not started
    // anew.
    if (event->button() != Qt::LeftButton || !m_options.active || m_pressed)
        return;
    m_pressed = true;
    m_longPressed = false;
    if (m_options.longPressDelay)
        m_longPress.start();
    update();
}

void ZTNumberStepButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Leaving the button cancels a press that has not become a long one yet.
    if (m_pressed && !m_longPressed && !rect().contains(event->position().toPoint()))
        endPress();
}

void ZTNumberStepButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Worked out before endPress(), which clears m_longPressed and would make a long press look
    // like a tap.
    const bool tap = !m_longPressed && rect().contains(event->position().toPoint());
    const auto onTap = m_options.onTap;
    endPress();
    // The tap may delete this button: nothing of it is touched after the call.
    if (tap && onTap)
        onTap();
}

void ZTNumberStepButton::hideEvent(QHideEvent *event)
{
    cancelPress();
    QWidget::hideEvent(event);
}

} // namespace zt
