#pragma once

#include "core/apps/zt_application_events.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace zt {

class ZTEventBus;

// Opens one application, slideout or dialog: fires the starting event, and after a short delay
// either a start event or, with a push value, an info request that turns into a push to the
// matching open instance or a start. Each launch makes its own launcher; it lives until its
// exchange ends (or with the bus, its parent), so a caller that goes away does not stop it.
class ZTApplicationLauncherService final : public QObject, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTApplicationLauncherService")
    static constexpr std::chrono::milliseconds kDefaultDelay{500};

    // applicationId: the new component's own componentId for a top-level application, the
    // parent's componentId for a slideout.
    ZTApplicationLauncherService(ZTApplicationInfo info, QString applicationId, ZTEventBus &bus,
                                 std::chrono::milliseconds delay = kDefaultDelay);

    // A start page (no push value, a tab): the container lands it only while no tab is open.
    // Set before doLaunch.
    void setStartPage(bool startPage) { m_startPage = startPage; }

    // Returns at once; the exchange runs on the bus.
    void doLaunch();

    const ZTApplicationInfo &info() const { return m_info; }
    const QString &applicationId() const { return m_applicationId; }

Q_SIGNALS:
    // The exchange is over; `opened` is false only for a start page declined as it landed.
    void finished(bool opened);

private:
    void onDelayElapsed();
    void EB_ApplicationInfoResponse(const ZTApplicationInfoResponseEvent &event);
    void EB_ApplicationStarted(const ZTApplicationStartedEvent &event);
    void EB_ApplicationStartDeclined(const ZTApplicationStartDeclinedEvent &event);
    void finish(bool opened = true);

    ZTApplicationInfo m_info;
    QString m_applicationId;
    QPointer<ZTEventBus> m_bus;
    QTimer m_delay;
    bool m_launched = false;
    bool m_startPage = false;
    bool m_finished = false;
};

} // namespace zt
