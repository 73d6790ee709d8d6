#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace zt {

class ZTEventBus;

// One subscription of the bus; cancelled when it goes. Move-only.
class ZTEventBusSubscription final
{
public:
    ZTEventBusSubscription() = default;
    ZTEventBusSubscription(ZTEventBus *bus, int id);
    ZTEventBusSubscription(ZTEventBusSubscription &&other) noexcept;
    ZTEventBusSubscription &operator=(ZTEventBusSubscription &&other) noexcept;
    ZTEventBusSubscription(const ZTEventBusSubscription &) = delete;
    ZTEventBusSubscription &operator=(const ZTEventBusSubscription &) = delete;
    ~ZTEventBusSubscription() { cancel(); }

    void cancel();
    bool isActive() const;
    const ZTEventBus *bus() const { return m_bus; }

private:
    QPointer<ZTEventBus> m_bus;
    int m_id = 0;
};

// The application event bus: events are plain values selected by their exact type. fire()
// returns at once; each event is delivered in a deferred task of its own (the same queue as all
// deferred work, so in firing order) to the listeners subscribed when it was fired and still
// subscribed. A listener whose context object is destroyed is dropped, so no handler ever runs
// on a destroyed object.
class ZTEventBus final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTEventBus")

    explicit ZTEventBus(QObject *parent = nullptr);

    template <class E>
    [[nodiscard]] ZTEventBusSubscription listen(QObject *context,
                                                std::function<void(const E &)> handler)
    {
        return add(EventType::of<E>(), context, [handler = std::move(handler)](const void *event) {
            handler(*static_cast<const E *>(event));
        });
    }

    template <class E>
    void fire(E event)
    {
        const EventType type = EventType::of<E>();
        if (m_closed || !hasListener(type))
            return;
        // The event lives in the deferred task itself, one allocation per event; the listeners
        // are those with a smaller id than the next one given out now.
        scheduleMicrotask(
            [bus = QPointer<ZTEventBus>(this), event = std::move(event), type, upTo = m_nextId] {
                if (bus)
                    bus->deliver(type, upTo, &event);
            });
    }

    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    // Ends the bus for everybody: every listener is dropped, events already fired are not
    // delivered, and later fires and listens do nothing.
    void close();
    bool isClosed() const { return m_closed; }

private:
    friend class ZTEventBusSubscription;
    using Handler = std::function<void(const void *)>;
    // An event's type with its hash, made once per type: the listeners' types are compared by
    // hash first, since comparing two different types compares their names as texts, and
    // every fire and delivery walks past the listeners of other types.
    struct EventType
    {
        std::type_index type;
        std::size_t hash;

        template <class E>
        static EventType of()
        {
            static const EventType made{std::type_index(typeid(E)),
                                        std::type_index(typeid(E)).hash_code()};
            return made;
        }
        bool operator==(const EventType &other) const
        {
            return hash == other.hash && type == other.type;
        }
    };
    struct Listener
    {
        int id = 0;
        EventType type;
        QPointer<QObject> context;
        bool guarded = false; // had a context, so runs only while it lives
        // Shared, so a delivery keeps the handler alive for its call (the handler may cancel
        // its own subscription) without copying the callable.
        std::shared_ptr<const Handler> handler;
        QMetaObject::Connection contextGone;
    };

    ZTEventBusSubscription add(EventType type, QObject *context, Handler handler);
    bool hasListener(const EventType &type) const;
    // Calls the listeners of the type with an id below upTo, in subscription order.
    void deliver(const EventType &type, int upTo, const void *event);
    void remove(int id);
    bool contains(int id) const;

    std::vector<Listener> m_listeners; // in subscription order, so by ascending id
    int m_nextId = 1;
    bool m_closed = false;
};

} // namespace zt
