#pragma once

#include <QList>
#include <QPointF>
#include <QtGlobal>

#include <optional>

namespace zt::penrova {

// Tells taps, double taps and long presses apart from timestamped presses, moves and releases
// of one button, without a window or a clock of its own. A tap fires at its release without
// waiting for a second click; a double tap is a second press within the double-click time and
// distance of the first; a long press is a press held still for the long-press time (the
// caller's timer reports it through held()), and a click with Shift counts as one, the desktop
// way to add to a selection. A press moved beyond the slop is a drag and no gesture.
class PenrovaGestureArbiter;

// The times and distances the arbiter tells gestures apart by.
struct PenrovaGestureSettings
{
    int doubleClickMs = 400;
    double doubleClickDistance = 5;
    double slop = 10;
    int longPressMs = 500;
    // The desktop's double-click time and distance and its drag distance.
    static PenrovaGestureSettings fromStyleHints();
};

class PenrovaGestureArbiter final
{
public:
    using Settings = PenrovaGestureSettings;

    enum class Gesture { tapDown, tap, doubleTap, longPressStart, longPress };

    explicit PenrovaGestureArbiter(Settings settings = {})
        : m_settings(settings)
    {}

    const Settings &settings() const { return m_settings; }

    // `longPressable`: whether what was pressed takes long presses (an element does, the
    // canvas does not: its press held long still ends as a tap). `doubleClick`: the platform
    // already called this press a double click (it measured with the same settings).
    QList<Gesture> press(QPointF position, qint64 timeMs, bool shift, bool longPressable,
                         bool doubleClick = false);
    QList<Gesture> move(QPointF position);
    QList<Gesture> release();
    // The long-press time has passed since the press (the caller's timer).
    QList<Gesture> held();
    // The press was lost: no gesture, and no double tap with the next press.
    void cancel();

    // When the caller's long-press timer is due, while one is.
    std::optional<qint64> longPressDue() const;
    // How long the press lasted at its release.
    qint64 pressDuration(qint64 releaseMs) const { return releaseMs - m_pressMs; }
    bool pressed() const { return m_pressed; }

private:
    enum class Phase { possible, dragged, consumed };
    Settings m_settings;
    bool m_pressed = false;
    Phase m_phase = Phase::possible;
    bool m_shift = false;
    bool m_longPressable = false;
    QPointF m_pressPosition;
    qint64 m_pressMs = 0;
    // The last press that ended as a tap: a second press near it is a double tap.
    std::optional<QPointF> m_lastTapPosition;
    qint64 m_lastTapPressMs = 0;
};

} // namespace zt::penrova
