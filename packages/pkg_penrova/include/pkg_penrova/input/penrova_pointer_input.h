#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/input/penrova_gestures.h"
#include "pkg_penrova/input/penrova_handlers.h"
#include "pkg_penrova/input/penrova_hit_test.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QTimer>

#include <functional>
#include <optional>

namespace zt::penrova {

class PenrovaCanvasState;
class PenrovaSceneGeometry;

// One pointer event as the canvas widget hands it on: where in the canvas view and in the
// window, when, and with which keys.
struct PenrovaPointerEvent
{
    QPointF position;
    QPointF window;
    qint64 timeMs = 0;
    Qt::KeyboardModifiers modifiers;
    // The platform's double click (the second press of one).
    bool doubleClick = false;
};

// The canvas's pointer input over its state and scene geometry, without a widget: each press
// finds its handler chain once (the hit test) and keeps it, with the frames it found, until its
// release; down, move and up go to the chain deepest first and the canvas pointer handler last;
// the gesture arbiter tells taps, double taps and long presses apart, an element's gesture
// taking the tap before the canvas's. A lost press ends as a canvas pointer-up, so no flag stays
// set; a handler that throws ends its press the same way and is logged. The document changes
// only through the element setters and bus commands; the press's edits are reported once each
// when it ends.
class PenrovaPointerInput final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaPointerInput")

    PenrovaPointerInput(PenrovaCanvasState &state, const PenrovaSceneGeometry &geometry,
                        PenrovaGestureArbiter::Settings settings, QObject *parent = nullptr);
    ~PenrovaPointerInput() override;

    void press(const PenrovaPointerEvent &event);
    // With a press under way a drag step, else a hover.
    void move(const PenrovaPointerEvent &event);
    void release(const PenrovaPointerEvent &event);
    // The press is lost (a grab lost, the window deactivated, a second button).
    void cancel();
    void wheel(QPointF position, QPoint angleDelta, QPoint pixelDelta);

    bool pressed() const { return m_press.has_value(); }
    // What the pointer shows: during a manipulation the canvas's cursor, else the handle's
    // under it, else the canvas's.
    Qt::CursorShape cursor() const;
    // The chain of the press under way, or of the last hover.
    const PenrovaHit &hit() const { return m_press ? m_press->hit : m_hover; }
    const PenrovaGestureArbiter &arbiter() const { return m_arbiter; }
    // Throws from inside the next handler call (tests of the press's ending).
    std::function<void()> beforeHandler;

Q_SIGNALS:
    void cursorChanged(Qt::CursorShape cursor);

private:
    struct Press
    {
        PenrovaHit hit;
        QPointF pressLocal;
        bool sizeAccepted = false;
        bool rotateAccepted = false;
        bool moveAccepted = false;
        // The gesture's element, and whether it was selected when pressed.
        QPointer<ElementModel> target;
        // An element took the gesture (its model may go with a reload during the press).
        bool elementGesture = false;
        bool targetWasSelected = false;
        bool claimedByHandle = false;
    };
    // What a tap was given to, for the double tap of the next press.
    struct LastTap
    {
        std::optional<QString> elementId;
        bool wasSelected = false;
    };
    using Gestures = QList<PenrovaGestureArbiter::Gesture>;

    void guarded(const char *what, const std::function<void()> &work);
    void handle(const std::function<void()> &call);
    void gestures(const Gestures &recognised, QPointF local, qint64 timeMs);
    void endPress();
    void armLongPress(qint64 nowMs);
    void ON_LongPress();
    PenrovaPointer pointerOf(const PenrovaPointerEvent &event, const PenrovaHandlerRef &ref) const;
    void showCursor();

    PenrovaCanvasState &m_state;
    CanvasModel &m_canvas;
    PenrovaHitTest m_hitTest;
    PenrovaGestureArbiter m_arbiter;
    CanvasPointerHandler m_canvasPointer;
    CanvasTapHandler m_canvasTap;
    ElementSelectHandler m_select;
    ElementMoveHandler m_move;
    ElementSizeHandler m_size;
    ElementRotateHandler m_rotate;
    std::optional<Press> m_press;
    std::optional<LastTap> m_lastTap;
    PenrovaHit m_hover;
    QTimer m_longPress;
    Qt::CursorShape m_shown = Qt::ArrowCursor;
};

} // namespace zt::penrova
