/*
 * Keeps a count of the trace listeners on the bus, raised by listenAll and lowered when a
 * listener's subscription ends.
 */
#include "pkg_penrova/bus/penrova_event_bus.h"

#include <QPointer>

namespace zt::penrova {

PenrovaEventBus::PenrovaEventBus(QObject *parent)
    : QObject(parent)
{}

ZTSubscription PenrovaEventBus::listenAll(std::function<void(const QString &)> handler)
{
    ++m_tracers;
    auto held = std::make_shared<ZTEventBusSubscription>(m_bus.listen<Traced>(
        nullptr, [handler = std::move(handler)](const Traced &traced) { handler(traced.text); }));
    return ZTSubscription([held, bus = QPointer<PenrovaEventBus>(this)] {
        // Tested before cancel(), so a repeated call does not lower the count twice.
        if (held->isActive() && bus)
            --bus->m_tracers;
        held->cancel();
    });
}

} // namespace zt::penrova
