#pragma once

#include "protocol/generic/entity_record.h"
#include "protocol/generic/i_metadata_object.h"

// Samples of the server's machines and message queues. They take the field-access layer of the
// scratch record, with its metadata records, and are never sent to the server.
namespace zt {

class MachineMetrics final : public EntityRecord<MachineMetrics, CorvaneDummyRecordMetadata>
{
public:
    static constexpr const char *kClassName = "MachineMetrics";
    static constexpr EntityClass kClass = EntityClass::MachineMetrics;
    static const ColumnTable<MachineMetrics> &columns();

    ZTDateTime time;
    QString serverId;
    std::optional<QString> osName;
    std::optional<QString> osVersion;
    std::optional<QString> osType;
    std::optional<QString> hostname;
    std::optional<QString> buildVersion;
    std::optional<QString> buildRevision;
    std::optional<QString> buildSemver;
    std::optional<QString> kernelArchitecture;
    std::optional<qint64> kernelBitness;
    std::optional<QString> kernelVersion;
    std::optional<qint64> cpuCores;
    qint64 freePhysicalMemory = 0;
    qint64 totalPhysicalMemory = 0;
    qint64 usedPhysicalMemory = 0;
    qint64 freeVirtualMemory = 0;
    qint64 totalVirtualMemory = 0;
    qint64 usedVirtualMemory = 0;
    // Further columns that the client never reads.
    std::optional<QString> emailDomain;
    std::optional<QString> value;

    MachineMetrics copyWith() const { return *this; }
};

class QueueMetrics final : public EntityRecord<QueueMetrics, CorvaneDummyRecordMetadata>
{
public:
    static constexpr const char *kClassName = "QueueMetrics";
    static constexpr EntityClass kClass = EntityClass::QueueMetrics;
    static const ColumnTable<QueueMetrics> &columns();

    ZTDateTime time;
    QString serverId;
    qint64 jobs = 0;
    qint64 consumers = 0;
    std::optional<QString> emailDomain;
    std::optional<QString> value;

    QueueMetrics copyWith() const { return *this; }
};

} // namespace zt
