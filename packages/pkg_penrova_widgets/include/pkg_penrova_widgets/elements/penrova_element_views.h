#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/vo/element_properties.h"

#include <QRectF>
#include <QSet>
#include <QTransform>

#include <array>
#include <memory>

class QPainter;

namespace zt::penrova {

class CanvasModel;
class ElementModel;
class PenrovaSceneGeometry;
class PenrovaSceneStates;

// What one paint of the scene shares: the document, where everything is, the elements' view
// states, the canvas's own transform (canvas units to pixels) and the exposed area in canvas
// units, outside which nothing is drawn.
struct PenrovaPaintContext
{
    const CanvasModel &canvas;
    const PenrovaSceneGeometry &geometry;
    PenrovaSceneStates *states = nullptr;
    QTransform canvasTransform;
    QRectF exposed;
    // Canvas zoom.
    double scale = 1.0;
};

// The drawing of one element kind, in the element's own box (0, 0)-(size): behind its
// children and, where the kind has them, in front. A painting object over the element's
// model, not a widget; it keeps nothing of its own.
class PenrovaElementView
{
public:
    virtual ~PenrovaElementView() = default;
    virtual void paintBehind(QPainter &painter, const ElementModel &element,
                             const PenrovaPaintContext &context) const = 0;
    virtual void paintFront(QPainter &, const ElementModel &, const PenrovaPaintContext &) const {}
    // How far its drawing reaches beyond the padded box, in screen units (the overflow mark).
    virtual double reach() const { return 0; }
};

// The red crossed box of a view that cannot draw (a picture that failed, a throwing view).
void paintCrossedBox(QPainter &painter, const QRectF &box, const QColor &color, double width = 0.5);
inline const QColor kPlaceholderCross = QColor(0x45, 0x5A, 0x64);
inline const QColor kErrorCross = QColor(0xDC, 0x35, 0x45);

// The views of the element kinds, by kind; a kind without a view (none, the root) draws
// nothing. The scene paints the tree through them: each element in its shown transform, its
// children in paint order, clipped as the kind clips, its selection frame and handles over
// it; what lies outside the exposed area is skipped.
class PenrovaSceneViews
{
public:
    ZT_DECLARE_LOGGER("PenrovaCanvas")
    PenrovaSceneViews();
    ~PenrovaSceneViews();

    const PenrovaElementView *view(ElementType type) const;
    // A kind's view replaced (a host's own, a test's).
    void setView(ElementType type, std::shared_ptr<const PenrovaElementView> view);

    // The pages in the order given, each with its subtree.
    void paintPages(QPainter &painter, const QList<ElementModel *> &pages,
                    const PenrovaPaintContext &context) const;
    void paintElement(QPainter &painter, const ElementModel &element,
                      const PenrovaPaintContext &context) const;

private:
    void paintSelection(QPainter &painter, const ElementModel &element,
                        const PenrovaPaintContext &context) const;
    void paintFailed(QPainter &painter, const ElementModel &element, const char *what,
                     const QString &message) const;

    std::array<std::shared_ptr<const PenrovaElementView>, 14> m_views;
    // Each failing element is logged once.
    mutable QSet<QString> m_logged;
};

} // namespace zt::penrova
