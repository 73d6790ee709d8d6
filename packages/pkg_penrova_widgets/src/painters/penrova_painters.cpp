/*
 * Draws the shapes, images, grid, guides, page marks and selection handles of a canvas. The closed
 * shapes keep their stroke inside the element's bounds by insetting its path by half the stroke
 * width. The grid, the guides and the selection marks divide their line widths by the zoom, so
 * that lines stay equally thin on screen. The shape and overlay painters leave pen, brush or blend
 * mode changed, so a caller that needs the earlier state has to save and restore it around the
 * call.
 */
#include "pkg_penrova_widgets/painters/penrova_painters.h"

#include "pkg_penrova/geometry/penrova_handles.h"
#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace zt::penrova {

namespace rules = PenrovaViewRules;

namespace {

// Butt leaves the switch and shares the flat cap with a value outside the enum.
Qt::PenCapStyle capOf(StrokeCap cap)
{
    switch (cap) {
    case StrokeCap::round:
        return Qt::RoundCap;
    case StrokeCap::square:
        return Qt::SquareCap;
    case StrokeCap::butt:
        break;
    }
    return Qt::FlatCap;
}

// The element's stroke, or none for a width of 0 (a transparent stroke draws nothing).
QPen strokePen(const ElementProperties &p, const QColor &color)
{
    // Callers test the style for Qt::NoPen to skip the stroke. A pen of width 0 would not do,
    // because Qt draws it as a cosmetic line one pixel wide.
    if (p.strokeWidth <= 0 || color.alpha() == 0)
        return Qt::NoPen;
    QPen pen(color, p.strokeWidth, Qt::SolidLine, capOf(p.strokeCap), Qt::MiterJoin);
    return pen;
}

// With stroke 4 an area of 100 by 50 is filled in 92 by 42 from (4, 4), while the stroke path is
// inset by 2 and covers 0 to 4. Fill and stroke meet without an overlap, which would show with
// translucent colours.
QRectF deflated(const QRectF &r, double d)
{
    return r.adjusted(d, d, -d, -d);
}

// The page's first child, in its child order, that is selected.
const ElementModel *firstSelectedChild(const ElementModel &page)
{
    for (const ElementModel *child : page.children()) {
        if (child->isSelected())
            return child;
    }
    return nullptr;
}

} // namespace

// At scale 2 the pen is 0.25 units wide, which a painter scaled by 2 turns into half a pixel. The
// scale must not be 0.
QPen PenrovaPaint::hairline(double scale, const QColor &color)
{
    QPen pen(color, 0.5 / scale, Qt::SolidLine, Qt::RoundCap);
    return pen;
}

// Multiplied lines darken what lies beneath instead of covering it, so the artwork shows through.
void PenrovaPaint::multiply(QPainter &painter)
{
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
}

void CirclePainter::paint(QPainter &painter, const QSizeF &size) const
{
    // An empty fill list suppresses the stroke as well; the rectangle and the triangle follow the
    // same rule.
    if (m_p.fillColors.isEmpty())
        return;
    const QRectF area(QPointF(0, 0), size);
    const QRectF fillRect = deflated(area, m_p.strokeWidth);
    const QRectF strokeRect = deflated(area, m_p.strokeWidth / 2);
    const QColor fill = rules::tintedFill(m_p);
    const QPen stroke = strokePen(m_p, rules::strokeColor(m_p));
    // Only the exact pair 0 and 360 counts as a full circle. A pair such as 90 and 450 takes the
    // pie path below with a sweep of -360.
    if (m_p.startAngle == 0 && m_p.endAngle == 360) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(fillRect);
        if (stroke.style() != Qt::NoPen) {
            painter.setPen(stroke);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(strokeRect);
        }
        return;
    }
    // The toolkit turns anticlockwise: the clockwise angles go in negated.
    const double start = -m_p.startAngle;
    // For angles 0 to 90 the start is 0 and the sweep -90, which runs from three o'clock to six
    // o'clock.
    const double sweep = -(m_p.endAngle - m_p.startAngle);
    QPainterPath pie;
    pie.moveTo(fillRect.center());
    pie.arcTo(fillRect, start, sweep);
    pie.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(pie);
    if (stroke.style() != Qt::NoPen) {
        QPainterPath arc;
        // Starts the path on the arc itself; arcTo alone would join it to the origin with a line.
        // The stroke follows the curve only, not the two straight sides of the pie.
        arc.arcMoveTo(strokeRect, start);
        arc.arcTo(strokeRect, start, sweep);
        painter.setPen(stroke);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arc);
    }
}

void RectanglePainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (m_p.fillColors.isEmpty())
        return;
    const QRectF area(QPointF(0, 0), size);
    const QColor fill = rules::tintedFill(m_p);
    const QPen stroke = strokePen(m_p, rules::strokeColor(m_p));
    if (m_p.radius == 0) {
        // This overload of fillRect uses neither pen nor brush, so what earlier painting left set
        // does not matter.
        painter.fillRect(deflated(area, m_p.strokeWidth), fill);
        if (stroke.style() != Qt::NoPen) {
            painter.setPen(stroke);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(deflated(area, m_p.strokeWidth / 2));
        }
        return;
    }
    // One rounded rectangle: the fill reaches under the inner half of the stroke.
    painter.setPen(stroke);
    painter.setBrush(fill);
    painter.drawRoundedRect(deflated(area, m_p.strokeWidth / 2), m_p.radius, m_p.radius);
}

void TrianglePainter::paint(QPainter &painter, const QSizeF &) const
{
    if (m_p.fillColors.isEmpty())
        return;
    // The element's own size, not the painted area.
    const QRectF box(QPointF(0, 0), m_p.size);
    // The box is inset and the triangle fitted into it anew: for 100 by 50 and an inset of 4 the
    // apex is at (50, 4) and the base runs from (4, 46) to (96, 46).
    const auto triangle = [](const QRectF &r) {
        QPainterPath path;
        path.moveTo(r.center().x(), r.top());
        path.lineTo(r.bottomLeft());
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        return path;
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(rules::tintedFill(m_p));
    painter.drawPath(triangle(deflated(box, m_p.strokeWidth)));
    QPen stroke = strokePen(m_p, rules::strokeColor(m_p));
    if (stroke.style() == Qt::NoPen)
        return;
    stroke.setJoinStyle(Qt::MiterJoin);
    // The limit decides how far the stroke may reach past a sharp corner, which matters for narrow
    // triangles.
    stroke.setMiterLimit(kMiterLimit);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(triangle(deflated(box, m_p.strokeWidth / 2)));
}

void LinePainter::paint(QPainter &painter, const QSizeF &size) const
{
    // The stroke colour as it is: a line ignores the stroke tint.
    const QPen pen = strokePen(m_p, QColor::fromRgba(m_p.strokeColor));
    if (pen.style() == Qt::NoPen)
        return;
    const double w = size.width();
    const double h = size.height();
    QLineF line;
    // Four modes are enough because a line has no head. As y grows downwards, north_east in an
    // area of 100 by 40 runs from (0, 40) to (100, 0).
    switch (m_p.lineMode) {
    case LineMode::north:
        line = {w / 2, 0, w / 2, h};
        break;
    case LineMode::north_east:
        line = {0, h, w, 0};
        break;
    case LineMode::east:
        line = {0, h / 2, w, h / 2};
        break;
    case LineMode::south_east:
        line = {0, 0, w, h};
        break;
    }
    painter.setPen(pen);
    painter.drawLine(line);
}

void ImagePainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (m_image.isNull())
        return;
    const rules::ImageFit fit = rules::fitImage(m_fit, m_crop, m_cropScale, size);
    if (fit.destination.isEmpty() || fit.source.isEmpty())
        return;
    const double opacity = painter.opacity();
    // Multiplied with the painter's own opacity, so a faded surrounding fades the image too: 0.5
    // outside and 0.4 here give 0.2. The old value is put back after drawing.
    painter.setOpacity(opacity * m_opacity);
    painter.drawImage(fit.destination, m_image, fit.source);
    painter.setOpacity(opacity);
}

