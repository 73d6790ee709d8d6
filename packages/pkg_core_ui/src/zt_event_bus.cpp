/*
 * Keeps listeners in a list ordered by id and delivers an event to those of its type in the order
 * they subscribed. A subscription is a handle made of the bus and an id; cancelling it, or
 * destroying the listener's context, ends in remove. Closing the bus empties the list, and later
 * calls to add give inactive subscriptions.
 */
#include "pkg_core_ui/zt_event_bus.h"

#include <algorithm>
#include <exception>

namespace zt {

ZTEventBusSubscription::ZTEventBusSubscription(ZTEventBus *bus, int id)
    : m_bus(bus)
    , m_id(id)
{}

// The source is emptied, so cancelling it later cannot remove the listener that now belongs to
// this handle.
ZTEventBusSubscription::ZTEventBusSubscription(ZTEventBusSubscription &&other) noexcept
    : m_bus(std::exchange(other.m_bus, nullptr))
    , m_id(std::exchange(other.m_id, 0))
{}

ZTEventBusSubscription &ZTEventBusSubscription::operator=(ZTEventBusSubscription &&other) noexcept
{
    // A self-move must do nothing, because cancel() would end the very listener being kept.
    // Otherwise the listener held so far is cancelled before the new one is taken over.
    if (this != &other) {
        cancel();
        m_bus = std::exchange(other.m_bus, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void ZTEventBusSubscription::cancel()
{
    if (m_bus)
        m_bus->remove(m_id);
    m_bus = nullptr;
    m_id = 0;
}

bool ZTEventBusSubscription::isActive() const
{
    return m_bus && m_bus->contains(m_id);
}

ZTEventBus::ZTEventBus(QObject *parent)
    : QObject(parent)
{}

ZTEventBusSubscription ZTEventBus::add(EventType type, QObject *context, Handler handler)
{
    if (m_closed)
        return {};
    // Ids only grow and are appended, so the list stays sorted by id; the binary search in deliver
    // depends on that.
    const int id = m_nextId++;
    // The flag records whether a context was given at all, so deliver can tell a listener without
    // one from a listener whose context has gone.
    Listener listener{
        id, type, context, context != nullptr, std::make_shared<const Handler>(std::move(handler)),
        {}};
    if (context)
        listener.contextGone =
            connect(context, &QObject::destroyed, this, [this, id] { remove(id); });
    m_listeners.push_back(std::move(listener));
    return ZTEventBusSubscription(this, id);
}

void ZTEventBus::close()
{
    m_closed = true;
    for (const auto &listener : m_listeners)
        disconnect(listener.contextGone);
    m_listeners.clear();
}

bool ZTEventBus::hasListener(const EventType &type) const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [&type](const Listener &l) { return l.type == type; });
}

void ZTEventBus::deliver(const EventType &type, int upTo, const void *event)
{
    // A handler may subscribe, cancel or close the bus, or destroy it: each step looks up the
    // next listener after the last one called, and stops once the bus is gone.
    const QPointer<ZTEventBus> self(this);
    int last = 0;
    while (self) {
        auto it = std::upper_bound(m_listeners.begin(), m_listeners.end(), last,
                                   [](int id, const Listener &l) { return id < l.id; });
        // Stops at the next listener of this type or at the first id not below upTo. With ids 1,
        // 2, 3 and upTo 3, listeners 1 and 2 can be called and 3 cannot.
        it = std::find_if(it, m_listeners.end(),
                          [&](const Listener &l) { return l.id >= upTo || l.type == type; });
        if (it == m_listeners.end() || it->id >= upTo)
            return;
        last = it->id;
        if (it->guarded && !it->context)
            continue;
        // This copy keeps the handler alive while it runs, even if it cancels itself and its list
        // entry is erased. The iterator is not used after the call for the same reason.
        const std::shared_ptr<const Handler> handler = it->handler;
        try {
            (*handler)(event);
        } catch (const std::exception &e) {
            // One handler's std::exception does not keep the event from the next listener;
            // anything thrown of another type leaves deliver.
            logger().log(Level::SEVERE, QString::fromUtf8(e.what()));
        }
    }
}

void ZTEventBus::remove(int id)
{
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [id](const Listener &l) { return l.id == id; });
    // An unknown id is normal here: the context may have gone, or the bus may have been closed,
    // before the handle is cancelled.
    if (it == m_listeners.end())
        return;
    disconnect(it->contextGone);
    m_listeners.erase(it);
}

bool ZTEventBus::contains(int id) const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [id](const Listener &l) { return l.id == id; });
}

} // namespace zt
