/*
 * Runs one launch as an exchange of events on the bus, then reports the outcome through finished()
 * and deletes itself. doLaunch() announces the start and waits out a delay. After it, an info with
 * a push value first asks whether the application is open, and the response leads to a push or a
 * start; an info without one is started directly. The handlers registered at a given moment mark
 * the step the exchange has reached. Events carrying another application id are ignored.
 */
#include "core/apps/zt_application_launcher_service.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/event_bus_extension.h"

namespace zt {

// The bus is the QObject parent, so a launcher whose exchange never ends is destroyed with the bus
// at the latest.
ZTApplicationLauncherService::ZTApplicationLauncherService(ZTApplicationInfo info,
                                                           QString applicationId, ZTEventBus &bus,
                                                           std::chrono::milliseconds delay)
    : QObject(&bus)
    , m_info(std::move(info))
    , m_applicationId(std::move(applicationId))
    , m_bus(&bus)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(delay);
    connect(&m_delay, &QTimer::timeout, this, &ZTApplicationLauncherService::onDelayElapsed);
}

void ZTApplicationLauncherService::doLaunch()
{
    if (m_launched || !m_bus)
        return; // a launcher runs one exchange
    m_launched = true;
    trace(logger(), m_info.toString());
    m_bus->fire(ZTApplicationStartingEvent{});
    EventBusExtension::registerHandler(*m_bus, this,
                                       &ZTApplicationLauncherService::EB_ApplicationInfoResponse);
    m_delay.start();
}

void ZTApplicationLauncherService::onDelayElapsed()
{
    if (!m_bus)
        return;
    // The lambdas below capture the bus and the event by value and not this object, so they can
    // still run after the launcher is gone. The QPointer turns null if the bus dies first, hence
    // the test before firing.
    QPointer<ZTEventBus> bus = m_bus;
    if (m_info.hasPushValue()) {
        scheduleMicrotask([bus, event = ZTApplicationInfoRequestEvent{m_applicationId, m_info}] {
            if (bus)
                bus->fire(event);
        });
        return;
    }
    // Without a push value only the started event is awaited: an info response meant for a
    // control of the same application must not start or push a second time.
    EventBusExtension::unregisterHandler(this,
                                         &ZTApplicationLauncherService::EB_ApplicationInfoResponse);
    EventBusExtension::registerHandler(*m_bus, this,
                                       &ZTApplicationLauncherService::EB_ApplicationStarted);
    // Whether a start page lands is decided where it lands, in the order the starts arrive.
    const bool startPage = m_startPage && !m_info.parentId && !m_info.modal;
    // A decline is listened for only when the start event carries the start page flag, that is
    // with neither a parent nor a modal info.
    if (startPage)
        EventBusExtension::registerHandler(
            *m_bus, this, &ZTApplicationLauncherService::EB_ApplicationStartDeclined);
    scheduleMicrotask([bus, event = ZTApplicationStartEvent{m_applicationId, m_info, startPage}] {
        if (bus)
            bus->fire(event);
    });
    // Finishing here does not cancel the start scheduled above, as its lambda holds its own
    // copies.
    if (m_info.modal && !m_info.parentId)
        finish(); // a dialog reports no start
}

void ZTApplicationLauncherService::EB_ApplicationInfoResponse(
    const ZTApplicationInfoResponseEvent &event)
{
    trace(logger());
    if (event.applicationId != m_applicationId || !m_bus)
        return;
    // Unregistering before acting makes the first fitting response the only one that counts; a
    // second one cannot start or push again.
    EventBusExtension::unregisterHandler(this,
                                         &ZTApplicationLauncherService::EB_ApplicationInfoResponse);
    QPointer<ZTEventBus> bus = m_bus;
    if (!event.foundInfo) {
        // The application is not open, so it gets started. The handler goes in before the start is
        // scheduled, so the started event cannot be missed.
        EventBusExtension::registerHandler(*m_bus, this,
                                           &ZTApplicationLauncherService::EB_ApplicationStarted);
        scheduleMicrotask([bus, start = ZTApplicationStartEvent{m_applicationId, m_info}] {
            if (bus)
                bus->fire(start);
        });
        return;
    }
    // The application is open: the push goes to the component id of the info that was found, with
    // the value from this launcher's own info.
    scheduleMicrotask(
        [bus, push = ZTApplicationPushEvent{event.foundInfo->componentId, m_info.pushValue}] {
            if (bus)
                bus->fire(push);
        });
    finish(); // a push reports no start
}

void ZTApplicationLauncherService::EB_ApplicationStarted(const ZTApplicationStartedEvent &event)
{
    trace(logger());
    if (event.applicationId != m_applicationId)
        return;
    EventBusExtension::unregisterHandler(this,
                                         &ZTApplicationLauncherService::EB_ApplicationStarted);
    if (m_bus && m_info.hasPushValue() && event.info.componentUnique == m_info.componentUnique &&
        event.info.payload == m_info.payload)
        m_bus->fire(ZTApplicationInfoRequestEvent{m_applicationId, m_info});
    finish();
}

void ZTApplicationLauncherService::EB_ApplicationStartDeclined(
    const ZTApplicationStartDeclinedEvent &event)
{
    trace(logger());
    if (event.applicationId == m_applicationId)
        finish(false);
}

void ZTApplicationLauncherService::finish(bool opened)
{
    // Several paths lead here, and this guard keeps finished() from being emitted twice.
    if (m_finished)
        return;
    m_finished = true;
    // Every handler is taken off whatever path led here, although some were dropped in an earlier
    // step.
    EventBusExtension::unregisterHandler(this,
                                         &ZTApplicationLauncherService::EB_ApplicationInfoResponse);
    EventBusExtension::unregisterHandler(this,
                                         &ZTApplicationLauncherService::EB_ApplicationStarted);
    EventBusExtension::unregisterHandler(
        this, &ZTApplicationLauncherService::EB_ApplicationStartDeclined);
    Q_EMIT finished(opened);
    // Deletion is deferred because this runs inside the launcher's own handlers and slots, which
    // still have to return.
    deleteLater();
}

} // namespace zt
