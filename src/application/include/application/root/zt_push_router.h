#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QtGlobal>

#include <any>
#include <vector>

namespace zt {

class Client;
class ZTEventBus;

// Forwards every record the server pushes on the client's notification streams to the bus as
// its own type, followed by WebSocketInfoEvent with the counts: the records of the lock and
// notifier groups count as notifications, all others as messages. Runs on the UI thread; the
// client and the bus outlive it.
class ZTPushRouter final
{
public:
    ZT_DECLARE_LOGGER("ZTPushRouter")

    ZTPushRouter(Client &client, ZTEventBus &bus);
    ~ZTPushRouter();
    ZTPushRouter(const ZTPushRouter &) = delete;
    ZTPushRouter &operator=(const ZTPushRouter &) = delete;

    // Listens to every notification stream of the client, the ones open before cancelled.
    void open();
    // Stops listening; the counts stay.
    void cancel();
    // Stops listening and counts from 0 again.
    void reset();

    qint64 messageCount() const { return m_messageCount; }
    qint64 notifyCount() const { return m_notifyCount; }
    // The notification subscriptions open now.
    int openSubscriptionCount() const;

private:
    void fireRecord(const std::any &record, qint64 &counter);

    Client &m_client;
    ZTEventBus &m_bus;
    qint64 m_messageCount = 0;
    qint64 m_notifyCount = 0;
    std::vector<ZTSubscription> m_subscriptions;
};

} // namespace zt
