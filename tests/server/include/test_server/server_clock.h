#pragma once

#include "test_server/side_channel.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zt {

// The server's clock: while it runs it pushes CorvaneServerTime with the time now on the
// server-time streams once every period, as a server keeps its clients' clocks. It stays off
// until started, so that in-process tests see only the pushes they make.
class ServerClock final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultPeriod{1000};

    explicit ServerClock(SideChannel &side, QObject *parent = nullptr);

    // Pushes at once and then every period; again with a new period when already running.
    void start(std::chrono::milliseconds period = kDefaultPeriod);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    // The pushes since the clock was made.
    int ticks() const { return m_ticks; }

    // The time a push tells (default: this machine's, in UTC).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

private:
    void tick();

    SideChannel &m_side;
    QTimer m_timer;
    int m_ticks = 0;
};

} // namespace zt
