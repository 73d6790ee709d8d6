/*
 * Turns the samples into one closed path, newest to oldest from right to left, then fills it with
 * a vertical gradient and strokes its outline. The painter's state is saved first and restored
 * last, so the clip and the render hint do not reach the caller.
 */
#include "pkg_sys_info_widgets/animated_graph_painter.h"

#include "pkg_core/double_extension.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace zt {

AnimatedGraphPainter::AnimatedGraphPainter(QColor backgroundColor, QList<double> values,
                                           double maximum, double shift)
    : m_backgroundColor(backgroundColor)
    , m_values(std::move(values))
    , m_maximum(maximum)
    , m_shift(shift)
{}

void AnimatedGraphPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double w = size.width();
    const double h = size.height();
    const QRectF area(0.0, 0.0, w, h);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, m_backgroundColor);
    if (!m_values.isEmpty()) {
        // Newest first: the value at i lies at x = w - (i - 1) - shift.
        const auto pointAt = [&](qsizetype i) {
            const double v = m_values.at(m_values.size() - 1 - i);
            const double s = DoubleExtension::mapValue(v - kMinimum, m_maximum - kMinimum, 0.0, h);
            // With w = 40 and no shift, the newest value is at x = 41 and the next at 40; a shift
            // of -1 moves them to 42 and 41. Subtracting s from h turns larger values upwards.
            return QPointF(w - double(i - 1) - m_shift, h - s);
        };
        QPainterPath path(QPointF(w + 1.0, h));
        path.lineTo(w + 1.0, pointAt(0).y());
        QPointF last;
        for (qsizetype i = 0; i < m_values.size(); ++i) {
            last = pointAt(i);
            path.lineTo(last);
        }
        // The area ends two points left of the oldest value, which gives even a single value some
        // width: with w = 40 and no shift it slopes from x = 41 down to 39.
        path.lineTo(last.x() - 2.0, h);
        path.closeSubpath();

        QColor top = QColor::fromRgba(kLineColor);
        QColor bottom = QColor::fromRgba(kFillColor);
        top.setAlpha(kAreaAlpha);
        bottom.setAlpha(kAreaAlpha);
        QLinearGradient gradient(QPointF(w / 2.0, 0.0), QPointF(w / 2.0, h));
        gradient.setColorAt(0.0, top);
        gradient.setColorAt(1.0, bottom);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, gradient);
        painter.strokePath(path, QPen(QColor::fromRgba(kLineColor), kLineWidth));
    }
    painter.restore();
}

} // namespace zt
