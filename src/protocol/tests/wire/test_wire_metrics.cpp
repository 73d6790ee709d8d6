#include "protocol/metrics/metrics.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

TEST(WireMetrics, KeyOrderRoundTripAndDeepClone)
{
    const QByteArray queue =
        R"({"time":"2024-05-01T10:00:00.000Z","version":1,"serverId":"s","name":"q","jobs":3,)"
        R"("consumers":1,"customerId":0,"active":true,"createdAt":"2024-05-01T10:00:00.000Z"})";
    EXPECT_EQ(QueueMetrics::fromJsonText(queue).toJsonText(), queue);

    const QByteArray machine =
        R"({"id":4,"time":"2024-05-01T10:00:00.000Z","version":1,"serverId":"s","osName":"Linux",)"
        R"("cpuCores":8,"freePhysicalMemory":1,"totalPhysicalMemory":2,"usedPhysicalMemory":1,)"
        R"("freeVirtualMemory":3,"totalVirtualMemory":4,"usedVirtualMemory":1,"customerId":0,)"
        R"("name":"m","active":true,"createdAt":"2024-05-01T10:00:00.000Z","emailDomain":"e",)"
        R"("metadata":[{"customerId":0,"belongsToId":4,"key":"k","value":"v","type":"String"}],)"
        R"("value":"x","userIds":[1]})";
    const MachineMetrics sample = MachineMetrics::fromJsonText(machine);
    EXPECT_EQ(sample.toJsonText(), machine);

    MachineMetrics copy = sample.clone();
    copy.userIds->append(2);
    copy.setField(QStringLiteral("k"), QStringLiteral("changed"));
    EXPECT_EQ(sample.userIds->size(), 1);
    EXPECT_EQ(sample.getString(QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_THROW(copy.setField(QStringLiteral("version"), QStringLiteral("7")), TypeException);

    QueueMetrics bare = QueueMetrics::fromJsonText(queue);
    EXPECT_FALSE(bare.clone().metadata);
}

} // namespace
