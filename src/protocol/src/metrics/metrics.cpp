#include "protocol/metrics/metrics.h"

namespace zt {

ZT_RECORD_TABLE(MachineMetrics, ZT_MACHINE_METRICS_COLUMNS)

ZT_RECORD_TABLE(QueueMetrics, ZT_QUEUE_METRICS_COLUMNS)

} // namespace zt
