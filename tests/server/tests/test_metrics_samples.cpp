/*
 * Listens as a signed-in client on the machine and the queue metrics streams while a sampler on
 * the served side pushes rounds of figures. Both listeners append to local lists, and the checks
 * read those lists by position, so they rely on the order of arrival within a round.
 */
#include "demo_client_fixture.h"

#include "protocol/metrics/metrics.h"
#include "test_server/metrics_samples.h"

#include <any>

namespace zt {
using namespace Qt::StringLiterals;
namespace {

using namespace std::chrono_literals;

// Each round reaches a signed-in client over real sockets: two machines (the second without
// "osName") and three queues, each id on its own, the figures moving between rounds.
TEST_F(DemoClientTest, MetricsSamplesPushTwoMachinesAndThreeQueuesEveryRound)
{
    ASSERT_TRUE(
        signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101")));
    QList<MachineMetrics> machines;
    QList<QueueMetrics> queues;
    const ZTStreamSubscription machineStream =
        m_client->corvaneMachineMetrics.notifications().listen([&](const std::any &item) {
            // any_cast by reference throws when the item holds another type, so a wrong payload on
            // this stream cannot pass as a machine.
            machines.append(std::any_cast<const MachineMetrics &>(item));
        });
    const ZTStreamSubscription queueStream = m_client->corvaneQueueMetrics.notifications().listen(
        [&](const std::any &item) { queues.append(std::any_cast<const QueueMetrics &>(item)); });
    // Both streams must be open before the sampler starts; otherwise the first round could be
    // missed and index 0 would no longer be the first machine.
    ASSERT_TRUE(waitUntil([&] { return m_server.sockets().openStreams().size() == 2; }));

    MetricsSamples samples(m_served->side);
    EXPECT_FALSE(samples.isRunning()) << "off until started";
    samples.start(10ms);
    // Two full rounds: 2 x 2 machines and 2 x 3 queues.
    ASSERT_TRUE(waitUntil([&] { return machines.size() >= 4 && queues.size() >= 6; }));
    samples.stop();

    EXPECT_EQ(machines[0].id, MetricsSamples::kFirstMachineId);
    EXPECT_EQ(machines[0].osName, u"Linux");
    EXPECT_EQ(machines[1].id, MetricsSamples::kFirstMachineId + 1);
    EXPECT_FALSE(machines[1].osName) << "the second machine tells no system name";
    for (const MachineMetrics &m : machines.first(2)) {
        EXPECT_GT(m.usedPhysicalMemory, 0);
        EXPECT_EQ(m.usedPhysicalMemory + m.freePhysicalMemory, m.totalPhysicalMemory);
    }
    const QStringList names{u"pod_corvane_mail"_s, u"pod_corvane_penrova"_s, u"render"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(queues[i].name, names[i]);
        EXPECT_EQ(queues[i].id, MetricsSamples::kFirstQueueId + i);
    }
    // With two machines a round, index 2 is the first machine again, one round later.
    EXPECT_NE(machines[2].usedPhysicalMemory, machines[0].usedPhysicalMemory)
        << "the figures move between rounds";
}

} // namespace
} // namespace zt
