#pragma once

#include "widgets/form/zt_form_field_model.h"

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace zt {

// One straight line of a decoration, drawn with butt ends.
struct ZTStroke
{
    QLineF line;
    QColor color;
    double width = 1;
    bool operator==(const ZTStroke &) const = default;
};

// The divider lines of a row along its top and bottom edges.
class ZTFormFieldDividerLinesPainter final
{
public:
    static QColor lineColor() { return QColor::fromRgba(0xFFCFD8DC); }

    explicit ZTFormFieldDividerLinesPainter(ZTFormFieldDividerLines lines);
    QList<ZTStroke> strokes(const QRectF &row) const;

private:
    ZTFormFieldDividerLines m_lines;
};

// What the mark painters hold: the colour and the source and target flags of one kind of rule.
class ZTFormFieldMarkPainter
{
public:
    ZTFormFieldMarkPainter(QColor color, bool isSource, bool isTarget)
        : m_color(color)
        , m_isSource(isSource)
        , m_isTarget(isTarget)
    {}

protected:
    QColor m_color;
    bool m_isSource, m_isTarget;
};

// Formula marks at the right edge: a thin line for a source, a thick one and a plus sign 5 to
// 15 right of the row for a target.
class ZTFormFieldFormulaPainter final : public ZTFormFieldMarkPainter
{
public:
    using ZTFormFieldMarkPainter::ZTFormFieldMarkPainter;
    QList<ZTStroke> strokes(const QRectF &row) const;
};

// Visibility marks 6 inside the right edge: a thick line from 5 below the top for a source, a
// thin full-height line for a target.
class ZTFormFieldVisibilityPainter final : public ZTFormFieldMarkPainter
{
public:
    using ZTFormFieldMarkPainter::ZTFormFieldMarkPainter;
    QList<ZTStroke> strokes(const QRectF &row) const;
};

struct ZTFormFieldDecoration;

// The painter a decoration makes: its three part painters, built once.
class ZTFormFieldDecorationPainter final
{
public:
    explicit ZTFormFieldDecorationPainter(const ZTFormFieldDecoration &decoration);

    // Divider lines, then formula marks, then visibility marks, for the row at `offset` with
    // `size`; nothing without a size.
    QList<ZTStroke> strokes(const QPointF &offset, const std::optional<QSizeF> &size) const;
    void paint(QPainter &painter, const QPointF &offset, const std::optional<QSizeF> &size) const;

    static void draw(QPainter &painter, const QList<ZTStroke> &strokes);

private:
    ZTFormFieldDividerLinesPainter m_dividerLines;
    ZTFormFieldFormulaPainter m_formula;
    ZTFormFieldVisibilityPainter m_visibility;
};

// The decoration of a row that takes part in a formula or a visibility rule.
struct ZTFormFieldDecoration
{
    // How far the plus sign of a formula target reaches right of the row.
    static constexpr double kMarkReach = 15;

    ZTFormFieldDividerLines dividerLines = ZTFormFieldDividerLines::none;
    QColor formulaColor = Qt::transparent;
    bool isFormulaSource = false;
    bool isFormulaTarget = false;
    QColor visibilityColor = Qt::transparent;
    bool isVisibilitySource = false;
    bool isVisibilityTarget = false;

    ZTFormFieldDecorationPainter createBoxPainter() const
    {
        return ZTFormFieldDecorationPainter(*this);
    }
    bool operator==(const ZTFormFieldDecoration &) const = default;
};

} // namespace zt
