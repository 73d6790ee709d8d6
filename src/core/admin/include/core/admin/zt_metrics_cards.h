#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zt {

class MachineMetricsStore;
class QueueMetricsStore;
class ZTDateTime;

// How a figure moved since the previous sample of the same machine or queue.
enum class ZTMetricTrend {
    unchanged, // black
    lower,     // green
    higher,    // red
};

// One label and value row of a card; a row with a graph also carries the graph's values.
struct ZTMetricsRow
{
    QString label = {};
    QString value = {};
    ZTMetricTrend trend = ZTMetricTrend::unchanged;
    bool hasGraph = false;
    // The store's recent values of the figure, oldest first (empty without a graph).
    QList<double> values = {};
    bool operator==(const ZTMetricsRow &) const = default;
};

// What the card of one machine or queue shows, read from its store at one moment.
struct ZTMetricsCardValues
{
    qint64 id = 0;
    QString title = {};
    QString subtitle = {};
    QList<ZTMetricsRow> rows = {};
    // The queue's graph under its table: its recent job counts (empty for a machine).
    QList<double> graph = {};
    bool operator==(const ZTMetricsCardValues &) const = default;
};

// The cards of the machine and queue metrics applications, without widgets: titles, the
// "--" of missing texts, byte sizes, and each figure's trend against the previous sample.
namespace ZTMetricsCards {

// Every sample on one page, however many machines or queues report.
inline constexpr int kPageSize = 0;
inline constexpr int kPagingLimit = 5;

// A machine's title is its "serverId"; a queue's is its name after the first "pod_corvane_"
// (the whole name without it), the first letter upper-cased.
QString queueTitle(const QString &name);
// "Last update: 03:11:41" / "Laatste update: 03:11:41", 24-hour.
QString lastUpdate(const ZTDateTime &time);
ZTMetricTrend trend(qint64 current, qint64 previous);
// The top of a graph's scale: the largest value, 0 for none.
double graphMaximum(const QList<double> &values);

// The card of the id as the store holds it now; none when the store has no sample of it.
std::optional<ZTMetricsCardValues> machineCard(const MachineMetricsStore &store, qint64 id);
std::optional<ZTMetricsCardValues> queueCard(const QueueMetricsStore &store, qint64 id);

} // namespace ZTMetricsCards

} // namespace zt
