#pragma once

#include "pkg_core/json_value.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zt {

class SideChannel;

// What the server reports about itself: while running, once every period, one MachineMetrics
// sample for each of two machines (the second reports no "osName") and one QueueMetrics sample
// for each of the queues "pod_corvane_mail", "pod_corvane_penrova" and "render", pushed through
// SideChannel::push. The figures move from round to round (used memory and queue lengths on
// slow waves, free memory opposite), so every card changes. Off until started, as the clock.
class MetricsSamples final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kFirstMachineId = 2150;
    static constexpr qint64 kFirstQueueId = 2160;
    static constexpr int kMachines = 2;
    static constexpr int kQueues = 3;

    explicit MetricsSamples(SideChannel &side, QObject *parent = nullptr);

    // Pushes a round at once and then every period; again with a new period when running.
    void start(std::chrono::milliseconds period);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    // The rounds pushed so far.
    int rounds() const { return m_rounds; }
    // Pushes one round now.
    void pushRound();

    // The samples of round n (from 0), as pushed.
    static JsonMapPtr machineSample(int machine, int round, const QDateTime &time);
    static JsonMapPtr queueSample(int queue, int round, const QDateTime &time);

    // The time the samples tell (default: this machine's, in UTC).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

private:
    SideChannel &m_side;
    QTimer m_timer;
    int m_rounds = 0;
};

} // namespace zt
