#pragma once

#include "pkg_penrova/input/penrova_resize.h"

#include <QPointF>
#include <QtGlobal>

#include <optional>

namespace zt::penrova {

class CanvasModel;
class ElementModel;
class PenrovaEventBus;

// One pointer position of a press: in the canvas view, in the window (a drag's distances) and
// in the frame the press's hit test found (its element's own frame, frozen for the press).
struct PenrovaPointer
{
    QPointF position;
    QPointF window;
    QPointF local;
};

// The canvas-wide pointer handler: zooms with the wheel about the pointer, pans while nothing
// is selected, and ends every manipulation at pointer up. It hears every press, after the
// handlers deeper in the view.
class CanvasPointerHandler final
{
public:
    explicit CanvasPointerHandler(CanvasModel &canvas)
        : m_canvas(canvas)
    {}
    static QPointF realPointerPosition(QPointF position, const CanvasModel &canvas);
    // Panning runs only with nothing selected and no manipulation under way.
    bool pans() const;
    void ON_PointerDown(const PenrovaPointer &pointer);
    void ON_PointerMove(const PenrovaPointer &pointer);
    // Cursor basic, the three flags cleared, CanvasPointerUpEvent, CloseFabAction.
    void ON_PointerUp();
    void ON_PointerSignal(double scrollDelta, QPointF position);

private:
    CanvasModel &m_canvas;
};

// The canvas's taps: a click on empty canvas released before the long-press time clears the
// selection, and every tap reports itself; a double tap toggles the zoom, not while an element
// is edited. A disabled canvas absorbs all input.
class CanvasTapHandler final
{
public:
    CanvasTapHandler(CanvasModel &canvas, int quickTapMs)
        : m_canvas(canvas)
        , m_quickTapMs(quickTapMs)
    {}
    bool absorbs() const;
    bool offersDoubleTap() const;
    void ON_TapDown(qint64 timeMs) { tapDownTime = timeMs; }
    void ON_Tap(qint64 timeMs);
    void ON_DoubleTap();

    qint64 tapDownTime = 0;

private:
    CanvasModel &m_canvas;
    int m_quickTapMs;
};

// Absorbs all input of an element unless the canvas is enabled and the element selectable.
struct ElementNumbHandler
{
    static bool absorbs(const ElementModel &element);
};

// Taps, long presses and double taps on an element.
class ElementSelectHandler final
{
public:
    explicit ElementSelectHandler(CanvasModel &canvas)
        : m_canvas(canvas)
    {}
    // The canvas is enabled, the element selectable and not edited.
    static bool shouldRenderSelect(const ElementModel &element);
    // A tap at a point of the element's own frame: on a page, a selected page is unselected
    // and another selected in a microtask; on another element the selection becomes that
    // element alone, or nothing when it was selected. Only inside its page's tap area.
    void ON_TapUp(ElementModel &element, QPointF local, bool wasSelected);
    void ON_LongPressStart(QPointF local) { longPressStart = local; }
    // Adds the element to a selection; with nothing selected, a tap at the long press's start.
    void ON_LongPress(ElementModel &element);
    // On a page the zoom toggles; on an element selected before the first click (and not
    // edited), editing starts.
    void ON_DoubleTap(ElementModel &element, bool wasSelected);

    std::optional<QPointF> longPressStart;

private:
    CanvasModel &m_canvas;
};

// Drags the selected element it wraps; a page's drag re-flows the pages past 50 from its
// start.
class ElementMoveHandler final
{
public:
    explicit ElementMoveHandler(CanvasModel &canvas)
        : m_canvas(canvas)
    {}
    // Whether the element's view is wrapped in it: selectable, moving allowed and selected,
    // not locked, and not both axes locked.
    static bool wraps(const ElementModel &element);
    // Enabled canvas, the element selected, moving allowed, not edited.
    static bool shouldRenderMove(const ElementModel &element);
    // False when it records nothing (empty selection or a manipulation under way).
    bool ON_PointerDown(ElementModel &element, const PenrovaPointer &pointer);
    void ON_PointerMove(ElementModel &element, const PenrovaPointer &pointer);
    // The snap taken into the offset, then kept on its page or moved to the page under it.
    void ON_PointerUp(ElementModel &element);

private:
    CanvasModel &m_canvas;
};

// Resizes the one selected element by its handles, keeping the opposite point in place.
class ElementSizeHandler final
{
public:
    using Handle = PenrovaResize::Handle;
    explicit ElementSizeHandler(CanvasModel &canvas)
        : m_canvas(canvas)
    {}
    static bool wraps(const ElementModel &element);
    // Enabled canvas, the element the only one selected and sizing allowed.
    static bool shouldRenderSize(const ElementModel &element);
    // Not for containers, groups and circles.
    static bool sideHandles(const ElementModel &element);
    bool ON_PointerDown(ElementModel &element, const PenrovaPointer &pointer);
    void ON_PointerMove(ElementModel &element, Handle handle, const PenrovaPointer &pointer);
    void ON_PointerUp(ElementModel &element);

    void _updateForTopLeftAnchor(ElementModel &element, QSizeF size);
    void _updateForTopRightAnchor(ElementModel &element, QSizeF size);
    void _updateForBottomLeftAnchor(ElementModel &element, QSizeF size);
    void _updateForBottomRightAnchor(ElementModel &element, QSizeF size);
    void _updateForCentreLeftAnchor(ElementModel &element, QSizeF size);
    void _updateForCentreRightAnchor(ElementModel &element, QSizeF size);

private:
    void anchored(ElementModel &element, PenrovaResize::Anchor anchor, QSizeF size);
    CanvasModel &m_canvas;
};

// Turns the one selected element by its knob.
class ElementRotateHandler final
{
public:
    explicit ElementRotateHandler(CanvasModel &canvas)
        : m_canvas(canvas)
    {}
    static bool wraps(const ElementModel &element);
    // Enabled canvas, the element the only one selected, turning allowed, wider than 70 / s.
    static bool shouldRenderRotate(const ElementModel &element);
    bool ON_PointerDown(ElementModel &element, const PenrovaPointer &pointer);
    void ON_PointerMove(ElementModel &element, const PenrovaPointer &pointer);

private:
    CanvasModel &m_canvas;
};

} // namespace zt::penrova
