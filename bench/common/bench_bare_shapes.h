/*
 * Gives benchmarks a plain QPainter widget to time against. Construction copies the first page's
 * shape properties and size out of the model, and painting reads only those copies, so later model
 * changes don't show. A caller changes the public fields directly and must then ask for a repaint
 * itself, for which pageArea() gives the rectangle.
 */
#pragma once

#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace zt::bench {

// The baseline of the layout canvas's benchmarks: the shapes of a document's first page painted
// straight, without a scene: each shape's turn about its centre, its tinted fill and its
// stroke, every one drawn, nothing culled; a benchmark may move one of them.
class BareShapes final : public QWidget
{
public:
    // The model must already hold a page, as first() needs a non-empty list.
    explicit BareShapes(const penrova::CanvasModel &model)
    {
        // Qt no longer clears the background, so paintEvent must fill the whole exposed rectangle
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        const penrova::ElementModel *page = model.pages().first();
        for (const penrova::ElementModel *shape : page->children())
            shapes.append(shape->properties());
        pageSize = page->properties().size;
    }
    double scale = 1;
    int paints = 0;
    QList<penrova::ElementProperties> shapes;
    QSizeF pageSize;
    // The page on screen, band included: what the canvas repaints for a selected element.
    QRect pageArea() const
    {
        // A band of 10 page units surrounds the page. At scale 2 a 100 x 50 page covers (40, 40)
        // to (240, 140), and this gives (20, 20) to (260, 160), cut to the widget.
        return QRectF(QPointF(10, 10) * scale, (pageSize + QSizeF(20, 20)) * scale)
            .toAlignedRect()
            .intersected(rect());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Counts paint events, and Qt may merge several update() calls into one.
        ++paints;
        namespace rules = penrova::PenrovaViewRules;
        QPainter p(this);
        p.setClipRect(event->rect());
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(event->rect(), QColor(0xEE, 0xEE, 0xEE));
        // The margin is added before scaling, so it grows with the zoom.
        const QTransform page =
            QTransform::fromTranslate(20, 20) * QTransform::fromScale(scale, scale);
        p.setTransform(page);
        p.fillRect(QRectF(QPointF(0, 0), pageSize), Qt::white);
        for (const penrova::ElementProperties &s : shapes) {
            // The last call acts on a point first: centre to origin, turn, back, then offset. A 40
            // x 20 shape at (100, 50) turned by 90 degrees has its top left corner land at (130,
            // 40).
            QTransform t;
            t.translate(s.offset.x(), s.offset.y());
            t.translate(s.size.width() / 2, s.size.height() / 2);
            t.rotate(s.angle);
            t.translate(-s.size.width() / 2, -s.size.height() / 2);
            p.setTransform(t * page);
            const QRectF box(QPointF(0, 0), s.size);
            const double w = s.strokeWidth;
            const QPen stroke(rules::strokeColor(s), w);
            switch (s.type) {
            case penrova::ElementType::line:
                p.setPen(QPen(QColor::fromRgba(s.strokeColor), w));
                p.drawLine(box.topLeft(), box.bottomRight());
                break;
            case penrova::ElementType::circle:
            case penrova::ElementType::ellipse:
                p.setPen(Qt::NoPen);
                p.setBrush(rules::tintedFill(s));
                // With w = 4 the outline, centred 2 inside the box, covers 0 to 4 and the fill
                // starts at 4, so the two don't overlap.
                p.drawEllipse(box.adjusted(w, w, -w, -w));
                p.setPen(stroke);
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
                break;
            case penrova::ElementType::triangle: {
                QPainterPath tri;
                tri.moveTo(box.center().x(), 0);
                tri.lineTo(box.bottomLeft());
                tri.lineTo(box.bottomRight());
                tri.closeSubpath();
                // Drawn on the box's edge without an inset, so half the stroke falls outside.
                p.setPen(stroke);
                p.setBrush(rules::tintedFill(s));
                p.drawPath(tri);
                break;
            }
            default:
                if (s.radius > 0) {
                    p.setPen(stroke);
                    p.setBrush(rules::tintedFill(s));
                    p.drawRoundedRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2), s.radius,
                                      s.radius);
                    break;
                }
                p.fillRect(box.adjusted(w, w, -w, -w), rules::tintedFill(s));
                p.setPen(stroke);
                p.setBrush(Qt::NoBrush);
                p.drawRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
                break;
            }
        }
    }
};

} // namespace zt::bench
