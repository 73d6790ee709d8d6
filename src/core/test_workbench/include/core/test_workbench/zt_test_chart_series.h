#pragma once

#include <QList>
#include <QPointF>
#include <QRandomGenerator>
#include <QString>

namespace zt {

// The chart page's ten numbers. A shift drops the first and appends a draw of 0 to 4, so the
// series keeps its length.
class ZTTestChartSeries final
{
public:
    static constexpr int kMaximum = 4;

    const QList<int> &values() const { return m_values; }
    // The points (index, value) the line runs through.
    QList<QPointF> points() const;
    void shift(QRandomGenerator &random);
    // An axis title: the value as a real, "2.0".
    static QString axisLabel(double value);

private:
    QList<int> m_values = {1, 2, 3, 4, 3, 2, 1, 2, 3, 4};
};

} // namespace zt
