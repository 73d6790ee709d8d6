#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWebSocket;

namespace zt {

class Client;

enum class ConnectionStatus { disconnected, connecting, connected };

// The second web socket ("/websocket"): it carries no calls, only tells connected from
// disconnected and hands the session key to the server. Nothing reopens it by itself.
class StatusConnection final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("StatusConnection")

    explicit StatusConnection(Client &client, QObject *parent = nullptr);
    ~StatusConnection() override;

    // Connects unless a socket exists; raises the platform's error when it cannot open.
    QCoro::Task<void> open();
    // Closes and forgets the socket, reports the status, and completes shortly after.
    QCoro::Task<void> close(std::chrono::milliseconds settle = std::chrono::milliseconds(100));

    // Listeners are called in the order added, whenever the status changes, for as long as
    // the subscription lasts (its holder keeps it, or ties it to an owner with ownedBy).
    ZTSubscription addStatusListener(std::function<void()> listener);
    ConnectionStatus status() const;
    bool wasUsed() const { return m_used; }

    // Sends the "auth" command with the key's header value (null for none) when connected.
    void sendNewSessionKey(const std::optional<QString> &key);

    // The address for a stored key (the key goes in the "auth" query parameter).
    QUrl address(const std::optional<QString> &key) const;

private:
    // A wait that this connection's end completes, if nothing did before.
    ZTCompletion ownedWait();
    void onMessage(const QString &text);
    void failListening(const QString &error);
    void forget();
    void report();
    void sendCommand(const QString &command, const JsonValue &args);

    Client &m_client;
    QWebSocket *m_socket = nullptr;
    bool m_firstMessage = false;
    bool m_used = false;
    std::optional<ConnectionStatus> m_reported;
    QTimer m_timer;
    // The waits of open and close under way: this connection's end ends them too.
    QList<ZTCompletion> m_settling;
    QList<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListener = 1;
};

} // namespace zt
