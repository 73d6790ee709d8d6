#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace zt::penrova {

// The bus of one layout editor: commands (…Action) and events (…Event) as values, selected by
// their exact type, apart from the application's bus and from every other editor's. fire()
// only queues: each subscriber receives the message later, in a deferred task, in the order
// of subscription, and messages arrive in the order they were fired, so a handler that fires
// sees its own state unchanged by the receivers. A handler that throws is logged and the
// others are still served.
class PenrovaEventBus final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaEventBus")

    explicit PenrovaEventBus(QObject *parent = nullptr);

    template <class M>
    void fire(M message)
    {
        // Text forms are made only while something traces them.
        const bool traced = m_tracers > 0;
        QString text = traced ? message.toString() : QString();
        m_bus.fire(std::move(message));
        if (traced)
            m_bus.fire(Traced{std::move(text)});
    }

    // Every message of that class until the subscription goes.
    template <class M>
    [[nodiscard]] ZTSubscription listen(std::function<void(const M &)> handler)
    {
        auto held =
            std::make_shared<ZTEventBusSubscription>(m_bus.listen<M>(nullptr, std::move(handler)));
        return ZTSubscription([held] { held->cancel(); });
    }

    // The next message of that class only: the subscription ends before the handler runs, so
    // what the handler fires or loads is never heard by it. It must be made before the work
    // whose message it waits for starts.
    template <class M>
    [[nodiscard]] ZTSubscription once(std::function<void(const M &)> handler)
    {
        auto held = std::make_shared<ZTEventBusSubscription>();
        std::weak_ptr<ZTEventBusSubscription> weak = held;
        *held = m_bus.listen<M>(nullptr, [weak, handler = std::move(handler)](const M &message) {
            if (const auto self = weak.lock())
                self->cancel();
            handler(message);
        });
        return ZTSubscription([held] { held->cancel(); });
    }

    // The text form of every message fired from now on, in firing order, for tracing.
    [[nodiscard]] ZTSubscription listenAll(std::function<void(const QString &)> handler);

private:
    struct Traced
    {
        QString text;
    };

    ZTEventBus m_bus;
    int m_tracers = 0;
};

} // namespace zt::penrova
