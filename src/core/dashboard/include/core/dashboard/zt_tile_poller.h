#pragma once

#include "core/dashboard/zt_dashboard_services.h"

#include <QObject>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zt {

// The refresh of one dashboard tile: a one-shot timer of the first delay, then, after every
// pass (answered, failed or skipped while signed out), the interval again. One refresh runs at
// a time; a refresh asked for while one runs is folded into it. After dispose nothing is armed
// and a pass that ends then is dropped.
class ZTTilePoller final : public QObject
{
    Q_OBJECT
public:
    enum class Pass { answered, failed, skipped };
    using Refresh = std::function<QCoro::Task<Pass>()>;

    ZTTilePoller(ZTTileTiming timing, Refresh refresh, QObject *parent = nullptr);
    ~ZTTilePoller() override;

    // Arms the first delay (once).
    void start();
    // Refreshes at once (the pending timer is dropped); nothing when one runs or after dispose.
    void refreshNow();
    void dispose();

    bool isArmed() const { return m_timer.isActive(); }
    bool isRefreshing() const { return m_refreshing; }
    bool isDisposed() const { return m_disposed; }
    int passes() const { return m_passes; }

Q_SIGNALS:
    void passed(zt::ZTTilePoller::Pass pass);

private:
    QCoro::Task<> run();

    ZTTileTiming m_timing;
    Refresh m_refresh;
    QTimer m_timer;
    bool m_started = false;
    bool m_refreshing = false;
    bool m_disposed = false;
    int m_passes = 0;
};

} // namespace zt
