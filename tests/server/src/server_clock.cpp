/*
 * Pushes the current time over the side channel at a steady period, in UTC with milliseconds, and
 * counts the pushes.
 */
#include "test_server/server_clock.h"

namespace zt {

ServerClock::ServerClock(SideChannel &side, QObject *parent)
    : QObject(parent)
    , m_side(side)
{
    connect(&m_timer, &QTimer::timeout, this, &ServerClock::tick);
}

void ServerClock::start(std::chrono::milliseconds period)
{
    m_timer.start(period);
    // QTimer first fires after a full period; this sends one at once.
    tick();
}

void ServerClock::stop()
{
    m_timer.stop();
}

void ServerClock::tick()
{
    ++m_ticks;
    m_side.push(
        QStringLiteral("CorvaneServerTime"),
        JsonMap::create({{QStringLiteral("time"), now().toUTC().toString(Qt::ISODateWithMs)}}));
}

} // namespace zt
