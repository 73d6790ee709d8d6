#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "protocol/client/protocol_error.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QWebSocket;

namespace zt {

class Client;
class Protocol;

namespace detail {
template <typename T>
struct IsOptional : std::false_type
{};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type
{};
} // namespace detail

// The items of a stream whose item check admits only T, as T. For std::optional<U>, the items
// are U or null.
template <typename T>
ZTStream<T> streamItemsAs(ZTStream<std::any> items)
{
    return ZTStream<T>([items = std::move(items)](ZTStreamHandlers<T> handlers) {
        ZTStreamHandlers<std::any> inner;
        inner.onData = [onData = std::move(handlers.onData)](const std::any &item) {
            if (!onData)
                return;
            if constexpr (detail::IsOptional<T>::value) {
                using Value = typename T::value_type;
                onData(item.has_value() ? T(std::any_cast<const Value &>(item)) : T());
            } else {
                onData(std::any_cast<const T &>(item));
            }
        };
        if constexpr (!detail::IsOptional<T>::value) {
            // A share of the item's own object: the record inside the std::any, kept alive by
            // the any's shared object, so a listener that keeps it copies nothing.
            if (handlers.onShared) {
                inner.onShared = [onShared = std::move(handlers.onShared)](
                                     std::shared_ptr<const std::any> item) {
                    const T *value = std::any_cast<const T>(item.get());
                    onShared(std::shared_ptr<const T>(std::move(item), value));
                };
            }
        }
        inner.onError = std::move(handlers.onError);
        inner.onDone = std::move(handlers.onDone);
        inner.cancelOnError = handlers.cancelOnError;
        return items.listen(std::move(inner));
    });
}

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
// first call and after every loss of the connection; nothing reconnects by itself. The socket
// lives on a thread of its own, which receives its frames and reads each message into its
// record, in the order they came; the UI thread gets what was read back in batches and only
// routes it (a folder of 100,000 records is 100,000 messages).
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
    // the one listener comes are held for it. Ending the listener's subscription (cancelling
    // it, or destroying it) closes the method stream.
    ZTStream<std::any> call(const QString &endpoint, const QString &method, JsonMapPtr parameters,
                            ItemCheck itemCheck = {});
    template <typename T>
    ZTStream<T> call(const QString &endpoint, const QString &method, JsonMapPtr parameters = {})
    {
        return streamItemsAs<T>(
            call(endpoint, method, std::move(parameters),
                 [](const std::any &item) { return item.type() == typeid(T); }));
    }

    // "ws"/"wss" with the server's host and port and the path "/v1/websocket".
    QUrl address() const;
    bool isConnected() const;
    int openCallCount() const { return int(m_calls.size()); }

private:
    struct Call;
    struct Attempt;
    struct Inbox;
    struct Read;
    struct ItemSource;
    class Wire;

    QCoro::Task<void> open(std::shared_ptr<Call> call, JsonMapPtr parameters);
    QCoro::Task<void> connectSocket();
    // A slot's body: whatever it throws is logged and ends the attempt or every open call.
    void runGuarded(const std::function<void()> &body);
    void onSocketEnded(const QString &errorText);
    void failAttempt(std::exception_ptr error);
    // On the UI thread: what the socket's thread read, handled in its order.
    void takeRead();
    // On the socket's thread: an ordinary item message read straight into its record; none
    // leaves the message to handleMessage, which reads it in full and reports what is wrong.
    static std::optional<Read> readItem(const QString &text, const Protocol &protocol);
    void handleRead(Read &read);
    void route(Read &read);
    // The call the last item went to, by its stream's source; reset by anything but an item
    // that went to its call, so a call that ended meanwhile is never reused.
    struct Routed
    {
        std::shared_ptr<const ItemSource> source;
        std::shared_ptr<Call> call;
    };
    void handleMessage(const QString &text);
    // An item of no open call: the server hears that its stream is closed.
    void closeUnknownStream(const QString &endpoint, const QString &method, const QString &cid);
    // An item that is not of its call's item type fails the listener.
    void refuseItem(const QString &className, const QString &key);
    void failListener(const QString &cause);
    void closeEverything(std::exception_ptr error);
    void closeWhenIdle();
    void cancel(const QString &key);
    void send(const QByteArray &message);
    // Lets the socket's thread drop the current socket: at once, or once the server is quiet.
    void dropSocket(bool quietly);
    static void endCall(const std::shared_ptr<Call> &call, std::exception_ptr error);

    Client &m_client;
    // What an older socket sent is dropped when it comes back.
    quint64 m_socketCount = 0;
    bool m_socketOpen = false; // socket m_socketCount is current on the socket's thread
    std::shared_ptr<Inbox> m_inbox;
    QThread m_thread;
    Wire *m_wire = nullptr; // lives on m_thread
    bool m_handshaken = false;
    std::shared_ptr<Attempt> m_attempt;
    QTimer m_timer;
    QHash<QString, std::shared_ptr<Call>> m_calls;
    Routed m_routed;
};

} // namespace zt
