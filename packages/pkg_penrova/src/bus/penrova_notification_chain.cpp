/*
 * Keeps handlers by notification type and calls the matching ones from the latest added to the
 * first. Subscriptions remove their own entry by id, so handlers may come and go during a
 * delivery.
 */
#include "pkg_penrova/bus/penrova_notification_chain.h"

#include <QPointer>

#include <algorithm>

namespace zt::penrova {

PenrovaNotificationChain::PenrovaNotificationChain(QObject *parent)
    : QObject(parent)
{}

ZTSubscription PenrovaNotificationChain::add(std::type_index type, Handler handler)
{
    const int id = m_nextId++;
    // Shared, so that deliver's copy keeps a handler alive even if it removes itself while
    // running.
    m_listeners.push_back({id, type, std::make_shared<const Handler>(std::move(handler))});
    return ZTSubscription([chain = QPointer<PenrovaNotificationChain>(this), id] {
        if (!chain)
            return;
        std::erase_if(chain->m_listeners, [id](const Listener &l) { return l.id == id; });
    });
}

void PenrovaNotificationChain::deliver(std::type_index type, const void *notification)
{
    // The listeners of the moment, nearest first; one that goes meanwhile is not called.
    std::vector<std::pair<int, std::shared_ptr<const Handler>>> reached;
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it) {
        if (it->type == type)
            reached.emplace_back(it->id, it->handler);
    }
    const QPointer<PenrovaNotificationChain> self(this);
    for (const auto &[id, handler] : reached) {
        // A handler may delete the chain, so this comes before m_listeners is read again.
        if (!self)
            return;
        const bool registered = std::any_of(m_listeners.begin(), m_listeners.end(),
                                            [id](const Listener &l) { return l.id == id; });
        if (!registered)
            continue;
        // A std::exception is logged and the next handler still runs; anything else thrown ends
        // the delivery.
        try {
            (*handler)(notification);
        } catch (const std::exception &e) {
            logger().log(Level::SEVERE, QString::fromUtf8(e.what()));
        }
    }
}

} // namespace zt::penrova
