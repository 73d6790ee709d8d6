#pragma once

#include "core/stores/zt_metrics_store.h"
#include "protocol/metrics/metrics.h"

#include <unordered_map>

namespace zt {

// The latest two samples per job queue and the last 350 values of its job count.
class QueueMetricsStore final : public ZTMetricsStore<QueueMetrics>
{
public:
    ZT_DECLARE_LOGGER("QueueMetricsStore")
    static constexpr qsizetype kMaxValues = 350;

    explicit QueueMetricsStore(ZTEventBus &bus, Options options = {});

    // The queue's recent job counts, oldest first: the stored list itself, which grows and
    // loses its oldest values in place; an empty list when there is none.
    const QList<double> &findValuesById(qint64 id) const;

protected:
    void addValues(qint64 id, const QueueMetrics &sample) override;
    void clearValues() override { m_values.clear(); }

private:
    // Node-based, so a list handed out stays where it is while other queues arrive.
    std::unordered_map<qint64, QList<double>> m_values;
};

} // namespace zt
