#pragma once

#include "protocol/generic/entity_record.h"
#include "protocol/generic/i_metadata_object.h"

// Samples of the server's machines and message queues. They take the field-access layer of the
// scratch record, with its metadata records: the common columns are reached by name, the
// samples (and the further columns that the client never reads) are not, and klass() is the
// scratch record's. They are never sent to the server.
namespace zt {

// clang-format off
#define ZT_MACHINE_METRICS_COLUMNS(C, X)                                                           \
    X(id)                                                                                          \
    C(ZTDateTime, time, kHidden)                                                                   \
    X(version)                                                                                     \
    C(QString, serverId, kHidden)                                                                  \
    C(std::optional<QString>, osName, kHidden)                                                     \
    C(std::optional<QString>, osVersion, kHidden)                                                  \
    C(std::optional<QString>, osType, kHidden)                                                     \
    C(std::optional<QString>, hostname, kHidden)                                                   \
    C(std::optional<QString>, buildVersion, kHidden)                                               \
    C(std::optional<QString>, buildRevision, kHidden)                                              \
    C(std::optional<QString>, buildSemver, kHidden)                                                \
    C(std::optional<QString>, kernelArchitecture, kHidden)                                         \
    C(std::optional<qint64>, kernelBitness, kHidden)                                               \
    C(std::optional<QString>, kernelVersion, kHidden)                                              \
    C(std::optional<qint64>, cpuCores, kHidden)                                                    \
    C(qint64, freePhysicalMemory, kHidden)                                                         \
    C(qint64, totalPhysicalMemory, kHidden)                                                        \
    C(qint64, usedPhysicalMemory, kHidden)                                                         \
    C(qint64, freeVirtualMemory, kHidden)                                                          \
    C(qint64, totalVirtualMemory, kHidden)                                                         \
    C(qint64, usedVirtualMemory, kHidden)                                                          \
    X(customerId) X(name) X(active) X(createdAt) X(createdBy) X(updatedAt) X(updatedBy)            \
    C(std::optional<QString>, emailDomain, kHidden)                                                \
    X(sortKey) X(metadataDefinitionIds) X(metadata)                                                \
    C(std::optional<QString>, value, kHidden)                                                      \
    X(parentId) X(userGroupIds) X(copyOfId) X(userIds)
// clang-format on

class MachineMetrics final : public EntityRecord<MachineMetrics, CorvaneDummyRecordMetadata>
{
    // Field access is the scratch record's: its samples are not reached by name.
    ZT_ENTITY_RECORD_AS(MachineMetrics, CorvaneDummyRecord, ZT_MACHINE_METRICS_COLUMNS)

    MachineMetrics copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, MachineMetrics)

// clang-format off
#define ZT_QUEUE_METRICS_COLUMNS(C, X)                                                             \
    X(id)                                                                                          \
    C(ZTDateTime, time, kHidden)                                                                   \
    X(version)                                                                                     \
    C(QString, serverId, kHidden)                                                                  \
    X(name)                                                                                        \
    C(qint64, jobs, kHidden)                                                                       \
    C(qint64, consumers, kHidden)                                                                  \
    X(customerId) X(active) X(createdAt) X(createdBy) X(updatedAt) X(updatedBy)                    \
    C(std::optional<QString>, emailDomain, kHidden)                                                \
    X(sortKey) X(metadataDefinitionIds) X(metadata)                                                \
    C(std::optional<QString>, value, kHidden)                                                      \
    X(parentId) X(userGroupIds) X(copyOfId) X(userIds)
// clang-format on

class QueueMetrics final : public EntityRecord<QueueMetrics, CorvaneDummyRecordMetadata>
{
    // Field access is the scratch record's: its samples are not reached by name.
    ZT_ENTITY_RECORD_AS(QueueMetrics, CorvaneDummyRecord, ZT_QUEUE_METRICS_COLUMNS)

    QueueMetrics copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, QueueMetrics)

} // namespace zt
