#pragma once

#include "pkg_core/logging.h"
#include "protocol/client/auth_module.h"
#include "protocol/client/endpoint_groups.h"
#include "protocol/client/session_key_store.h"
#include "protocol/endpoints/meta_parameter_source.h"
#include "protocol/serialization/wire_types.h"
#include "protocol/streaming/status_connection.h"
#include "protocol/streaming/stream_connection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <any>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

class QNetworkRequest;
class QThread;

namespace zt {

namespace detail {
class HttpWorker;
}

class ConnectivityMonitor;
class Protocol;

// Every fixed wait of the client, with the server's defaults; tests run them short.
struct ClientTimeouts
{
    std::chrono::milliseconds connection{300'000}; // until the request is on the wire
    std::chrono::milliseconds answer{300'000};     // until the status line and headers arrive
    std::chrono::milliseconds firstMessage{5'000}; // a new web socket's first message
    std::chrono::milliseconds socketConnect{
        30'000}; // until the stream socket's upgrade is answered
};

// Sees every failed unary call, before its caller does: the error and a trace text.
using FailedCallHandler = std::function<void(const std::exception &error, const QString &trace)>;

// The one server client: a proxy per endpoint group, the module callers, the unary call, the
// session-key store and the serialisation manager. Created once at start-up; lives as long
// as the program. The session key's Authorization header goes only to the server's own
// scheme, host and port. Destroying it ends every call still under way with
// ClientClosedException (unary calls before it returns, stream calls from the deferred tasks),
// so no caller waits for ever; a call begun meanwhile fails at once.
class Client final : public QObject, public EndpointCaller
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("Client")

    struct Options
    {
        ClientTimeouts timeouts;
        Protocol *protocol = nullptr; // null: Protocol::instance()
    };

    // A call's address is the address text with the group's wire name appended, so a missing
    // final "/" is added. An address that is not absolute "http" or "https" (or that carries a
    // query or fragment) throws std::invalid_argument naming it.
    Client(const QUrl &serverAddress, std::shared_ptr<SessionKeyStore> sessionKeyStore,
           FailedCallHandler onFailedCall, QObject *parent = nullptr);
    Client(const QUrl &serverAddress, std::shared_ptr<SessionKeyStore> sessionKeyStore,
           FailedCallHandler onFailedCall, Options options, QObject *parent = nullptr);
    ~Client() override;

    // Start-up's failed-call handler: the error's text, then the trace, at SEVERE.
    static void logFailedCall(const std::exception &error, const QString &trace);

    Client &client() override { return *this; }
    const QUrl &serverAddress() const { return m_serverAddress; }
    SessionKeyStore &sessionKeyStore() const { return *m_sessionKeyStore; }
    // The shared one is made by the first call that decodes or encodes, not with the client:
    // building its tables of every record type is start-up time the first window does not need.
    Protocol &protocol() const;
    const ClientTimeouts &timeouts() const { return m_timeouts; }

    // The endpoint with that full wire name (the server's groups, then the modules' groups),
    // or null.
    EndpointRef *lookupEndpoint(const QString &wireName);
    // Every endpoint in lookup order.
    const QList<EndpointRef *> &endpoints();

    // One unary call. The parameters go in their order, then "method". The answer is decoded
    // as resultType (a wire type name); an empty resultType or "void" ignores the body and
    // gives an empty value. Every failure reaches the failed-call handler and is then raised.
    QCoro::Task<std::any> callServerEndpoint(QString endpoint, QString method,
                                             JsonMapPtr parameters, QString resultType);
    template <typename T>
    QCoro::Task<T> call(QString endpoint, QString method, JsonMapPtr parameters = {})
    {
        const std::any result = co_await callServerEndpoint(
            std::move(endpoint), std::move(method), std::move(parameters), wireTypeName<T>());
        co_return std::any_cast<T>(result);
    }
    QCoro::Task<void> callVoid(QString endpoint, QString method, JsonMapPtr parameters = {});
    // The same with that session key ("<keyId>:<key>") in place of the stored one: for a key
    // that is never to be stored.
    QCoro::Task<void> callVoidWithKey(QString endpoint, QString method, QString key);

    // One streaming call on the shared stream connection, which comes into being with the
    // first one. The opening starts at once; the items are held until the one listener comes.
    ZTStream<std::any> callStreamingEndpoint(const QString &endpoint, const QString &method,
                                             JsonMapPtr parameters,
                                             StreamConnection::ItemCheck itemCheck = {});
    StreamConnection &streamConnection();

    // The web socket that tells connected from disconnected; opened and closed by whoever
    // follows the sign-in state.
    StatusConnection &statusConnection() { return *m_status; }

    // The groups that push notifications, in the order in which they are subscribed (both
    // taken from the endpoint table).
    const QList<NotifyingEndpointRef *> &notificationEndpoints();

    // The customer configuration that the endpoints ask for their metadata field names; none
    // until set.
    void setMetaParameterSource(std::shared_ptr<const IMetaParameterSource> source)
    {
        m_metaParameterSource = std::move(source);
    }
    const IMetaParameterSource *metaParameterSource() const { return m_metaParameterSource.get(); }

    // Follows the monitor (and lets go of the one before): a loss of connectivity closes the
    // status connection once it has been used. Regaining it changes nothing by itself.
    void attachConnectivityMonitor(ConnectivityMonitor *monitor);

    // Unary calls sent and not yet answered (a picture waits for none to be left).
    int callsInFlight() const { return int(m_inFlight.size()); }

    // Whether the address has the server's scheme, host and port.
    bool isOwnOrigin(const QUrl &url) const;
    // The Authorization header value for a request to that address: the session key's, for
    // the server's own origin only; none for any other host or port.
    QCoro::Task<std::optional<QByteArray>> authorizationFor(QUrl url);

private:
    struct Answer
    {
        int status = 0;
        QByteArray body;
    };
    // The body is encoded on the requests' thread, in the order of the calls: a large one
    // (a layout, a token tree) does not hold up the window.
    QCoro::Task<Answer> post(QNetworkRequest request, std::function<QByteArray()> body);
    // A unary call with the key given, or the stored one when none is.
    QCoro::Task<std::any> callWithKey(QString endpoint, QString method, JsonMapPtr parameters,
                                      QString resultType, std::optional<QString> key);
    [[noreturn]] void raiseFailure(const Answer &answer) const;

    QUrl m_serverAddress;
    QString m_serverAddressText;
    std::shared_ptr<SessionKeyStore> m_sessionKeyStore;
    FailedCallHandler m_onFailedCall;
    ClientTimeouts m_timeouts;
    Protocol *m_protocol = nullptr; // null: Protocol::instance(), once asked for
    // The unary requests' own thread, made with the first call, and its worker.
    QThread *m_httpThread = nullptr;
    detail::HttpWorker *m_http = nullptr;
    QList<EndpointRef *> m_endpoints;
    QHash<QString, EndpointRef *> m_lookup;
    QList<NotifyingEndpointRef *> m_notifying;
    StatusConnection *m_status = nullptr;
    StreamConnection *m_stream = nullptr;
    QPointer<ConnectivityMonitor> m_connectivity;
    // One unary call's wait for its answer, resumed once.
    struct ReplyWait
    {
        std::coroutine_handle<> handle;
        bool done = false;
        bool hasStatus = false;
        int status = 0;
        QByteArray body;
        QString error;
        qint64 expiredMs = -1;
        bool await_ready() const noexcept { return done; }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle = awaiting; }
        void await_resume() const noexcept {}
        void resume()
        {
            if (handle)
                std::exchange(handle, nullptr).resume();
        }
    };
    void onAnswered(quint64 call, bool hasStatus, int status, const QByteArray &body,
                    const QString &error, qint64 expiredMs);
    QHash<quint64, ReplyWait *> m_inFlight;
    quint64 m_lastCall = 0;
    bool m_closing = false;
    std::shared_ptr<const IMetaParameterSource> m_metaParameterSource;

public:
#define ZT_ENDPOINT_FIELD(field, cls) cls field{*this};
    ZT_ENDPOINT_GROUPS(ZT_ENDPOINT_FIELD)
#undef ZT_ENDPOINT_FIELD
    Modules modules;
};

} // namespace zt
