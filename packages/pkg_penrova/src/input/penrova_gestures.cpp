/*
 * Turns one pointer's press, move and release into tap, double-tap and long-press gestures. A
 * press opens a phase in which gestures are still possible; moving past the slop, a release, a
 * long press or a cancel closes it until the next press. No timer runs here: the caller reads
 * longPressDue() and calls held() when that time comes. A finished tap leaves its position and
 * press time behind, against which the next press is judged.
 */
#include "pkg_penrova/input/penrova_gestures.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <cmath>

namespace zt::penrova {

namespace {

double distanceBetween(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

PenrovaGestureSettings PenrovaGestureSettings::fromStyleHints()
{
    PenrovaGestureSettings s;
    if (const QStyleHints *hints = QGuiApplication::styleHints()) {
        s.doubleClickMs = hints->mouseDoubleClickInterval();
        s.doubleClickDistance = hints->mouseDoubleClickDistance();
        s.slop = hints->startDragDistance();
    }
    return s;
}

QList<PenrovaGestureArbiter::Gesture> PenrovaGestureArbiter::press(QPointF position, qint64 timeMs,
                                                                   bool shift, bool longPressable,
                                                                   bool doubleClick)
{
    // The platform's double-click flag replaces the time and distance checks but still needs a
    // recorded tap. Time runs from press to press: with a limit of 400 ms, presses at 1000 and
    // 1400 still pair.
    const bool second = m_lastTapPosition &&
                        (doubleClick || (timeMs - m_lastTapPressMs <= m_settings.doubleClickMs &&
                                         distanceBetween(*m_lastTapPosition, position) <=
                                             m_settings.doubleClickDistance));
    m_pressed = true;
    m_pressPosition = position;
    m_pressMs = timeMs;
    m_shift = shift;
    m_longPressable = longPressable;
    // The record is spent on either path, so a third quick press begins a new tap instead of a
    // second double tap.
    m_lastTapPosition.reset();
    if (second) {
        m_phase = Phase::consumed;
        return {Gesture::doubleTap};
    }
    m_phase = Phase::possible;
    return {Gesture::tapDown};
}

QList<PenrovaGestureArbiter::Gesture> PenrovaGestureArbiter::move(QPointF position)
{
    // Moving back inside the slop does not restore the tap.
    if (m_pressed && m_phase == Phase::possible &&
        distanceBetween(position, m_pressPosition) > m_settings.slop)
        m_phase = Phase::dragged;
    return {};
}

QList<PenrovaGestureArbiter::Gesture> PenrovaGestureArbiter::release()
{
    if (!m_pressed)
        return {};
    m_pressed = false;
    if (m_phase != Phase::possible)
        return {};
    m_phase = Phase::consumed;
    // Shift replaces the hold: the long press comes at release, and no tap is recorded for a later
    // double tap.
    if (m_shift && m_longPressable)
        return {Gesture::longPressStart, Gesture::longPress};
    m_lastTapPosition = m_pressPosition;
    m_lastTapPressMs = m_pressMs;
    return {Gesture::tap};
}

QList<PenrovaGestureArbiter::Gesture> PenrovaGestureArbiter::held()
{
    if (!m_pressed || m_phase != Phase::possible || !m_longPressable || m_shift)
        return {};
    m_phase = Phase::consumed;
    return {Gesture::longPressStart, Gesture::longPress};
}

void PenrovaGestureArbiter::cancel()
{
    m_pressed = false;
    m_phase = Phase::consumed;
    m_lastTapPosition.reset();
}

std::optional<qint64> PenrovaGestureArbiter::longPressDue() const
{
    if (!m_pressed || m_phase != Phase::possible || !m_longPressable || m_shift)
        return std::nullopt;
    return m_pressMs + m_settings.longPressMs;
}

} // namespace zt::penrova
