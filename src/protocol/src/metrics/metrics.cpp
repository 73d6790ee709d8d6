/*
 * Defines the column tables and entity record code of the machine and queue metrics, with the same
 * three macros for each.
 */
#include "protocol/metrics/metrics.h"

#include "protocol/generic/entity_record_impl.h"

namespace zt {

ZT_RECORD_TABLE(MachineMetrics, ZT_MACHINE_METRICS_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, MachineMetrics)
ZT_ENTITY_RECORD_VALUE(MachineMetrics)

ZT_RECORD_TABLE(QueueMetrics, ZT_QUEUE_METRICS_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, QueueMetrics)
ZT_ENTITY_RECORD_VALUE(QueueMetrics)

} // namespace zt
