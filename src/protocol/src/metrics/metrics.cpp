#include "protocol/metrics/metrics.h"

namespace zt {

const ColumnTable<MachineMetrics> &MachineMetrics::columns()
{
    using R = MachineMetrics;
    static const ColumnTable<R> table = [] {
        ColumnTableBuilder<R> b(kClassName);
        addCommon(b, {"id"});
        b.add("time", &R::time);
        addCommon(b, {"version"});
        b.add("serverId", &R::serverId)
            .add("osName", &R::osName)
            .add("osVersion", &R::osVersion)
            .add("osType", &R::osType)
            .add("hostname", &R::hostname)
            .add("buildVersion", &R::buildVersion)
            .add("buildRevision", &R::buildRevision)
            .add("buildSemver", &R::buildSemver)
            .add("kernelArchitecture", &R::kernelArchitecture)
            .add("kernelBitness", &R::kernelBitness)
            .add("kernelVersion", &R::kernelVersion)
            .add("cpuCores", &R::cpuCores)
            .add("freePhysicalMemory", &R::freePhysicalMemory)
            .add("totalPhysicalMemory", &R::totalPhysicalMemory)
            .add("usedPhysicalMemory", &R::usedPhysicalMemory)
            .add("freeVirtualMemory", &R::freeVirtualMemory)
            .add("totalVirtualMemory", &R::totalVirtualMemory)
            .add("usedVirtualMemory", &R::usedVirtualMemory);
        addCommon(b, {"customerId", "name", "active", "createdAt", "createdBy", "updatedAt",
                      "updatedBy"});
        b.add("emailDomain", &R::emailDomain);
        addCommon(b, {"sortKey", "metadataDefinitionIds", "metadata"});
        b.add("value", &R::value);
        addCommon(b, {"parentId", "userGroupIds", "copyOfId", "userIds"});
        return b.build();
    }();
    return table;
}

const ColumnTable<QueueMetrics> &QueueMetrics::columns()
{
    using R = QueueMetrics;
    static const ColumnTable<R> table = [] {
        ColumnTableBuilder<R> b(kClassName);
        addCommon(b, {"id"});
        b.add("time", &R::time);
        addCommon(b, {"version"});
        b.add("serverId", &R::serverId);
        addCommon(b, {"name"});
        b.add("jobs", &R::jobs).add("consumers", &R::consumers);
        addCommon(b, {"customerId", "active", "createdAt", "createdBy", "updatedAt", "updatedBy"});
        b.add("emailDomain", &R::emailDomain);
        addCommon(b, {"sortKey", "metadataDefinitionIds", "metadata"});
        b.add("value", &R::value);
        addCommon(b, {"parentId", "userGroupIds", "copyOfId", "userIds"});
        return b.build();
    }();
    return table;
}

} // namespace zt
