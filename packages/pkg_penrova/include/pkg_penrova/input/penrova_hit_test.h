#pragma once

#include "pkg_penrova/input/penrova_resize.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTransform>

#include <optional>

namespace zt::penrova {

class CanvasModel;
class ElementModel;
class PenrovaSceneGeometry;

// One handler a press reaches, with the transform from the canvas view into the frame it
// measures in (its element's own frame), found at the press and kept for all of it.
struct PenrovaHandlerRef
{
    enum class Role { sizeHandle, rotateKnob, move, select, numb, canvasPointer, canvasTap };
    Role role = Role::canvasTap;
    QPointer<ElementModel> element;
    std::optional<PenrovaResize::Handle> handle;
    QTransform toLocal;
};

// The handlers a pointer position reaches, deepest first, and the cursor hovering there shows.
struct PenrovaHit
{
    QList<PenrovaHandlerRef> chain;
    Qt::CursorShape cursor = Qt::ArrowCursor;

    const PenrovaHandlerRef *find(PenrovaHandlerRef::Role role) const;
    // The element whose select handler takes the press's gestures; none: the canvas's.
    ElementModel *gestureTarget() const;
    // "size:bottomRight@r1 > canvasPointer > canvasTap", for tests and traces.
    QString describe() const;
};

// Finds what a press reaches, from the scene geometry: first the size handles and the rotate
// knob of the one selected element, then the move areas of selected elements (they win outside
// their parent's bounds and over content drawn above), then the elements top-down in drawn
// order by their padded box in their own frame. An element that is not selectable, or any of a
// disabled canvas, absorbs and ends the search; groups and containers take their children's
// hits; the canvas's pointer and tap handlers close every chain. A disabled canvas reaches
// nothing, and while a manipulation shows its cursor only the canvas's handlers are reached.
class PenrovaHitTest final
{
public:
    PenrovaHitTest(const CanvasModel &canvas, const PenrovaSceneGeometry &geometry)
        : m_canvas(canvas)
        , m_geometry(geometry)
    {}

    // A position of the canvas view, over the pages in drawing order (the top one last).
    PenrovaHit at(QPointF viewPosition, const QList<ElementModel *> &pagesInDrawingOrder) const;

    // From the canvas view into an element's own frame, as placed now.
    std::optional<QTransform> toLocal(const ElementModel &element) const;

private:
    bool handles(ElementModel &element, QPointF view, PenrovaHit &hit) const;
    ElementModel *moveArea(QPointF view, PenrovaHit &hit) const;
    // The topmost element under a canvas point inside `element` (itself included).
    ElementModel *topmost(ElementModel &element, QPointF view) const;
    void addGesture(ElementModel *hit, PenrovaHit &result) const;

    const CanvasModel &m_canvas;
    const PenrovaSceneGeometry &m_geometry;
};

} // namespace zt::penrova
