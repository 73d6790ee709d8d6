#pragma once

#include "core/stores/zt_metrics_store.h"
#include "pkg_core/enum_names.h"
#include "protocol/metrics/metrics.h"

#include <array>
#include <unordered_map>

namespace zt {

// The four memory graphs of a machine, each drawn from one column of its samples.
enum class MachineMetricsGraphs {
    usedPhysicalMemory,
    freePhysicalMemory,
    usedVirtualMemory,
    freeVirtualMemory
};

template <>
struct EnumNames<MachineMetricsGraphs>
{
    static constexpr const char *type = "MachineMetricsGraphs";
    static constexpr std::array<const char *, 4> members = {
        "usedPhysicalMemory", "freePhysicalMemory", "usedVirtualMemory", "freeVirtualMemory"};
};

// The latest two memory samples per machine and, per graph, the last 100 values.
class MachineMetricsStore final : public ZTMetricsStore<MachineMetrics>
{
public:
    ZT_DECLARE_LOGGER("MachineMetricsStore")
    static constexpr qsizetype kMaxValues = 100;

    explicit MachineMetricsStore(ZTEventBus &bus, Options options = {});

    // The graph's recent values of the machine, oldest first: the stored list itself, which
    // grows and loses its oldest values in place; an empty list when there is none.
    const QList<double> &findValuesById(qint64 id, MachineMetricsGraphs graph) const;

protected:
    void addValues(qint64 id, const MachineMetrics &sample) override;
    void clearValues() override { m_values.clear(); }

private:
    // Node-based, so a list handed out stays where it is while other machines arrive.
    std::unordered_map<qint64, std::array<QList<double>, 4>> m_values;
};

} // namespace zt
