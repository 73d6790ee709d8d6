/*
 * Keeps capped series of machine and queue measurements by id, for graphs; the metrics base
 * delivers samples to addValues() and findValuesById() hands the series out.
 */
#include "core/stores/machine_metrics_store.h"
#include "core/stores/queue_metrics_store.h"

namespace zt {

namespace {

const QList<double> &noValues()
{
    // The lookups return references, so the empty answer needs an object that outlives the call.
    static const QList<double> empty;
    return empty;
}

} // namespace

MachineMetricsStore::MachineMetricsStore(ZTEventBus &bus, Options options)
    : ZTMetricsStore(logger(), bus, EntityClass::MachineMetrics, options.storageReportMs, false)
{}

const QList<double> &MachineMetricsStore::findValuesById(qint64 id,
                                                         MachineMetricsGraphs graph) const
{
    const auto found = m_values.find(id);
    // Uses find() because operator[] would add an entry for an id that was only asked about.
    return found == m_values.end() ? noValues() : found->second[size_t(graph)];
}

void MachineMetricsStore::addValues(qint64 id, const MachineMetrics &sample)
{
    auto &graphs = m_values[id];
    // In the order of the graphs.
    const std::array<qint64, 4> columns{sample.usedPhysicalMemory, sample.freePhysicalMemory,
                                        sample.usedVirtualMemory, sample.freeVirtualMemory};
    // The position in columns is the graph's index, the same one findValuesById() uses; changing
    // one order without the other would swap graphs.
    for (size_t graph = 0; graph < columns.size(); ++graph)
        appendCapped(graphs[graph], double(columns[graph]), kMaxValues);
}

QueueMetricsStore::QueueMetricsStore(ZTEventBus &bus, Options options)
    : ZTMetricsStore(logger(), bus, EntityClass::QueueMetrics, options.storageReportMs, true)
{}

const QList<double> &QueueMetricsStore::findValuesById(qint64 id) const
{
    const auto found = m_values.find(id);
    return found == m_values.end() ? noValues() : found->second;
}

void QueueMetricsStore::addValues(qint64 id, const QueueMetrics &sample)
{
    // The first sample of an id creates its list.
    appendCapped(m_values[id], double(sample.jobs), kMaxValues);
}

} // namespace zt
