#include "pkg_core_ui/zt_event_bus.h"

#include <algorithm>
#include <exception>

namespace zt {

ZTEventBusSubscription::ZTEventBusSubscription(ZTEventBus *bus, int id)
    : m_bus(bus)
    , m_id(id)
{}

ZTEventBusSubscription::ZTEventBusSubscription(ZTEventBusSubscription &&other) noexcept
    : m_bus(std::exchange(other.m_bus, nullptr))
    , m_id(std::exchange(other.m_id, 0))
{}

ZTEventBusSubscription &ZTEventBusSubscription::operator=(ZTEventBusSubscription &&other) noexcept
{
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

ZTEventBusSubscription ZTEventBus::add(std::type_index type, QObject *context, Handler handler)
{
    if (m_closed)
        return {};
    const int id = m_nextId++;
    Listener listener{id, type, context, context != nullptr, std::move(handler), {}};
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

void ZTEventBus::post(std::type_index type, std::shared_ptr<const void> event)
{
    if (m_closed)
        return;
    std::vector<int> ids;
    for (const auto &listener : m_listeners) {
        if (listener.type == type)
            ids.push_back(listener.id);
    }
    if (ids.empty())
        return;
    scheduleMicrotask([bus = QPointer<ZTEventBus>(this), event = std::move(event), ids] {
        for (int id : ids) {
            if (!bus)
                return;
            auto it = std::find_if(bus->m_listeners.begin(), bus->m_listeners.end(),
                                   [id](const Listener &l) { return l.id == id; });
            if (it == bus->m_listeners.end() || (it->guarded && !it->context))
                continue;
            Handler handler = it->handler; // the handler may cancel its own subscription
            try {
                handler(event.get());
            } catch (const std::exception &e) {
                logger().log(Level::SEVERE, QString::fromUtf8(e.what()));
            }
        }
    });
}

void ZTEventBus::remove(int id)
{
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [id](const Listener &l) { return l.id == id; });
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
