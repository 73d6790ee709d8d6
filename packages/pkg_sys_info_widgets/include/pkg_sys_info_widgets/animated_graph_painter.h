#pragma once

#include <QColor>
#include <QList>
#include <QSizeF>

class QPainter;

namespace zt {

// Draws a series of values as a filled area that ends at the right edge: the newest value one
// point beyond the right edge, each older one a point further left, the values mapped from
// minimum..maximum onto the height (clamped; all at the bottom when the range is empty).
// Everything is clipped to the drawing's rectangle, whose background is always filled.
class AnimatedGraphPainter final
{
public:
    static constexpr QRgb kLineColor = 0xFFFF5252;
    static constexpr QRgb kFillColor = 0xFF4CAF50;
    // The gradient's colours are drawn at this alpha.
    static constexpr int kAreaAlpha = 96;
    static constexpr double kMinimum = 0.0;
    static constexpr double kLineWidth = 1.0;

    // shift: the horizontal offset of the curve, -1 (one point right) to 0.
    AnimatedGraphPainter(QColor backgroundColor, QList<double> values, double maximum,
                         double shift);

    void paint(QPainter &painter, const QSizeF &size) const;

private:
    QColor m_backgroundColor;
    QList<double> m_values;
    double m_maximum;
    double m_shift;
};

} // namespace zt
