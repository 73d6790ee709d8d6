/*
 * Turns the series into plot points, advances it by one random value and formats axis titles.
 */
#include "core/test_workbench/zt_test_chart_series.h"

namespace zt {

QList<QPointF> ZTTestChartSeries::points() const
{
    QList<QPointF> points;
    points.reserve(m_values.size());
    for (qsizetype i = 0; i < m_values.size(); ++i)
        points.append(QPointF(double(i), double(m_values.at(i))));
    return points;
}

void ZTTestChartSeries::shift(QRandomGenerator &random)
{
    if (!m_values.isEmpty())
        m_values.removeFirst();
    // The upper bound is exclusive, so bounded(4 + 1) can draw 4 itself.
    m_values.append(int(random.bounded(kMaximum + 1)));
}

QString ZTTestChartSeries::axisLabel(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace zt
