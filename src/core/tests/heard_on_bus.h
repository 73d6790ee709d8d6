#pragma once

#include "pkg_core_ui/zt_event_bus.h"

#include <QList>
#include <QObject>

namespace zt {

// Every event of one type that the bus delivered, in order.
template <class E>
class HeardOnBus
{
public:
    explicit HeardOnBus(ZTEventBus &bus)
        : m_subscription(bus.listen<E>(&m_context, [this](const E &e) { events.append(e); }))
    {}
    QList<E> events;

private:
    QObject m_context;
    ZTEventBusSubscription m_subscription;
};

} // namespace zt
