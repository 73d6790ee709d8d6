/*
 * Keeps one process-wide table of event-bus subscriptions, keyed by subscriber object and handler
 * bytes, so that a handler can be cancelled without its owner holding the subscription. connect
 * replaces an entry that has the same key. An entry leaves the table through disconnect or when
 * its subscriber is destroyed.
 */
#include "pkg_core_ui/event_bus_extension.h"

#include <map>

namespace zt {

namespace {

// The bus is not part of the key: the same subscriber and handler on a second bus replace the
// entry made for the first.
struct Key
{
    const QObject *subscriber = nullptr;
    QByteArray handler;
    bool operator<(const Key &other) const
    {
        return std::tie(subscriber, handler) < std::tie(other.subscriber, other.handler);
    }
};

struct Entry
{
    ZTEventBusSubscription subscription;
    QMetaObject::Connection subscriberGone;
};

// The registry's own object is the context of the connections that watch subscribers.
struct Registry
{
    QObject context;
    std::map<Key, Entry> handlers;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// Gives QObject(files) for an object named files, and the class name with the address in hex when
// the object name is empty.
QString subscriberText(const QObject *subscriber)
{
    const QString name = subscriber->objectName();
    return QString::fromLatin1(subscriber->metaObject()->className()) +
           (name.isEmpty() ? QStringLiteral("@0x%1").arg(quintptr(subscriber), 0, 16)
                           : QStringLiteral("(%1)").arg(name));
}

QString keyText(const QObject *subscriber, const QString &handler)
{
    return QStringLiteral("(%1, %2)").arg(subscriberText(subscriber), handler);
}

} // namespace

int EventBusExtension::subscriptionCount()
{
    return static_cast<int>(registry().handlers.size());
}

const ZTEventBusSubscription &EventBusExtension::connect(QObject *subscriber, const QByteArray &key,
                                                         HandlerText text,
                                                         ZTEventBusSubscription subscription)
{
    auto &handlers = registry().handlers;
    if (handlers.count(Key{subscriber, key})) {
        logger().log(Level::WARNING,
                     subscriberText(subscriber) + QStringLiteral(" already listens to ") + text());
        disconnect(subscriber, key, text);
    }
    Entry entry{std::move(subscription), {}};
    // The lambda uses the captured pointer only as a key and never dereferences it, since the
    // subscriber is already being destroyed when it runs.
    entry.subscriberGone =
        QObject::connect(subscriber, &QObject::destroyed, &registry().context, [subscriber, key] {
            registry().handlers.erase(Key{subscriber, key});
        });
    // References into a std::map survive other insertions and erasures, so the returned
    // subscription stays valid until this very entry is erased or replaced.
    auto &stored = handlers[Key{subscriber, key}] = std::move(entry);
    // Every screen registers its handlers as it is made: the texts only for a written record.
    if (logger().isLoggable(Level::FINEST))
        logger().log(Level::FINEST,
                     subscriberText(subscriber) + QStringLiteral(" listens to ") + text());
    return stored.subscription;
}

void EventBusExtension::disconnect(QObject *subscriber, const QByteArray &key, HandlerText text)
{
    auto &handlers = registry().handlers;
    auto it = handlers.find(Key{subscriber, key});
    const bool found = it != handlers.end();
    if (found) {
        it->second.subscription.cancel();
        // Without this, every replaced or cancelled handler would leave one more watch connection
        // on a living subscriber.
        QObject::disconnect(it->second.subscriberGone);
        handlers.erase(it);
    }
    // Leaves before text() is called, so the handler text is built only when it will be written.
    if (!logger().isLoggable(Level::FINEST))
        return;
    logger().log(Level::FINEST, (found ? QStringLiteral("## Cancelling listener for ")
                                       : QStringLiteral("## No handler stored for ")) +
                                    keyText(subscriber, text()));
    logger().log(Level::FINEST, QStringLiteral("## listener count: %1").arg(handlers.size()));
}

} // namespace zt
