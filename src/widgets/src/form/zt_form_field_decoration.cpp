/*
 * Turns the decoration flags of a form row into coloured line segments and draws them. Three small
 * painters compute strokes for the divider lines, the formula marks and the visibility marks, and
 * ZTFormFieldDecorationPainter joins their lists for one row rectangle. Geometry is kept apart
 * from drawing: strokes() touches no QPainter, and paint() just passes its result to draw().
 */
#include "widgets/form/zt_form_field_decoration.h"

#include <QPainter>

namespace zt {

ZTFormFieldDividerLinesPainter::ZTFormFieldDividerLinesPainter(ZTFormFieldDividerLines lines)
    : m_lines(lines)
{}

QList<ZTStroke> ZTFormFieldDividerLinesPainter::strokes(const QRectF &r) const
{
    using L = ZTFormFieldDividerLines;
    // The pen is centred on the edge, so half of its width falls outside the row: a bottom at 40
    // covers 39.5 to 40.5.
    const ZTStroke top{{r.left(), r.top(), r.right(), r.top()}, lineColor(), 1};
    const ZTStroke bottom{{r.left(), r.bottom(), r.right(), r.bottom()}, lineColor(), 1};
    switch (m_lines) {
    case L::both:
        return {top, bottom};
    case L::topOnly:
        return {top};
    case L::bottomOnly:
        return {bottom};
    case L::none:
    case L::noneWithPadding:
        break;
    }
    return {};
}

QList<ZTStroke> ZTFormFieldFormulaPainter::strokes(const QRectF &r) const
{
    QList<ZTStroke> out;
    // Offsets are half the pen width, which keeps the bar inside the row: with right at 200 the
    // thin bar covers 199 to 200, the thick target bar 197 to 200.
    if (m_isSource)
        out.append({{r.right() - 0.5, r.top(), r.right() - 0.5, r.bottom()}, m_color, 1});
    if (m_isTarget) {
        const double cy = r.center().y();
        out.append({{r.right() - 1.5, r.top(), r.right() - 1.5, r.bottom()}, m_color, 3});
        // The plus sign lies outside the row, at 205 to 215 for a right edge of 200, so a clip to
        // the row would hide it.
        out.append({{r.right() + 5, cy, r.right() + 15, cy}, m_color, 1});
        out.append({{r.right() + 10, cy - 5, r.right() + 10, cy + 5}, m_color, 1});
    }
    return out;
}

QList<ZTStroke> ZTFormFieldVisibilityPainter::strokes(const QRectF &r) const
{
    QList<ZTStroke> out;
    // With right at 200 this covers 191 to 194, clear of the formula bars at 197 to 200.
    if (m_isSource)
        out.append({{r.right() - 7.5, r.top() + 5, r.right() - 7.5, r.bottom()}, m_color, 3});
    if (m_isTarget)
        out.append({{r.right() - 6.5, r.top(), r.right() - 6.5, r.bottom()}, m_color, 1});
    return out;
}

ZTFormFieldDecorationPainter::ZTFormFieldDecorationPainter(const ZTFormFieldDecoration &d)
    : m_dividerLines(d.dividerLines)
    , m_formula(d.formulaColor, d.isFormulaSource, d.isFormulaTarget)
    , m_visibility(d.visibilityColor, d.isVisibilitySource, d.isVisibilityTarget)
{}

QList<ZTStroke> ZTFormFieldDecorationPainter::strokes(const QPointF &offset,
                                                      const std::optional<QSizeF> &size) const
{
    // A missing size, or a width or height of zero or less, gives no strokes.
    if (!size || size->isEmpty())
        return {};
    const QRectF row(offset, *size);
    return m_dividerLines.strokes(row) + m_formula.strokes(row) + m_visibility.strokes(row);
}

void ZTFormFieldDecorationPainter::paint(QPainter &painter, const QPointF &offset,
                                         const std::optional<QSizeF> &size) const
{
    draw(painter, strokes(offset, size));
}

void ZTFormFieldDecorationPainter::draw(QPainter &painter, const QList<ZTStroke> &strokes)
{
    if (strokes.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ZTStroke &s : strokes) {
        // A flat cap ends the line exactly at its end points; Qt's default square cap would
        // lengthen it by half the width.
        painter.setPen(QPen(s.color, s.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(s.line);
    }
    painter.restore();
}

} // namespace zt
