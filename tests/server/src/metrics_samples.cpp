/*
 * Pushes made-up machine and queue metrics to the side channel, one round at a time. A timer calls
 * pushRound, which builds a sample per machine and per queue from the round number and then counts
 * the round up. The values follow a sine wave over the rounds, so apart from the time stamps a
 * given round yields the same figures each time.
 */
#include "test_server/metrics_samples.h"

#include "test_server/side_channel.h"

#include <QtMath>

#include <array>

namespace zt {

namespace {

constexpr qint64 kGb = 1'000'000'000;

const std::array<QString, MetricsSamples::kQueues> &queueNames()
{
    // The position is the queue's number in queueSample, so the order matters.
    static const std::array<QString, MetricsSamples::kQueues> names{
        QStringLiteral("pod_corvane_mail"), QStringLiteral("pod_corvane_penrova"),
        QStringLiteral("render")};
    return names;
}

// A wave between 0 and 1 with its own phase, one step a round.
double wave(int round, int phase)
{
    // A full wave takes about 50 rounds (8 times 2π), and each phase step shifts it by 7 rounds.
    // Round 0 with phase 0 gives 0.5.
    return (1.0 + std::sin((round + phase * 7) / 8.0)) / 2.0;
}

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

MetricsSamples::MetricsSamples(SideChannel &side, QObject *parent)
    : QObject(parent)
    , m_side(side)
{
    connect(&m_timer, &QTimer::timeout, this, &MetricsSamples::pushRound);
}

// Pushes the first round at once instead of after one period. Starting again restarts the timer
// but goes on with the round count.
void MetricsSamples::start(std::chrono::milliseconds period)
{
    m_timer.start(period);
    pushRound();
}

void MetricsSamples::stop()
{
    m_timer.stop();
}

void MetricsSamples::pushRound()
{
    // Read once, so that the samples of a round share one time; the counter moves on last, so they
    // share the version too.
    const QDateTime time = now();
    for (int machine = 0; machine < kMachines; ++machine)
        m_side.push(QStringLiteral("MachineMetrics"), machineSample(machine, m_rounds, time));
    for (int queue = 0; queue < kQueues; ++queue)
        m_side.push(QStringLiteral("QueueMetrics"), queueSample(queue, m_rounds, time));
    ++m_rounds;
}

JsonMapPtr MetricsSamples::machineSample(int machine, int round, const QDateTime &time)
{
    const qint64 totalPhysical = (machine == 0 ? 16 : 8) * kGb;
    // Stays between 30 and 70 percent of the total and is cut down to whole millions. Machine 0 in
    // round 0 has a wave of 0.5, so 16 GB times 0.5 gives 8 GB used.
    const qint64 usedPhysical =
        qint64(totalPhysical * (0.3 + 0.4 * wave(round, machine))) / 1'000'000 * 1'000'000;
    const qint64 totalVirtual = 2 * totalPhysical;
    // Adds 0.1 GB for the first machine and 0.2 GB for the second.
    const qint64 usedVirtual = usedPhysical + qint64(0.1 * kGb * (1 + machine));
    const QString when = timeText(time);
    JsonMapPtr sample = JsonMap::create({
        {QStringLiteral("id"), JsonValue(kFirstMachineId + machine)},
        {QStringLiteral("time"), JsonValue(when)},
        {QStringLiteral("version"), JsonValue(qint64(round))},
        {QStringLiteral("serverId"), JsonValue(QStringLiteral("corvane-%1").arg(machine + 1))},
        {QStringLiteral("osVersion"), JsonValue(QStringLiteral("6.1.0"))},
        {QStringLiteral("osType"), JsonValue(QStringLiteral("linux"))},
        {QStringLiteral("buildVersion"), JsonValue(QStringLiteral("26.12"))},
        {QStringLiteral("buildRevision"), JsonValue(QStringLiteral("r4711"))},
        {QStringLiteral("buildSemver"), JsonValue(QStringLiteral("26.12.%1").arg(machine))},
        {QStringLiteral("cpuCores"), JsonValue(qint64(8))},
        {QStringLiteral("freePhysicalMemory"), JsonValue(totalPhysical - usedPhysical)},
        {QStringLiteral("totalPhysicalMemory"), JsonValue(totalPhysical)},
        {QStringLiteral("usedPhysicalMemory"), JsonValue(usedPhysical)},
        {QStringLiteral("freeVirtualMemory"), JsonValue(totalVirtual - usedVirtual)},
        {QStringLiteral("totalVirtualMemory"), JsonValue(totalVirtual)},
        {QStringLiteral("usedVirtualMemory"), JsonValue(usedVirtual)},
        {QStringLiteral("customerId"), JsonValue(qint64(0))},
        {QStringLiteral("name"), JsonValue(QStringLiteral("corvane-%1").arg(machine + 1))},
        {QStringLiteral("active"), JsonValue(true)},
        {QStringLiteral("createdAt"), JsonValue(when)},
    });
    // The second machine does not tell its system's name.
    if (machine == 0)
        sample->set(QStringLiteral("osName"), JsonValue(QStringLiteral("Linux")));
    return sample;
}

JsonMapPtr MetricsSamples::queueSample(int queue, int round, const QDateTime &time)
{
    const QString &name = queueNames().at(size_t(queue));
    const QString when = timeText(time);
    // Jobs run from 0 to 40. Consumers run from 1 to 3 and change every ten rounds: round 25 of
    // queue 2 gives 1 + (2 + 2) % 3 = 2.
    return JsonMap::create({
        {QStringLiteral("id"), JsonValue(kFirstQueueId + queue)},
        {QStringLiteral("time"), JsonValue(when)},
        {QStringLiteral("version"), JsonValue(qint64(round))},
        {QStringLiteral("serverId"), JsonValue(QStringLiteral("corvane-1"))},
        {QStringLiteral("name"), JsonValue(name)},
        {QStringLiteral("jobs"), JsonValue(qint64(qRound(40 * wave(round, queue + 1))))},
        {QStringLiteral("consumers"), JsonValue(qint64(1 + (round / 10 + queue) % 3))},
        {QStringLiteral("customerId"), JsonValue(qint64(0))},
        {QStringLiteral("active"), JsonValue(true)},
        {QStringLiteral("createdAt"), JsonValue(when)},
    });
}

} // namespace zt
