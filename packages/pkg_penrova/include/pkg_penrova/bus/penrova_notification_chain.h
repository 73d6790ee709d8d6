#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace zt::penrova {

// The way notifications (…Notification) travel from the element and page views up to the
// canvas state and the page layout: a listener registers for one class, the latest registered
// being the nearest, and a dispatch reaches every listener of that class at once, nearest
// first. Every listener passes the notification on, so all of them hear it. A listener that
// throws is logged and the farther ones are still served.
class PenrovaNotificationChain final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaNotificationChain")

    explicit PenrovaNotificationChain(QObject *parent = nullptr);

    template <class N>
    [[nodiscard]] ZTSubscription listen(std::function<void(const N &)> handler)
    {
        return add(std::type_index(typeid(N)), [handler = std::move(handler)](const void *n) {
            handler(*static_cast<const N *>(n));
        });
    }

    template <class N>
    void dispatch(const N &notification)
    {
        deliver(std::type_index(typeid(N)), &notification);
    }

private:
    using Handler = std::function<void(const void *)>;
    struct Listener
    {
        int id = 0;
        std::type_index type;
        std::shared_ptr<const Handler> handler;
    };

    ZTSubscription add(std::type_index type, Handler handler);
    void deliver(std::type_index type, const void *notification);

    std::vector<Listener> m_listeners; // farthest first
    int m_nextId = 1;
};

} // namespace zt::penrova
