#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/vo/element_properties.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QTransform>

#include <optional>

namespace zt::penrova {

class CanvasModel;
class ElementModel;

// Where an element is shown: its offset (with the snap correction of a drag), its turn in
// degrees about its box centre and its scale about that centre.
struct PenrovaShownPlace
{
    QPointF offset;
    double angle = 0.0;
    double scale = 1.0;
    bool operator==(const PenrovaShownPlace &) const = default;
};

// The one source of where every element of the shown document is drawn, in canvas units (the
// document's millimetres, before the canvas's own scale and offset): per element its shown
// transform, its world bounds and its box padded for the handles. Painting, culling, guides
// and hit testing read it, so what is drawn and what is hit agree. It follows the canvas
// model (a new document, a new zoom) and each element's notifications, and moves an element
// whose record has durations over them, from one driver that ticks only while something moves.
class PenrovaSceneGeometry final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaSceneGeometry")
    // The room of the handles around an element, on screen.
    static constexpr double kHandleRoom = 6.0;
    static constexpr double kMinimumScale = 0.001;
    static constexpr int kTickMs = 16;

    struct Entry
    {
        PenrovaShownPlace shown;
        // From the element's box to its parent's box, and to the canvas.
        QTransform local;
        QTransform world;
        // The element's box (a page's with its margin band) in canvas units.
        QRectF worldBounds;
        // The box padded by 6 / k on every side, in the element's own units.
        QRectF paddedBox;
        // The padded box in canvas units: what a change of the element repaints.
        QRectF worldPadded;
    };

    explicit PenrovaSceneGeometry(CanvasModel &canvas, QObject *parent = nullptr);
    ~PenrovaSceneGeometry() override;

    // k = max(canvas scale x element scale, 0.001).
    static double handleScale(double canvasScale, double elementScale);
    // The box padded by 6 / k on every side.
    static QRectF paddedBox(const QSizeF &size, double k);
    // The shown transform of a record at a place: the turn and scale about its box centre, then
    // its offset; a page's box starts inside its margin band, a placeholder's children inside
    // its inset.
    static QTransform localTransform(const ElementProperties &properties,
                                     const PenrovaShownPlace &place);
    // Where the children of a kind start in its box.
    static QPointF childOrigin(ElementType type);
    // The element's own drawn area: its box, a page's with the margin band.
    static QRectF ownArea(const ElementProperties &properties);

    const Entry *entry(const ElementModel *element) const;
    // Every element's geometry again (a new document or zoom).
    void rebuild();
    // One element and its subtree again, after it notified.
    void update(ElementModel *element);
    // Whether an element is still on its way to its place.
    bool isMoving() const { return !m_moves.isEmpty(); }
    bool isDriverRunning() const { return m_driver.isActive(); }

Q_SIGNALS:
    // The whole scene is new.
    void rebuilt();
    // An element's padded bounds before and after a change (its subtree's too).
    void elementChanged(const QRectF &before, const QRectF &after);

private:
    struct Move
    {
        PenrovaShownPlace from;
        PenrovaShownPlace to;
        qint64 startMs = 0;
        int offsetMs = 0;
        int angleMs = 0;
        int scaleMs = 0;
    };
    void place(ElementModel *element, const QTransform &parentWorld, bool animate, QRectF &dirty);
    void watch(ElementModel *element);
    // The space a parent's children are placed in, in canvas units.
    QTransform childSpace(const ElementModel *parent) const;
    // The padded bounds of an element and its subtree, as placed now.
    QRectF subtreeBounds(const ElementModel *element) const;
    void tick();
    PenrovaShownPlace placeAt(const Move &move, qint64 nowMs) const;
    static PenrovaShownPlace targetOf(const ElementModel &element);

    CanvasModel &m_canvas;
    QHash<const ElementModel *, Entry> m_entries;
    QHash<const ElementModel *, Move> m_moves;
    QHash<const ElementModel *, QPointer<ElementModel>> m_watched;
    quint64 m_generation = 0;
    double m_scale = 1.0;
    QTimer m_driver;
    QElapsedTimer m_clock;
};

} // namespace zt::penrova