// The active alpha needs a selection without pages whose first element lies on this grid's page.
// The pages of further selected elements are not looked at.
int GridPainter::lineAlpha() const
{
    const QList<ElementModel *> selection = m_canvas.selected();
    if (selection.isEmpty())
        return kIdleAlpha;
    for (const ElementModel *s : selection) {
        if (s->type() == ElementType::page)
            return kIdleAlpha;
    }
    const ElementModel *page = selection.first()->getPage();
    return page && page == m_grid.getPage() ? kActiveAlpha : kIdleAlpha;
}

void GridPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double w = size.width();
    const double h = size.height();
    PenrovaPaint::multiply(painter);
    painter.setPen(PenrovaPaint::hairline(m_canvas.scale(), QColor(0, 0, 0, lineAlpha())));
    const double s = m_grid.properties().spacing;
    // Written as a negation so that NaN ends here along with 0 and negative values. With any of
    // them y would not pass h and the loop below would not end.
    if (!(s > 0)) {
        // No rules to step through: the frame alone.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, 0, w, h));
        return;
    }
    double last = 0;
    for (int i = 0;; ++i) {
        // Multiplied rather than summed, so rounding errors do not pile up. With a height of 100
        // and a spacing of 30 the rules lie at 0, 30, 60 and 90, and the side lines end at 90, not
        // at 100.
        const double y = i * s;
        if (y > h)
            break;
        painter.drawLine(QLineF(0, y, w, y));
        last = y;
    }
    painter.drawLine(QLineF(0, 0, 0, last));
    painter.drawLine(QLineF(w, 0, w, last));
}

bool GuideLinesPainter::shows() const
{
    return m_canvas.withSnap() && !m_canvas.rotating() && firstSelectedChild(m_page);
}

void GuideLinesPainter::paint(QPainter &painter, const QSizeF &size) const
{
    if (!shows())
        return;
    // shows() has just found a selected child, so the pointer is not null here.
    const ElementModel *element = firstSelectedChild(m_page);
    const double m = rules::kPageMargin;
    const double w = size.width();
    const double h = size.height();
    // The anchors count from inside the page margin while the painted area includes it, hence the
    // added m below.
    const AnchorCoords coords = element->getAnchorCoords();
    PenrovaPaint::multiply(painter);
    const double width = PenrovaPaint::hairline(m_canvas.scale()).widthF();
    const QColor green(0x4C, 0xAF, 0x50, 128);
    const QTransform t = painter.worldTransform();
    // A mirrored page passes this test too, its scale being negative, which is why band takes the
    // absolute value.
    if (t.type() <= QTransform::TxScale) {
        // A busy page has hundreds of guides: on an unturned page each is filled as whole pixel
        // rows or columns, as many as it is wide (at least one, its colour then thinned to its
        // width), instead of being stroked into a path.
        painter.save();
        // Coordinates are device pixels from here to the outer restore, which also brings back the
        // transform and the antialiasing for the centre lines.
        painter.resetTransform();
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Gives the first pixel, the pixel count and the colour of a guide. A width of 0.5 pixels
        // becomes one pixel at half the alpha; 1.5 pixels become two at full colour, and a guide
        // at 100 then starts at 99.
        const auto band = [&](double at, double scale, QColor color) {
            const double pixels = width * std::abs(scale);
            const int count = std::max(1, int(std::lround(pixels)));
            if (pixels < 1)
                color.setAlphaF(color.alphaF() * pixels);
            return std::pair{int(std::lround(at - count / 2.0)), std::pair{count, color}};
        };
        const QRectF area = t.mapRect(QRectF(0, 0, w, h));
        const int top = int(std::lround(area.top()));
        const int bottom = int(std::lround(area.bottom()));
        const int left = int(std::lround(area.left()));
        const int right = int(std::lround(area.right()));
        // All columns in one fill through their region, all rows in another: a tall rectangle
        // filled alone is spread over threads, one wait per guide.
        QRegion columns;
        QRegion rows;
        QColor color = green;
        for (double x : coords.x) {
            const auto [from, rest] = band(t.map(QPointF(x + m, 0)).x(), t.m11(), green);
            // Guides at the same place merge in the region, so a duplicate coordinate is not
            // multiplied twice and does not come out darker.
            columns += QRect(from, top, rest.first, bottom - top);
            color = rest.second;
        }
        for (double y : coords.y) {
            const auto [from, rest] = band(t.map(QPointF(0, y + m)).y(), t.m22(), green);
            rows += QRect(left, from, right - left, rest.first);
            color = rest.second;
        }
        for (const QRegion &lines : {columns, rows}) {
            if (lines.isEmpty())
                continue;
            // Each region needs its own save and restore: with the column clip still in force, the
            // intersecting row clip would leave only the crossings. Intersecting also keeps the
            // clip the painter came with.
            painter.save();
            painter.setClipRegion(lines, Qt::IntersectClip);
            painter.fillRect(lines.boundingRect(), color);
            painter.restore();
        }
        painter.restore();
    } else {
        // On a turned page each guide is filled in page units, centred on its coordinate, and the
        // painter turns it.
        for (double x : coords.x)
            painter.fillRect(QRectF(x + m - width / 2, 0, width, h), green);
        for (double y : coords.y)
            painter.fillRect(QRectF(0, y + m - width / 2, w, width), green);
    }
    // The centre lines come after the guides and lie over them. The margin is equal on both sides,
    // so half of the painted size is also the centre of the page inside it.
    painter.setPen(PenrovaPaint::hairline(m_canvas.scale(), QColor(0xF4, 0x43, 0x36, 128)));
    painter.drawLine(QLineF(w / 2, 0, w / 2, h));
    painter.drawLine(QLineF(0, h / 2, w, h / 2));
}

void RegistrationMarksPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double m = rules::kPageMargin;
    const double left = m;
    const double top = m;
    const double right = size.width() - m;
    const double bottom = size.height() - m;
    const double l = kMarkLength;
    const double g = kMarkGap;
    PenrovaPaint::multiply(painter);
    // 0.5 wide at every zoom.
    painter.setPen(PenrovaPaint::hairline(1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    // Two marks at each corner carry the frame's edges on into the margin. Those beyond the right
    // and bottom edges start kMarkGap away from the frame and end at the border of the painted
    // area.
    const QLineF marks[] = {
        {left, 0, left, l},
        {0, top, l, top},
        {right, 0, right, l},
        {right + g, top, right + m, top},
        {right, bottom + g, right, bottom + m},
        {right + g, bottom, right + m, bottom},
        {left, bottom + g, left, bottom + m},
        {0, bottom, l, bottom},
    };
    // The count has to match the array above.
    painter.drawLines(marks, 8);
}

void PenrovaCanvasPainter::paint(QPainter &painter, const QSizeF &size) const
{
    PenrovaPaint::multiply(painter);
    painter.setPen(PenrovaPaint::hairline(1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(0, 0), size));
}

void SelectedPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const QRectF area(QPointF(0, 0), size);
    PenrovaPaint::multiply(painter);
    painter.setPen(PenrovaPaint::hairline(m_scale));
    painter.setBrush(Qt::NoBrush);
    // Two nested frames, 3 and 6 pixels inside the edge on screen: at scale 2 the insets are 1.5
    // and 3 units.
    painter.drawRect(deflated(area, 3 / m_scale));
    painter.drawRect(deflated(area, 6 / m_scale));
}

void SizeHandlePainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.setPen(PenrovaPaint::hairline(m_scale));
    // Multiply is not set here, since a white fill would vanish under it and the handles would
    // look hollow.
    painter.setBrush(Qt::white);
    for (const QRectF &handle : PenrovaHandles::sizeHandles(size, m_scale, m_showMiddle))
        painter.drawRect(handle);
}

void RotateHandlePainter::paint(QPainter &painter, const QSizeF &size) const
{
    const PenrovaHandles::Knob knob = PenrovaHandles::rotateKnob(size, m_scale);
    painter.setPen(PenrovaPaint::hairline(m_scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(knob.centre, knob.radius, knob.radius);
    painter.drawEllipse(knob.middle, knob.middleRadius, knob.middleRadius);
    // The line joins the two centres, and as the circles have no fill it stays visible inside
    // both.
    painter.drawLine(knob.middle, knob.centre);
}

} // namespace zt::penrova
