#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "protocol/client/protocol_error.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>

class QWebSocket;

namespace zt {

class Client;

// The errors of the stream connection; each ends the method streams it reaches.
class StreamCallException : public ProtocolError
{
public:
    using ProtocolError::ProtocolError;
};

class StreamConnectException final : public StreamCallException
{
public:
    explicit StreamConnectException(const QString &cause);
};

class StreamConnectTimeoutException final : public StreamCallException
{
public:
    StreamConnectTimeoutException();
};

class StreamListenException final : public StreamCallException
{
public:
    explicit StreamListenException(const QString &cause);
};

class StreamConnectionClosedException final : public StreamCallException
{
public:
    StreamConnectionClosedException();
};

class StreamClosedByServerException final : public StreamCallException
{
public:
    StreamClosedByServerException();
};

// The server address turned into a web-socket address ("ws"/"wss", same host and port) with
// that path and no query.
QUrl webSocketAddress(const QUrl &serverAddress, const QString &path);

// The one web socket that carries every streaming call ("/v1/websocket"). It connects with the
// first call and after every loss of the connection; nothing reconnects by itself.
class StreamConnection final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("StreamConnection")

    // Accepts a decoded item of the call's item type.
    using ItemCheck = std::function<bool(const std::any &)>;

    explicit StreamConnection(Client &client, QObject *parent = nullptr);
    ~StreamConnection() override;

    // Starts opening a method stream at once and returns its items; items that arrive before
    // the one listener comes are held for it. Cancelling the listener closes the method stream.
    ZTStream<std::any> call(const QString &endpoint, const QString &method, JsonMapPtr parameters,
                            ItemCheck itemCheck = {});
    template <typename T>
    ZTStream<T> call(const QString &endpoint, const QString &method, JsonMapPtr parameters = {})
    {
        ZTStream<std::any> items =
            call(endpoint, method, std::move(parameters),
                 [](const std::any &item) { return item.type() == typeid(T); });
        return ZTStream<T>([items](ZTStreamHandlers<T> handlers) {
            ZTStreamHandlers<std::any> inner;
            inner.onData = [onData = std::move(handlers.onData)](const std::any &item) {
                if (onData)
                    onData(std::any_cast<const T &>(item));
            };
            inner.onError = std::move(handlers.onError);
            inner.onDone = std::move(handlers.onDone);
            inner.cancelOnError = handlers.cancelOnError;
            return items.listen(std::move(inner));
        });
    }

    // The wire names of the 18 groups that push notifications, in their fixed order.
    static const QStringList &notificationGroups();
    // A new "notifications" method stream of the group; every record it pushes is decoded by
    // its class name.
    ZTStream<std::any> notifications(const QString &group)
    {
        return call(group, QStringLiteral("notifications"), JsonMap::create());
    }

    // "ws"/"wss" with the server's host and port and the path "/v1/websocket".
    QUrl address() const;
    bool isConnected() const;
    int openCallCount() const { return int(m_calls.size()); }

private:
    struct Call;
    struct Attempt;

    QCoro::Task<void> open(std::shared_ptr<Call> call, JsonMapPtr parameters);
    QCoro::Task<void> connectSocket();
    void onMessage(const QString &text);
    void handleMessage(const QString &text);
    void failListener(const QString &cause);
    void closeEverything(std::exception_ptr error);
    void closeWhenIdle();
    void cancel(const QString &key);
    void send(const QByteArray &message);
    void endCall(const std::shared_ptr<Call> &call, std::exception_ptr error);

    Client &m_client;
    QWebSocket *m_socket = nullptr;
    bool m_handshaken = false;
    std::shared_ptr<Attempt> m_attempt;
    QTimer m_timer;
    QHash<QString, std::shared_ptr<Call>> m_calls;
};

} // namespace zt
