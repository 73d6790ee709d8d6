#pragma once

#include "core/admin/zt_metrics_cards.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;

namespace zt {

class AnimatedGraph;
class ZTCard;
class ZTHeading;

// The card of one machine or queue: an icon, the title and the last-update line over a table
// of label and value rows, a row with a graph holding its small graph beside the value, and,
// for a queue, the large graph under the table. Made once per id and given new values in place
// at every sample; values equal to those shown change nothing.
class ZTMetricsCard final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { machine, queue };

    static constexpr int kMachineWidth = 400;
    static constexpr int kQueueWidth = 380;
    static constexpr int kIconSize = 42;
    static constexpr int kInset = 20;
    static constexpr int kRowHeight = 32;
    static constexpr int kGraphCellWidth = 190;
    static constexpr int kSmallGraphWidth = 100;
    static constexpr int kSmallGraphHeight = 28;
    static constexpr int kLargeGraphWidth = 350;
    static constexpr int kLargeGraphHeight = 100;
    // Grey shades 200 (the small graphs) and 100 (the queue's graph).
    static constexpr QRgb kSmallGraphBackground = 0xFFEEEEEE;
    static constexpr QRgb kLargeGraphBackground = 0xFFF5F5F5;
    static constexpr QRgb kLowerColor = 0xFF4CAF50;
    static constexpr QRgb kHigherColor = 0xFFF44336;

    ZTMetricsCard(Kind kind, const ZTMetricsCardValues &values, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    qint64 id() const { return m_values.id; }
    const ZTMetricsCardValues &values() const { return m_values; }
    // Shows new values; answers whether anything changed.
    bool setValues(const ZTMetricsCardValues &values);

    // What a row's value shows, and in which colour; the graphs by row (none for a row without
    // one), and the queue's graph.
    QString valueText(int row) const;
    QColor valueColor(int row) const;
    AnimatedGraph *rowGraph(int row) const;
    AnimatedGraph *graph() const { return m_graph; }
    QString titleText() const;
    QString subtitleText() const;
    // The colour of a trend on this card: the card's text colour when unchanged.
    QColor colorOf(ZTMetricTrend trend) const;

private:
    struct Row
    {
        QLabel *label = nullptr;
        QLabel *value = nullptr;
        AnimatedGraph *graph = nullptr;
    };

    void showValues(const ZTMetricsCardValues *before);

    Kind m_kind;
    ZTMetricsCardValues m_values;
    ZTCard *m_card = nullptr;
    ZTHeading *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QList<Row> m_rows;
    AnimatedGraph *m_graph = nullptr;
};

} // namespace zt
