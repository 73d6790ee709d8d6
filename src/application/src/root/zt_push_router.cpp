/*
 * Listens to the client's notification endpoints and puts each pushed record on the event bus,
 * counting as it goes. After open, every record passes through fireRecord until cancel or the
 * destructor ends the subscriptions. The two counts survive a cancel and a new open; reset sets
 * them back to zero.
 */
#include "application/root/zt_push_router.h"

#include "core/events/app_events.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "zt_record_bus.h"

#include <algorithm>

namespace zt {

namespace {

// The two groups whose records count as notifications; every other group's as messages.
bool isNotifyGroup(const QString &wireName)
{
    return wireName == QLatin1String("corvaneEntityLocks") ||
           wireName == QLatin1String("corvaneEntityNotifier");
}

} // namespace

ZTPushRouter::ZTPushRouter(Client &client, ZTEventBus &bus)
    : m_client(client)
    , m_bus(bus)
{}

ZTPushRouter::~ZTPushRouter()
{
    // The data handlers hold a bare this, so they must be cancelled before the members go.
    cancel();
}

void ZTPushRouter::open()
{
    // Without this a second open would deliver every record twice.
    cancel();
    for (NotifyingEndpointRef *endpoint : m_client.notificationEndpoints()) {
        const bool notify = isNotifyGroup(endpoint->name());
        const QString name = endpoint->name();
        ZTStreamHandlers<std::any> handlers;
        handlers.onData = [this, notify](const std::any &record) {
            fireRecord(record, notify ? m_notifyCount : m_messageCount);
        };
        // The name is copied into the handler, which therefore does not need the endpoint; an
        // error is only logged, with no new subscription.
        handlers.onError = [name](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                logger().log(Level::FINE, name + QStringLiteral(" notifications ended: ") +
                                              QString::fromUtf8(e.what()));
            } catch (...) {
                logger().log(Level::FINE, name + QStringLiteral(" notifications ended"));
            }
        };
        m_subscriptions.push_back(endpoint->notifications().listen(std::move(handlers)));
    }
}

void ZTPushRouter::cancel()
{
    for (ZTSubscription &subscription : m_subscriptions)
        subscription.cancel();
    m_subscriptions.clear();
}

void ZTPushRouter::reset()
{
    m_messageCount = 0;
    m_notifyCount = 0;
    cancel();
}

int ZTPushRouter::openSubscriptionCount() const
{
    // A stream that ended by itself stays in the list until cancel, so the list's size would count
    // too many.
    return int(std::count_if(m_subscriptions.begin(), m_subscriptions.end(),
                             [](const ZTSubscription &s) { return s.isActive(); }));
}

void ZTPushRouter::fireRecord(const std::any &record, qint64 &counter)
{
    if (logger().isLoggable(Level::FINEST))
        logger().log(Level::FINEST,
                     QStringLiteral("pushed ") + demangledTypeName(record.type().name()));
    if (!fireWireRecord(m_bus, record))
        logger().log(Level::FINE, QStringLiteral("pushed value of no wire class: ") +
                                      demangledTypeName(record.type().name()));
    // Records of no wire class count too. The counter refers to one of the two members, so the
    // event below already carries the new total: a third message after one notification sends {3,
    // 1}.
    ++counter;
    m_bus.fire(WebSocketInfoEvent{m_messageCount, m_notifyCount});
}

} // namespace zt
