#include "core/admin/zt_metrics_cards.h"

#include "core/stores/machine_metrics_store.h"
#include "core/stores/queue_metrics_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/int_extension.h"

#include <algorithm>
#include <array>

namespace zt {

namespace ZTMetricsCards {

namespace {

const QString kQueuePrefix = QStringLiteral("pod_corvane_");
const QString kMissing = QStringLiteral("--");

// The sample before the current one; without one, a copy of the current sample through its
// JSON form, so that every figure compares equal.
template <class T, class Store>
RecordPtr<T> previousOf(const Store &store, qint64 id, const T &current)
{
    if (RecordPtr<T> previous = store.findPreviousById(id))
        return previous;
    return std::make_shared<const T>(T::fromJson(current.toJson()));
}

QString orMissing(const std::optional<QString> &text)
{
    return text ? *text : kMissing;
}

ZTMetricsRow textRow(const char *label, const std::optional<QString> &text)
{
    return {.label = QString::fromLatin1(label), .value = orMissing(text)};
}

ZTMetricsRow sizeRow(const char *label, qint64 current, qint64 previous)
{
    return {.label = QString::fromLatin1(label),
            .value = IntExtension::formatBytes(current),
            .trend = trend(current, previous)};
}

ZTMetricsRow graphRow(const char *label, qint64 current, qint64 previous,
                      const QList<double> &values)
{
    ZTMetricsRow row = sizeRow(label, current, previous);
    row.hasGraph = true;
    row.values = values;
    return row;
}

ZTMetricsRow countRow(const char *label, qint64 current, qint64 previous)
{
    return {.label = QString::fromLatin1(label),
            .value = QString::number(current),
            .trend = trend(current, previous)};
}

} // namespace

QString queueTitle(const QString &name)
{
    const qsizetype at = name.indexOf(kQueuePrefix);
    QString title = at < 0 ? name : name.mid(at + kQueuePrefix.size());
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

QString lastUpdate(const ZTDateTime &time)
{
    return CorvaneText::current().metricsLastUpdate() + QStringLiteral(": ") +
           DateTimeExtension::toFormattedTime(time);
}

ZTMetricTrend trend(qint64 current, qint64 previous)
{
    if (current < previous)
        return ZTMetricTrend::lower;
    if (current > previous)
        return ZTMetricTrend::higher;
    return ZTMetricTrend::unchanged;
}

double graphMaximum(const QList<double> &values)
{
    return values.isEmpty() ? 0.0 : *std::max_element(values.cbegin(), values.cend());
}

std::optional<ZTMetricsCardValues> machineCard(const MachineMetricsStore &store, qint64 id)
{
    const RecordPtr<MachineMetrics> current = store.findById(id);
    if (!current)
        return std::nullopt;
    const RecordPtr<MachineMetrics> previous = previousOf(store, id, *current);
    const MachineMetrics &now = *current;
    const MachineMetrics &before = *previous;
    using G = MachineMetricsGraphs;
    const auto values = [&store, id](G graph) { return store.findValuesById(id, graph); };
    return ZTMetricsCardValues{
        .id = id,
        .title = now.serverId,
        .subtitle = lastUpdate(now.time),
        .rows = {textRow("Build version:", now.buildVersion),
                 textRow("Build revision:", now.buildRevision),
                 textRow("Build semver:", now.buildSemver), textRow("OS name:", now.osName),
                 textRow("OS type:", now.osType), textRow("OS version:", now.osVersion),
                 graphRow("Used phys. memory:", now.usedPhysicalMemory, before.usedPhysicalMemory,
                          values(G::usedPhysicalMemory)),
                 graphRow("Free phys. memory:", now.freePhysicalMemory, before.freePhysicalMemory,
                          values(G::freePhysicalMemory)),
                 sizeRow("Total phys. memory:", now.totalPhysicalMemory,
                         before.totalPhysicalMemory),
                 graphRow("Used virt. memory:", now.usedVirtualMemory, before.usedVirtualMemory,
                          values(G::usedVirtualMemory)),
                 graphRow("Free virt. memory:", now.freeVirtualMemory, before.freeVirtualMemory,
                          values(G::freeVirtualMemory)),
                 sizeRow("Total virt. memory:", now.totalVirtualMemory, before.totalVirtualMemory)},
        .graph = {}};
}

std::optional<ZTMetricsCardValues> queueCard(const QueueMetricsStore &store, qint64 id)
{
    const RecordPtr<QueueMetrics> current = store.findById(id);
    if (!current)
        return std::nullopt;
    const RecordPtr<QueueMetrics> previous = previousOf(store, id, *current);
    return ZTMetricsCardValues{
        .id = id,
        .title = queueTitle(current->name),
        .subtitle = lastUpdate(current->time),
        .rows = {countRow("Items:", current->jobs, previous->jobs),
                 countRow("Consumers:", current->consumers, previous->consumers)},
        .graph = store.findValuesById(id)};
}

} // namespace ZTMetricsCards

} // namespace zt
