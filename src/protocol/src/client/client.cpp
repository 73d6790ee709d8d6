/*
 * Runs the calls to the server and owns what they need: the status connection, the stream
 * connection, the endpoint groups and the HTTP thread. A unary call goes through callWithKey,
 * which finds the session key, and then post, which hands the request to HttpWorker on its own
 * thread and suspends. The worker's queued signal reaches onAnswered, which fills the waiting
 * call's ReplyWait and resumes it; the answer is then decoded or raised as an exception.
 * m_inFlight links call numbers to suspended calls, and m_closing tells a resumed call that the
 * client is going away.
 */
#include "protocol/client/client.h"

#include "http_worker.h"

#include "pkg_core/zt_detach.h"
#include "protocol/client/connectivity_monitor.h"
#include "protocol/client/protocol_names.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/endpoints/endpoint_table.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/wire_encoding.h"

#include <QNetworkRequest>
#include <QScopeGuard>
#include <QThread>

#include <simdjson.h>

#include <stdexcept>

namespace zt {

namespace {

// An explicit port wins; otherwise 443 for https and 80 for anything else. An https address
// without a port and one with port 443 therefore compare as equal in isOwnOrigin.
int defaultPort(const QUrl &url)
{
    return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// Malformed UTF-8 in an answer is an error, not replacement characters.
void requireUtf8(const QByteArray &body)
{
    // Checked without decoding: an answer of 100,000 ids would otherwise become a text first.
    if (!simdjson::validate_utf8(body.constData(), size_t(body.size())))
        throw MalformedDataError(QStringLiteral("Malformed UTF-8 in the answer"));
}

// The server address with its final "/": a call's address is this text and the wire name.
QUrl checkedServerAddress(const QUrl &address)
{
    // QUrl::isValid also accepts other schemes, so http and https are tested separately.
    const bool web = address.scheme().compare(u"http", Qt::CaseInsensitive) == 0 ||
                     address.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    if (!address.isValid() || address.isRelative() || !web || address.host().isEmpty() ||
        address.hasQuery() || address.hasFragment())
        throw std::invalid_argument(
            "The server address must be an absolute http or https address without query or "
            "fragment: \"" +
            address.toString().toStdString() + '"');
    QUrl out = address;
    // A path of "/api" becomes "/api/". Without the slash, appending the endpoint "chat" would
    // give "/apichat".
    if (!out.path().endsWith(QLatin1Char('/')))
        out.setPath(out.path() + QLatin1Char('/'));
    return out;
}

// An empty body and broken JSON both become MalformedDataError, so callers see one error type for
// an unreadable answer.
JsonValue parseAnswer(const QByteArray &body)
{
    if (body.isEmpty())
        throw MalformedDataError(QStringLiteral("Unexpected end of input: the answer is empty"));
    try {
        return parseJson(QByteArrayView(body));
    } catch (const JsonParseError &error) {
        throw MalformedDataError(QStringLiteral("The answer is not JSON: ") +
                                 QString::fromUtf8(error.what()));
    }
}

} // namespace

Client::Client(const QUrl &serverAddress, std::shared_ptr<SessionKeyStore> sessionKeyStore,
               FailedCallHandler onFailedCall, QObject *parent)
    : Client(serverAddress, std::move(sessionKeyStore), std::move(onFailedCall), Options{}, parent)
{}

// The address is checked while the members are initialised, so a bad one throws before a client
// exists. The module callers receive *this before the body below has run, when m_sessionKeyStore
// can still be null; they must not use the store while being built.
Client::Client(const QUrl &serverAddress, std::shared_ptr<SessionKeyStore> sessionKeyStore,
               FailedCallHandler onFailedCall, Options options, QObject *parent)
    : QObject(parent)
    , m_serverAddress(checkedServerAddress(serverAddress))
    , m_serverAddressText(m_serverAddress.toString())
    , m_sessionKeyStore(std::move(sessionKeyStore))
    , m_onFailedCall(std::move(onFailedCall))
    , m_timeouts(options.timeouts)
    , m_protocol(options.protocol)
    , m_status(new StatusConnection(*this, this))
    // The shared protocol's prefixes are the defaults: it is not made for them.
    , modules(*this,
              m_protocol ? m_protocol->authModulePrefix() : ProtocolNames::authModulePrefix(),
              m_protocol ? m_protocol->kalvaraModulePrefix() : ProtocolNames::kalvaraModulePrefix())
{
    // A null store is replaced, so the rest of the class can use m_sessionKeyStore without a
    // check.
    if (!m_sessionKeyStore)
        m_sessionKeyStore = std::make_shared<SessionKeyStore>();
}

// A protocol given in the options wins over the shared instance, which is first asked for here and
// not in the constructor.
Protocol &Client::protocol() const
{
    return m_protocol ? *m_protocol : Protocol::instance();
}

// The order matters: calls are ended while the members still exist, then the worker is deleted,
// and its thread is stopped last.
Client::~Client()
{
    // Set before anything resumes: post() reads it right after its wait and throws
    // ClientClosedException, and callWithKey refuses calls started from now on.
    m_closing = true;
    // The stream calls end first: their listeners resume later, and find no client.
    delete std::exchange(m_stream, nullptr);
    // Each unary call resumes here while the client is whole and ends with
    // ClientClosedException; its request is dropped with the worker.
    const QHash<quint64, ReplyWait *> waits = m_inFlight;
    // Works on a copy, because a resumed call removes itself from m_inFlight. The contains() test
    // skips a call that ended while another was being resumed; its ReplyWait lived in a coroutine
    // frame that may be gone.
    for (auto it = waits.begin(); it != waits.end(); ++it) {
        if (m_inFlight.contains(it.key()))
            it.value()->resume();
    }
    if (m_httpThread) {
        detail::HttpWorker *worker = std::exchange(m_http, nullptr);
        // The worker's network objects belong to its thread and must be deleted there. The
        // blocking call needs that thread's event loop still running, so it comes before quit().
        QMetaObject::invokeMethod(
            worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
        m_httpThread->quit();
        m_httpThread->wait();
        delete m_httpThread;
    }
}

// A ProtocolError is logged with its full toString() text; other exceptions have just what().
void Client::logFailedCall(const std::exception &error, const QString &trace)
{
    const auto *protocolError = dynamic_cast<const ProtocolError *>(&error);
    logger().log(Level::SEVERE,
                 protocolError ? protocolError->toString() : QString::fromUtf8(error.what()));
    logger().log(Level::SEVERE, trace);
}

// Built on first use, and a filled list counts as built. The pointers refer to members of this
// client, so they are valid no longer than the client is.
const QList<EndpointRef *> &Client::endpoints()
{
    if (m_endpoints.isEmpty()) {
#define ZT_ENDPOINT_ENTRY(field, cls) m_endpoints.append(&field);
        ZT_ENDPOINT_GROUPS(ZT_ENDPOINT_ENTRY)
#undef ZT_ENDPOINT_ENTRY
        AuthModuleCaller &auth = modules.auth;
        for (EndpointRef *group : std::initializer_list<EndpointRef *>{
                 &auth.admin, &auth.apple, &auth.email, &auth.firebase, &auth.google, &auth.status,
                 &auth.user})
            m_endpoints.append(group);
        m_endpoints.append(&modules.kalvara.kalvara);
        for (EndpointRef *endpoint : std::as_const(m_endpoints))
            m_lookup.insert(endpoint->name(), endpoint);
    }
    return m_endpoints;
}

// endpoints() is called for its side effect of filling m_lookup. An unknown name gives nullptr.
EndpointRef *Client::lookupEndpoint(const QString &wireName)
{
    endpoints();
    return m_lookup.value(wireName);
}

// Made on the first streaming call, so a client that makes only unary calls never opens one.
StreamConnection &Client::streamConnection()
{
    if (!m_stream)
        m_stream = new StreamConnection(*this, this);
    return *m_stream;
}

ZTStream<std::any> Client::callStreamingEndpoint(const QString &endpoint, const QString &method,
                                                 JsonMapPtr parameters,
                                                 StreamConnection::ItemCheck itemCheck)
{
    return streamConnection().call(endpoint, method, std::move(parameters), std::move(itemCheck));
}

// The static_cast checks nothing: each wire name from notifyingEndpointGroups() must belong to a
// member that really is a NotifyingEndpointRef.
const QList<NotifyingEndpointRef *> &Client::notificationEndpoints()
{
    if (m_notifying.isEmpty()) {
        for (const EndpointGroup *group : notifyingEndpointGroups())
            m_notifying.append(
                static_cast<NotifyingEndpointRef *>(lookupEndpoint(tableText(group->wireName))));
    }
    return m_notifying;
}

// Replaces the current monitor, and nullptr just detaches it. The old one is disconnected first,
// or its reports would go on closing the status connection.
void Client::attachConnectivityMonitor(ConnectivityMonitor *monitor)
{
    if (m_connectivity)
        m_connectivity->disconnect(this);
    m_connectivity = monitor;
    if (!monitor)
        return;
    connect(monitor, &ConnectivityMonitor::connectivityChanged, this, [this](bool connected) {
        // Acts only on a loss of connectivity, and only when the status connection was used and is
        // not already down. A return of connectivity does nothing here.
        if (connected || !m_status->wasUsed() ||
            m_status->status() == ConnectionStatus::disconnected)
            return;
        detach(m_status->close(), "closing the status connection");
    });
}

// Compares scheme, host and effective port but not the path. A different port on the same host is
// another origin.
bool Client::isOwnOrigin(const QUrl &url) const
{
    return url.isValid() &&
           url.scheme().compare(m_serverAddress.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(m_serverAddress.host(), Qt::CaseInsensitive) == 0 &&
           defaultPort(url) == defaultPort(m_serverAddress);
}

// Gives no header for a foreign address, which keeps the session key from being sent to other
// servers.
QCoro::Task<std::optional<QByteArray>> Client::authorizationFor(QUrl url)
{
    if (!isOwnOrigin(url))
        co_return std::nullopt;
    co_return co_await m_sessionKeyStore->headerValue();
}

QCoro::Task<std::any> Client::callServerEndpoint(QString endpoint, QString method,
                                                 JsonMapPtr parameters, QString resultType)
{
    co_return co_await callWithKey(std::move(endpoint), std::move(method), std::move(parameters),
                                   std::move(resultType), std::nullopt);
}

// Sends the given key in place of the stored one. AuthModuleCaller::signInWithEmail uses this to
// revoke a key that was never stored.
QCoro::Task<void> Client::callVoidWithKey(QString endpoint, QString method, QString key)
{
    co_await callWithKey(std::move(endpoint), std::move(method), {}, QString(), std::move(key));
}

// The common path of the unary calls. The address holds just the endpoint; the method name travels
// in the body with the parameters. A given key is used as it is, while nullopt asks the key store.
QCoro::Task<std::any> Client::callWithKey(QString endpoint, QString method, JsonMapPtr parameters,
                                          QString resultType, std::optional<QString> key)
{
    try {
        if (m_closing)
            throw ClientClosedException();
        const QUrl address(m_serverAddressText + endpoint);
        // Calls go to the server's own origin only, so a given key may go along.
        std::optional<QByteArray> authorization;
        if (key) {
            authorization = SessionKeyStore::headerValueOf(*key);
        } else {
            // The key store may answer after the client went.
            QPointer<Client> self(this);
            authorization = co_await authorizationFor(address);
            // self is tested first, since reading m_closing needs a living client.
            if (!self || m_closing)
                throw ClientClosedException();
        }
        // Encoding is put off until HttpWorker::send runs this on the worker's thread, so the
        // parameters must not be changed after the call is made.
        auto body = [parameters = parameters ? std::move(parameters) : makeJsonMap(), method] {
            return encodeCallBody(*parameters, method);
        };

        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json; charset=utf-8"));
        if (authorization)
            request.setRawHeader(QByteArrayLiteral("authorization"), *authorization);
        // A redirect would carry the body, and the key, to wherever it points.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);

        const Answer answer = co_await post(std::move(request), std::move(body));
        // Comes before the status test, so a failure whose body is malformed UTF-8 is reported as
        // malformed data and not by its status.
        requireUtf8(answer.body);
        // Only 200 counts as success; a 204, for example, is raised as a failure too. raiseFailure
        // does not return.
        if (answer.status != 200)
            raiseFailure(answer);
        // A void call ignores whatever body came with the 200, even an empty one, which
        // parseAnswer would refuse.
        if (resultType.isEmpty() || resultType == u"void")
            co_return std::any();
        // Tries to read the records straight from the answer's bytes. When that gives no value,
        // the body is parsed into a JSON tree and decoded below.
        if (std::optional<std::any> records =
                protocol().deserializeRecordText(answer.body, resultType))
            co_return std::move(*records);
        co_return protocol().deserialize(parseAnswer(answer.body), resultType);
    } catch (const ClientClosedException &) {
        // Not a failure of the call: whoever owns the handler may be gone already.
        throw;
    } catch (const std::exception &error) {
        if (m_onFailedCall)
            m_onFailedCall(error, QStringLiteral("at Client.callServerEndpoint(") + endpoint +
                                      QLatin1Char('.') + method + QLatin1Char(')'));
        // The handler only observes; the caller still receives the original exception.
        throw;
    }
}

QCoro::Task<void> Client::callVoid(QString endpoint, QString method, JsonMapPtr parameters)
{
    co_await callServerEndpoint(std::move(endpoint), std::move(method), std::move(parameters),
                                QString());
}

// Suspends until the worker answers or the client closes. Any HTTP status is returned as an
// Answer, also 404 or 500; exceptions are for calls that got no status.
QCoro::Task<Client::Answer> Client::post(QNetworkRequest request, std::function<QByteArray()> body)
{
    // The worker and its thread are made by the first call and shared by later ones.
    if (!m_http) {
        m_httpThread = new QThread;
        m_httpThread->setObjectName(QStringLiteral("zt-http"));
        m_http = new detail::HttpWorker(m_timeouts);
        m_http->moveToThread(m_httpThread);
        // Queued: a call resumes from the event loop, never inside the worker's signal.
        connect(m_http, &detail::HttpWorker::answered, this, &Client::onAnswered,
                Qt::QueuedConnection);
        m_httpThread->start();
    }
    const quint64 call = ++m_lastCall;
    // Lives in this coroutine's frame while m_inFlight holds its address, so the guard below must
    // remove the entry on every way out, exceptions included.
    ReplyWait wait;
    m_inFlight.insert(call, &wait);
    const auto untrack = qScopeGuard([this, call] { m_inFlight.remove(call); });
    detail::HttpWorker *worker = m_http;
    // Set on the worker's thread before its answer is queued, read after it arrived.
    auto unencoded = std::make_shared<std::exception_ptr>();
    QMetaObject::invokeMethod(worker, [worker, call, unencoded, request = std::move(request),
                                       body = std::move(body)]() mutable {
        worker->send(call, std::move(request), std::move(body), *unencoded);
    });
    // The destructor resumes it at once, without an answer.
    co_await wait;
    // The order of these tests matters. A closing client has filled in nothing else. An encoding
    // failure and an expired limit both arrive without a status as well, so they must be told
    // apart before the general connection error.
    if (m_closing)
        throw ClientClosedException();
    if (*unencoded)
        std::rethrow_exception(*unencoded);
    if (wait.expiredMs >= 0)
        throw CallTimeoutException(std::chrono::milliseconds(wait.expiredMs));
    if (!wait.hasStatus)
        throw ConnectionException(wait.error);
    co_return Answer{wait.status, std::move(wait.body)};
}

// An answer whose call has already ended finds no entry and is dropped.
void Client::onAnswered(quint64 call, bool hasStatus, int status, const QByteArray &body,
                        const QString &error, qint64 expiredMs)
{
    ReplyWait *wait = m_inFlight.value(call);
    if (!wait)
        return;
    wait->done = true;
    wait->hasStatus = hasStatus;
    wait->status = status;
    wait->body = body;
    wait->error = error;
    wait->expiredMs = expiredMs;
    // Last on purpose: the call continues inside resume() and may finish, which destroys the
    // ReplyWait.
    wait->resume();
}

// Always ends in an exception. A 500 with a plain text body, for example, fails to parse, leaves
// decoded empty and ends as ServerClientInternalServerError.
void Client::raiseFailure(const Answer &answer) const
{
    // A body that is a wrapped server exception is raised as itself; any other body, and any
    // failure to read it, leaves the status to decide.
    std::any decoded;
    if (!answer.body.isEmpty()) {
        try {
            JsonValue json = parseJson(QByteArrayView(answer.body));
            if (JsonMap *wrapped = json.mapIf())
                decoded = protocol().deserializeByClassName(*wrapped);
        } catch (...) {
            decoded.reset();
        }
    }
    // Kept outside the try block, whose catch (...) would swallow the very exception it raises.
    protocol().rethrowIfException(decoded);
    ServerClientException::raiseForStatus(answer.status, answer.body);
}

} // namespace zt
