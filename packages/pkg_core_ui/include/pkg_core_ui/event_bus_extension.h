#pragma once

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstring>
#include <memory>
#include <typeinfo>

namespace zt {

// The process-wide registry of bus subscriptions, one per (subscriber, handler method) across
// all buses and event types. Registering a pair again warns and replaces the old subscription;
// unregistering cancels it. A subscriber that is destroyed loses its subscriptions by itself.
class EventBusExtension final
{
public:
    ZT_DECLARE_LOGGER("EventBusExtension")

    // Subscribes subscriber->handler to the events E of bus. The subscription is the registry's.
    template <class E, class S>
    static const ZTEventBusSubscription &registerHandler(ZTEventBus &bus, S *subscriber,
                                                         void (S::*handler)(const E &))
    {
        static_assert(std::is_base_of_v<QObject, S>, "a subscriber is a QObject");
        auto subscription = bus.listen<E>(
            subscriber, [subscriber, handler](const E &e) { (subscriber->*handler)(e); });
        return connect(subscriber, handlerKey(handler), &handlerText<decltype(handler)>,
                       std::move(subscription));
    }

    template <class S, class E>
    static void unregisterHandler(S *subscriber, void (S::*handler)(const E &))
    {
        disconnect(subscriber, handlerKey(handler), &handlerText<decltype(handler)>);
    }

    static int subscriptionCount();

private:
    // The handler's name for the log, demangled only for a record that is written.
    using HandlerText = QString (*)();

    template <class M>
    static QByteArray handlerKey(M handler)
    {
        QByteArray key(typeid(M).name());
        key.append(reinterpret_cast<const char *>(&handler), sizeof handler);
        return key;
    }
    template <class M>
    static QString handlerText()
    {
        return demangledTypeName(typeid(M).name());
    }

    static const ZTEventBusSubscription &connect(QObject *subscriber, const QByteArray &key,
                                                 HandlerText text,
                                                 ZTEventBusSubscription subscription);
    static void disconnect(QObject *subscriber, const QByteArray &key, HandlerText text);
};

} // namespace zt
