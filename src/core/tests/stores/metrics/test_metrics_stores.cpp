/*
 * Feeds machine and queue samples to the two metrics stores and checks what they keep for an id:
 * the latest sample, the one before it and a capped list of recent values. Both stores listen on
 * the fixture's one bus, which a sample reaches through a side-channel push or by being fired
 * directly. A pushed sample has to be waited for before a store is read. Signing out or disposing
 * empties a store, and a burst of samples ends in a single storage report.
 */
#include "../../models/notify_counter.h"
#include "../side_channel_fixture.h"
#include "core/stores/machine_metrics_store.h"
#include "core/stores/queue_metrics_store.h"

namespace zt {
namespace {

using testing::NotifyCounter;

// Time and server are fixed, so samples differ only in id and memory figures. The id is optional
// so that a sample without one can be built.
MachineMetrics machine(std::optional<qint64> id, qint64 usedPhysical, qint64 freePhysical = 0,
                       qint64 usedVirtual = 0, qint64 freeVirtual = 0)
{
    MachineMetrics m;
    m.id = id;
    m.time = ZTDateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
    m.serverId = QStringLiteral("s1");
    m.usedPhysicalMemory = usedPhysical;
    m.freePhysicalMemory = freePhysical;
    m.usedVirtualMemory = usedVirtual;
    m.freeVirtualMemory = freeVirtual;
    return m;
}

QueueMetrics queue(std::optional<qint64> id, qint64 jobs)
{
    QueueMetrics q;
    q.id = id;
    q.time = ZTDateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
    q.serverId = QStringLiteral("s1");
    q.name = QStringLiteral("penrovaGenerator");
    q.jobs = jobs;
    return q;
}

// The length of a record's JSON map written as map text, measured on the parsed value.
template <class R>
qint64 mapTextLength(const R &record)
{
    return record.toJson().toDisplayString().size();
}

// Both ends are included: range(2, 101) has 100 values. It is empty when from is greater than to.
QList<double> range(int from, int to)
{
    QList<double> values;
    for (int i = from; i <= to; ++i)
        values.append(i);
    return values;
}

class MetricsStoresTest : public SideChannelTest
{
protected:
    // The short report delay keeps the wait for a storage report brief. The bus belongs to the
    // base class, so it is built before the stores that listen on it and destroyed after them.
    MachineMetricsStore m_machines{m_bus, {.storageReportMs = 5}};
    QueueMetricsStore m_queues{m_bus, {.storageReportMs = 5}};
};

TEST_F(MetricsStoresTest, TheFirstSampleIsAlsoThePreviousOneAndTheSecondMovesItBack)
{
    NotifyCounter notified(m_machines);
    pushAndWait(machine(7, 100, 200, 300, 400));
    ASSERT_TRUE(m_machines.findById(7));
    EXPECT_EQ(m_machines.findById(7)->usedPhysicalMemory, 100);
    // Compares pointers: after one sample, current and previous are the same object and not two
    // equal copies.
    EXPECT_EQ(m_machines.findPreviousById(7).get(), m_machines.findById(7).get());
    const struct
    {
        MachineMetricsGraphs graph;
        double value;
    } firsts[] = {{MachineMetricsGraphs::usedPhysicalMemory, 100},
                  {MachineMetricsGraphs::freePhysicalMemory, 200},
                  {MachineMetricsGraphs::usedVirtualMemory, 300},
                  {MachineMetricsGraphs::freeVirtualMemory, 400}};
    for (const auto &first : firsts)
        EXPECT_EQ(m_machines.findValuesById(7, first.graph), QList<double>{first.value})
            << enumToString(first.graph).toStdString();
    EXPECT_EQ(notified.count, 1) << "every sample notifies at once";

    pushAndWait(machine(7, 110));
    EXPECT_EQ(m_machines.findPreviousById(7)->usedPhysicalMemory, 100);
    EXPECT_EQ(m_machines.findById(7)->usedPhysicalMemory, 110);
    EXPECT_EQ(notified.count, 2);

    pushAndWait(queue(3, 12));
    EXPECT_EQ(m_queues.findPreviousById(3).get(), m_queues.findById(3).get());
    EXPECT_EQ(m_queues.findValuesById(3), QList<double>{12});
    // Id 7 was pushed as a machine only, so the queue store must not know it.
    EXPECT_FALSE(m_queues.findById(7)) << "each store keeps its own class";
}

TEST_F(MetricsStoresTest, RecentValuesAreCappedAt100PerGraphAnd350PerQueue)
{
    // One sample more than the cap of 100, so value 1 drops out and 2 to 101 remain. The cast to
    // qint64 comes before the shift because shifting a plain int by 40 bits is undefined; the
    // results stay below 2^53, so they convert to double exactly.
    for (int i = 1; i <= 101; ++i)
        ASSERT_EQ(m_side.push(QStringLiteral("MachineMetrics"),
                              machine(1, i, -i, qint64(i) << 40, 0).toJson().toMap()),
                  1);
    for (int i = 1; i <= 351; ++i)
        ASSERT_EQ(m_side.push(QStringLiteral("QueueMetrics"), queue(2, i).toJson().toMap()), 1);
    // The samples were pushed without waiting for each one, so all 452 are awaited here before
    // anything is read.
    waitForPushes(101 + 351);

    // Bound by reference and not copied, because the end of the test reads it again after more
    // samples have come in.
    const QList<double> &used =
        m_machines.findValuesById(1, MachineMetricsGraphs::usedPhysicalMemory);
    EXPECT_EQ(used, range(2, 101)) << "the first sample's value is gone";
    QList<double> negative;
    QList<double> huge;
    for (int i = 2; i <= 101; ++i) {
        negative.append(-i);
        huge.append(double(qint64(i) << 40));
    }
    EXPECT_EQ(m_machines.findValuesById(1, MachineMetricsGraphs::freePhysicalMemory), negative)
        << "values are never rejected";
    EXPECT_EQ(m_machines.findValuesById(1, MachineMetricsGraphs::usedVirtualMemory), huge);
    EXPECT_EQ(m_machines.findValuesById(1, MachineMetricsGraphs::freeVirtualMemory).size(), 100);
    EXPECT_EQ(m_queues.findValuesById(2), range(2, 351));
    EXPECT_EQ(m_queues.findPreviousById(2)->jobs, 350);

    // The list handed out is the stored one: it grows and drops its oldest value in place,
    // also while other machines arrive.
    pushAndWait(machine(1, 500));
    // Thirty new ids make the store's containers grow, which must not move or invalidate the list
    // that used refers to.
    for (qint64 other = 10; other < 40; ++other)
        pushAndWait(machine(other, 1));
    EXPECT_EQ(used.size(), 100);
    // The list held 2 to 101; adding 500 pushed out the 2, so it now starts at 3 and still has 100
    // values.
    EXPECT_EQ(used.first(), 3);
    EXPECT_EQ(used.last(), 500);
}

TEST_F(MetricsStoresTest, ASampleWithoutAnIdIsIgnored)
{
    NotifyCounter notified(m_queues);
    pushAndWait(queue(std::nullopt, 5));
    pushAndWait(machine(std::nullopt, 5));
    // A valid sample after the two without an id shows that the store still works, and it accounts
    // for the single notification expected below.
    pushAndWait(queue(4, 6));
    EXPECT_EQ(m_queues.findIds(), QList<qint64>{4});
    EXPECT_EQ(m_queues.length(), 1);
    EXPECT_EQ(m_queues.findValuesById(4), QList<double>{6});
    EXPECT_EQ(m_machines.length(), 0);
    EXPECT_EQ(notified.count, 1);
}

TEST_F(MetricsStoresTest, QueriesIgnoreTheRecordStoreArgumentsAndVersionsAreZero)
{
    // Id 9 arrives twice; the second sample updates its entry without moving it, so the order
    // stays 9, 4, 6.
    for (qint64 id : {9, 4, 9, 6})
        pushAndWait(machine(id, id));
    // The filter rejects everything and the parent matches no machine's position, yet all three
    // ids come back, since neither argument is applied.
    EXPECT_EQ(
        m_machines.findIds({.parentId = 4, .filter = [](const MachineMetrics &) { return false; }}),
        (QList<qint64>{9, 4, 6}))
        << "first-arrival order";
    // Gives one 0 per id asked for, including 77, which the store has never seen.
    EXPECT_EQ(m_machines.findVersions({9, 4, 77}), (QList<qint64>{0, 0, 0}));
    EXPECT_TRUE(m_machines.findValuesById(77, MachineMetricsGraphs::freeVirtualMemory).isEmpty());
    EXPECT_TRUE(m_queues.findValuesById(77).isEmpty());
    EXPECT_FALSE(m_machines.findById(std::nullopt));
    EXPECT_EQ(m_machines.managedClass(), EntityClass::MachineMetrics);
    EXPECT_EQ(m_queues.managedClass(), EntityClass::QueueMetrics);
    EXPECT_EQ(enumToString(MachineMetricsGraphs::usedVirtualMemory),
              QStringLiteral("MachineMetricsGraphs.usedVirtualMemory"));
}

TEST_F(MetricsStoresTest, SignOutEmptiesEverythingAndNotifiesEvenWhenEmpty)
{
    pushAndWait(machine(1, 1));
    pushAndWait(machine(1, 2));
    // Created after the pushes, so the counters see only what the sign-out causes.
    NotifyCounter machines(m_machines);
    NotifyCounter queues(m_queues);
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_EQ(machines.count, 1);
    EXPECT_EQ(queues.count, 1) << "an empty store notifies too";
    EXPECT_EQ(m_machines.length(), 0);
    EXPECT_FALSE(m_machines.findById(1));
    EXPECT_FALSE(m_machines.findPreviousById(1));
    EXPECT_TRUE(m_machines.findValuesById(1, MachineMetricsGraphs::usedPhysicalMemory).isEmpty());

    // Samples after sign-out start afresh.
    pushAndWait(machine(1, 3));
    // Only the new value is listed; had the old list survived, it would read 1, 2, 3.
    EXPECT_EQ(m_machines.findValuesById(1, MachineMetricsGraphs::usedPhysicalMemory),
              QList<double>{3});
}

TEST_F(MetricsStoresTest, ABurstIsReportedOnceWithThePreviousAndCurrentSamples)
{
    HeardOnBus<UsedStorageEvent> reports(m_bus);
    // Fired in one turn of the event loop, so the report's timer cannot run in between.
    const MachineMetrics first = machine(1, 1);
    // Five digits against one make this sample's text longer than the first one's, so the expected
    // length can tell previous plus current from either of them counted twice.
    const MachineMetrics second = machine(1, 22222);
    const MachineMetrics other = machine(2, 3);
    for (const MachineMetrics &m : {first, second, other})
        m_bus.fire(m);
    drainMicrotasks();
    ASSERT_TRUE(until([&] { return !reports.events.isEmpty(); }));
    // Leaves time for a second report, which must not come.
    settle();
    ASSERT_EQ(reports.events.size(), 1);
    EXPECT_EQ(reports.events[0].entityClass, EntityClass::MachineMetrics);
    // Machine 1 counts its previous and its current sample. Machine 2 has only one, which stands
    // for both and is therefore counted twice.
    EXPECT_EQ(reports.events[0].length,
              mapTextLength(first) + mapTextLength(second) + 2 * mapTextLength(other));

    // Asked for: at once, also from the queue store.
    m_bus.fire(UsedStorageRequestEvent{});
    drainMicrotasks();
    drainMicrotasks();
    // Two more reports, on top of the one from the burst. The queue store answers although it is
    // empty, with length 0.
    ASSERT_EQ(reports.events.size(), 3);
    EXPECT_EQ(reports.events[2].entityClass, EntityClass::QueueMetrics);
    EXPECT_EQ(reports.events[2].length, 0);
}

TEST_F(MetricsStoresTest, DisposeUnregistersAndEmpties)
{
    pushAndWait(machine(1, 1));
    m_machines.dispose();
    EXPECT_EQ(m_machines.length(), 0);
    // Fired directly on the bus; a store that was still listening would take the sample and have
    // length 1.
    m_bus.fire(machine(1, 2));
    drainMicrotasks();
    EXPECT_EQ(m_machines.length(), 0);
}

} // namespace
} // namespace zt
