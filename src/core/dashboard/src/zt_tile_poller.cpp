#include "core/dashboard/zt_tile_poller.h"

#include "pkg_core/zt_detach.h"

#include <QPointer>

#include <exception>

namespace zt {

ZTTilePoller::ZTTilePoller(ZTTileTiming timing, Refresh refresh, QObject *parent)
    : QObject(parent)
    , m_timing(timing)
    , m_refresh(std::move(refresh))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { detach(run(), "refreshing a tile"); });
}

ZTTilePoller::~ZTTilePoller() = default;

void ZTTilePoller::start()
{
    if (m_started || m_disposed)
        return;
    m_started = true;
    m_timer.start(m_timing.firstDelay);
}

void ZTTilePoller::refreshNow()
{
    if (m_disposed || m_refreshing)
        return;
    m_started = true;
    m_timer.stop();
    detach(run(), "refreshing a tile");
}

void ZTTilePoller::dispose()
{
    m_disposed = true;
    m_timer.stop();
}

QCoro::Task<> ZTTilePoller::run()
{
    if (m_disposed || m_refreshing || !m_refresh)
        co_return;
    m_refreshing = true;
    QPointer<ZTTilePoller> self(this);
    Pass pass = Pass::failed;
    try {
        pass = co_await m_refresh();
    } catch (...) {
        // A refresh that throws counts as failed: the tile must go on refreshing.
        pass = Pass::failed;
    }
    if (!self)
        co_return;
    m_refreshing = false;
    if (m_disposed)
        co_return;
    ++m_passes;
    m_timer.start(m_timing.interval);
    Q_EMIT passed(pass);
}

} // namespace zt
