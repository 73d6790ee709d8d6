#include "protocol/streaming/stream_connection.h"

#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/streaming/low_delay.h"

#include <QStringEncoder>
#include <QTimer>
#include <QUuid>
#include <QWebSocket>

#include <simdjson.h>

#include <iterator>
#include <mutex>

namespace zt {

StreamConnectException::StreamConnectException(const QString &cause)
    : StreamCallException(QStringLiteral("Method stream WebSocket failed to connect with error: ") +
                          cause)
{}

StreamConnectTimeoutException::StreamConnectTimeoutException()
    : StreamCallException(QStringLiteral("Method stream connection attempt timed out"))
{}

StreamListenException::StreamListenException(const QString &cause)
    : StreamCallException(QStringLiteral("Method stream WebSocket listen error: ") + cause)
{}

StreamConnectionClosedException::StreamConnectionClosedException()
    : StreamCallException(QStringLiteral("Method stream WebSocket connection closed"))
{}

StreamClosedByServerException::StreamClosedByServerException()
    : StreamCallException(QStringLiteral("Method stream connection closed with an error"))
{}

namespace {

// A socket closed while frames of the server are still unread is reset by the system, and the
// reset drops what the server has not read yet, such as a "brm" or "cmsc" sent just before. So
// a socket that is done with reads on, heard by no one, until the server has been quiet for a
// moment, and closes then (or after a grace, against a server that never stops).
constexpr std::chrono::milliseconds kQuietBeforeClose{100};
constexpr std::chrono::milliseconds kCloseGrace{5000};

void closeWhenQuiet(QWebSocket *socket)
{
    const auto close = [socket] {
        socket->close();
        socket->deleteLater();
    };
    auto *quiet = new QTimer(socket);
    quiet->setSingleShot(true);
    quiet->setInterval(kQuietBeforeClose);
    const auto heard = [quiet] { quiet->start(); };
    QObject::connect(socket, &QWebSocket::textFrameReceived, quiet, heard);
    QObject::connect(socket, &QWebSocket::binaryFrameReceived, quiet, heard);
    QObject::connect(quiet, &QTimer::timeout, socket, close);
    QTimer::singleShot(kCloseGrace, socket, close);
    quiet->start();
}

// A message that cannot be read: the listener answers "brm" and then fails.
struct UnreadableMessage final : std::exception
{
    QString cause;
    explicit UnreadableMessage(QString c)
        : cause(std::move(c))
    {}
    const char *what() const noexcept override { return "unreadable message"; }
};

QByteArray message(const QString &type, JsonMapPtr data = {})
{
    auto map = JsonMap::create();
    map->append(QStringLiteral("type"), type);
    if (data)
        map->append(QStringLiteral("data"), std::move(data));
    return writeJson(JsonValue(map));
}

QString textField(const JsonMap &data, const QString &key)
{
    const JsonValue value = data.value(key);
    if (!value.isString())
        throw UnreadableMessage(QStringLiteral("\"") + key + QStringLiteral("\" is not a text"));
    return value.toString();
}

std::exception_ptr refusal(const QString &result)
{
    if (result == u"endpointNotFound")
        return std::make_exception_ptr(ServerClientNotFound());
    if (result == u"authenticationFailed")
        return std::make_exception_ptr(ServerClientUnauthorized());
    if (result == u"authorizationDeclined")
        return std::make_exception_ptr(ServerClientForbidden());
    return std::make_exception_ptr(ServerClientBadRequest(QByteArray()));
}

QString streamKey(const QString &cid, const QString &endpoint, const QString &method)
{
    return cid + QLatin1Char(':') + endpoint + QLatin1Char(':') + method;
}

} // namespace

// A message as the worker read it: an item of an open call straight into its record, or only
// its text for the UI thread to read in full.
struct StreamConnection::Read
{
    quint64 socket = 0; // the socket it came from
    QString text;
    QString key; // with an item: the call's key
    std::optional<std::any> item;
};

// The messages between the UI thread and the worker that reads them. The worker posts back
// only while the connection lives: it goes after setting closed under the same lock.
struct StreamConnection::Inbox
{
    std::mutex lock;
    std::vector<std::pair<quint64, QString>> queued;
    std::vector<Read> read;
    bool reading = false; // a worker task runs
    bool posted = false;  // a takeRead is on its way
    bool closed = false;
    StreamConnection *owner = nullptr;
};

struct StreamConnection::Attempt
{
    ZTCompletion done;
    std::exception_ptr error;
};

struct StreamConnection::Call
{
    QString endpoint;
    QString method;
    QString cid;
    QString key;
    ItemCheck itemCheck;
    ZTStreamController<std::any> controller{ZTStreamOptions{.holdUntilListened = true}};
    std::optional<QString> answer; // the "omsr" outcome, once it came
    ZTCompletion answered;
    bool opened = false;
    bool cancelled = false;
    bool detached = false; // closing sends nothing any more
};

StreamConnection::StreamConnection(Client &client, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_inbox(std::make_shared<Inbox>())
{
    m_inbox->owner = this;
    // One worker keeps the messages in order.
    m_reader.setMaxThreadCount(1);
    // One timer per attempt: first until the upgrade is answered, then until the first message.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        runGuarded([this] {
            if (m_attempt && !m_handshaken)
                failAttempt(std::make_exception_ptr(StreamConnectTimeoutException()));
        });
    });
}

StreamConnection::~StreamConnection()
{
    {
        const std::lock_guard guard(m_inbox->lock);
        m_inbox->closed = true;
    }
    // The worker reads with the client's protocol, which may go right after this.
    m_reader.waitForDone();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    // An opening under way waits for the attempt or its answer; both end here (their waiters
    // run later, from the deferred tasks), so it finds the connection gone and its frame ends.
    if (m_attempt)
        m_attempt->done.complete();
    // Every call's listener hears that the connection is gone, so none waits for ever.
    const auto closed = std::make_exception_ptr(StreamConnectionClosedException());
    for (const std::shared_ptr<Call> &call : std::as_const(m_calls))
        endCall(call, closed);
}

QUrl webSocketAddress(const QUrl &serverAddress, const QString &path)
{
    QUrl url = serverAddress;
    url.setScheme(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? QStringLiteral("wss")
                                                                           : QStringLiteral("ws"));
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl StreamConnection::address() const
{
    return webSocketAddress(m_client.serverAddress(), QStringLiteral("/v1/websocket"));
}

bool StreamConnection::isConnected() const
{
    return m_socket && m_handshaken;
}

ZTStream<std::any> StreamConnection::call(const QString &endpoint, const QString &method,
                                          JsonMapPtr parameters, ItemCheck itemCheck)
{
    auto call = std::make_shared<Call>();
    call->endpoint = endpoint;
    call->method = method;
    call->itemCheck = std::move(itemCheck);
    const ZTStream<std::any> items = call->controller.stream();
    detach(open(call, std::move(parameters)), "opening a stream call");

    std::weak_ptr<Call> weak = call;
    QPointer<StreamConnection> self(this);
    // The caller's listener is the one reference that keeps a call without items alive, so
    // the stream holds it too. Ending the subscription (cancel, or its holder going) closes the
    // method stream.
    return ZTStream<std::any>([items, call, weak, self](ZTStreamHandlers<std::any> handlers) {
        auto inner = std::make_shared<ZTStreamSubscription>(items.listen(std::move(handlers)));
        return ZTStreamSubscription([inner, weak, self] {
            inner->cancel();
            auto call = weak.lock();
            if (!call || call->detached)
                return;
            call->cancelled = true;
            if (self && call->opened)
                self->cancel(call->key);
        });
    });
}

QCoro::Task<void> StreamConnection::open(std::shared_ptr<Call> call, JsonMapPtr parameters)
{
    QPointer<StreamConnection> self(this);
    try {
        if (!isConnected())
            co_await connectSocket();
        if (!self) {
            endCall(call, std::make_exception_ptr(StreamConnectionClosedException()));
            co_return;
        }
        call->cid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        call->key = streamKey(call->cid, call->endpoint, call->method);
        m_calls.insert(call->key, call);

        const std::optional<QByteArray> authorization =
            co_await m_client.sessionKeyStore().headerValue();
        if (!self) {
            endCall(call, std::make_exception_ptr(StreamConnectionClosedException()));
            co_return;
        }
        if (!m_calls.contains(call->key)) // the connection ended meanwhile
            co_return;
        auto data = JsonMap::create();
        data->append(QStringLiteral("en"), call->endpoint);
        data->append(QStringLiteral("m"), call->method);
        data->append(QStringLiteral("cid"), call->cid);
        data->append(QStringLiteral("args"),
                     QString::fromUtf8(writeJson(
                         toWireValue(parameters ? JsonValue(parameters) : JsonMap::create()))));
        data->append(QStringLiteral("is"), makeJsonList());
        if (authorization)
            data->append(QStringLiteral("auth"), QString::fromLatin1(*authorization));
        send(message(QStringLiteral("omsc"), data));

        co_await call->answered;
        if (!self || call->detached)
            co_return;
        if (call->answer != u"success") {
            m_calls.remove(call->key);
            endCall(call, refusal(*call->answer));
            closeWhenIdle();
            co_return;
        }
        call->opened = true;
        if (call->cancelled)
            cancel(call->key);
    } catch (...) {
        if (self && !call->key.isEmpty())
            m_calls.remove(call->key);
        if (!call->detached)
            endCall(call, std::current_exception());
    }
}

QCoro::Task<void> StreamConnection::connectSocket()
{
    if (m_attempt) {
        auto attempt = m_attempt;
        co_await attempt->done;
        if (attempt->error)
            std::rethrow_exception(attempt->error);
        co_return;
    }
    auto attempt = std::make_shared<Attempt>();
    m_attempt = attempt;
    m_handshaken = false;
    ++m_socketCount;
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, [this, socket] {
        runGuarded([this, socket] {
            if (socket != m_socket)
                return;
            setLowDelay(*socket);
            m_timer.start(m_client.timeouts().firstMessage);
            socket->sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
        });
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
        runGuarded([&] {
            if (socket == m_socket)
                onMessage(text);
        });
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket] {
        runGuarded([this, socket] {
            if (socket == m_socket)
                failListener(QStringLiteral("binary message"));
        });
    });
    // A failed handshake (a wrong accept key, say) is reported only here, without a
    // disconnect: every error ends the attempt, or the connection once it is open.
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                runGuarded([this, socket] { onSocketEnded(socket); });
            });
    connect(socket, &QWebSocket::disconnected, this,
            [this, socket] { runGuarded([this, socket] { onSocketEnded(socket); }); });
    m_timer.start(m_client.timeouts().socketConnect);
    socket->open(address());
    co_await attempt->done;
    if (attempt->error)
        std::rethrow_exception(attempt->error);
}

void StreamConnection::onSocketEnded(QWebSocket *socket)
{
    if (socket != m_socket)
        return;
    if (m_attempt && !m_handshaken) {
        failAttempt(std::make_exception_ptr(StreamConnectException(socket->errorString())));
        return;
    }
    closeEverything(std::make_exception_ptr(StreamConnectionClosedException()));
}

void StreamConnection::failAttempt(std::exception_ptr error)
{
    auto attempt = std::exchange(m_attempt, nullptr);
    m_timer.stop();
    m_handshaken = false;
    ++m_socketCount;
    if (QWebSocket *socket = std::exchange(m_socket, nullptr)) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (attempt) {
        attempt->error = std::move(error);
        attempt->done.complete();
    }
}

void StreamConnection::runGuarded(const std::function<void()> &body)
{
    QString cause;
    try {
        body();
        return;
    } catch (const ProtocolError &error) {
        cause = error.toString();
    } catch (const std::exception &error) {
        cause = QString::fromUtf8(error.what());
    } catch (...) {
        cause = QStringLiteral("unknown exception");
    }
    // Nothing may reach the event loop: the failure is logged and ends every open call.
    logger().log(Level::SEVERE, QStringLiteral("Stream connection handler failed: ") + cause);
    try {
        if (m_attempt && !m_handshaken)
            failAttempt(std::make_exception_ptr(StreamConnectException(cause)));
        else
            failListener(cause);
    } catch (...) {
        logger().log(Level::SEVERE, QStringLiteral("Closing the stream connection failed"));
    }
}

void StreamConnection::onMessage(const QString &text)
{
    if (!m_handshaken) {
        m_handshaken = true;
        m_timer.stop();
        if (auto attempt = std::exchange(m_attempt, nullptr))
            attempt->done.complete();
    }
    // Only an item is worth the trip to the worker; any other message (an open's answer, a
    // stream's end) is routed at once when nothing is waiting before it, which keeps the next
    // request of a chunked load from waiting for two thread hops.
    static const QString kItemStart = QStringLiteral("{\"type\":\"msm\"");
    bool direct = false;
    bool start = false;
    {
        const std::lock_guard guard(m_inbox->lock);
        direct = !text.startsWith(kItemStart) && !m_inbox->reading && !m_inbox->posted &&
                 !m_startPending && m_inbox->queued.empty();
        if (!direct) {
            m_inbox->queued.emplace_back(m_socketCount, text);
            start = !m_inbox->reading && !std::exchange(m_startPending, true);
        }
    }
    if (direct) {
        Read read{m_socketCount, text, {}, {}};
        route(read);
        return;
    }
    // The worker starts once the messages of this read of the socket are queued, so that it
    // takes them in one go instead of waking for each.
    if (start)
        QMetaObject::invokeMethod(
            this, [this] { startReading(); }, Qt::QueuedConnection);
}

void StreamConnection::startReading()
{
    {
        const std::lock_guard guard(m_inbox->lock);
        m_startPending = false;
        if (m_inbox->reading || m_inbox->queued.empty())
            return;
        m_inbox->reading = true;
    }
    m_reader.start(
        [inbox = m_inbox, protocol = &m_client.protocol()] { readQueued(inbox, protocol); });
}

void StreamConnection::readQueued(const std::shared_ptr<Inbox> &inbox, const Protocol *protocol)
{
    // Small enough that the UI thread's turn stays short and the first records show soon.
    constexpr std::size_t kBatch = 256;
    std::vector<std::pair<quint64, QString>> taking;
    std::vector<Read> done;
    // False once the connection is gone: nothing more is read or posted.
    const auto post = [&inbox, &done] {
        const std::lock_guard guard(inbox->lock);
        if (inbox->closed) {
            inbox->reading = false;
            return false;
        }
        if (inbox->read.empty())
            inbox->read.swap(done);
        else
            std::move(done.begin(), done.end(), std::back_inserter(inbox->read));
        done.clear();
        if (!std::exchange(inbox->posted, true)) {
            StreamConnection *owner = inbox->owner;
            QMetaObject::invokeMethod(
                owner, [owner] { owner->takeRead(); }, Qt::QueuedConnection);
        }
        return true;
    };
    for (;;) {
        {
            const std::lock_guard guard(inbox->lock);
            if (inbox->closed || inbox->queued.empty()) {
                inbox->reading = false;
                return;
            }
            taking.swap(inbox->queued);
        }
        for (auto &[socket, text] : taking) {
            Read read{socket, std::move(text), {}, {}};
            if (std::optional<Read> item = readItem(read.text, *protocol)) {
                read.key = std::move(item->key);
                read.item = std::move(item->item);
            }
            // A message that is no item (as a stream's end) goes back at once: a chunk that has
            // ended never waits for the records of the chunks behind it.
            const bool ends = !read.item;
            done.push_back(std::move(read));
            if ((ends || done.size() >= kBatch) && !post())
                return;
        }
        taking.clear();
        if (!done.empty() && !post())
            return;
    }
}

std::optional<StreamConnection::Read> StreamConnection::readItem(const QString &text,
                                                                 const Protocol &protocol)
{
    // The UTF-8 text goes into a buffer this thread keeps: a fresh one per message costs two
    // allocations and two copies.
    thread_local std::vector<char> buffer;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const auto room = std::size_t(encoder.requiredSpace(text.size())) + simdjson::SIMDJSON_PADDING;
    if (buffer.size() < room)
        buffer.resize(std::max(room, buffer.size() * 2));
    const char *end = encoder.appendToBuffer(buffer.data(), text);
    const simdjson::padded_string_view padded(buffer.data(), std::size_t(end - buffer.data()),
                                              buffer.size());
    // The whole message must be valid JSON before any of it is taken: the record reader below
    // looks only at what it needs.
    thread_local simdjson::dom::parser validator;
    if (validator.parse(padded).error() != simdjson::SUCCESS)
        return std::nullopt;
    thread_local simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::object root, data, wrapped, record;
    std::string_view type, endpoint, method, cid, className;
    if (parser.iterate(padded).get(document) || document.get_object().get(root) ||
        root["type"].get_string().get(type) || type != "msm" ||
        root["data"].get_object().get(data) || data["en"].get_string().get(endpoint) ||
        data["m"].get_string().get(method) || data["cid"].get_string().get(cid))
        return std::nullopt;
    simdjson::ondemand::value parameter;
    simdjson::ondemand::json_type parameterType{};
    if (data["p"].get(parameter) == simdjson::SUCCESS &&
        (parameter.type().get(parameterType) ||
         parameterType != simdjson::ondemand::json_type::string))
        return std::nullopt;
    Read read;
    read.key =
        streamKey(QString::fromUtf8(cid), QString::fromUtf8(endpoint), QString::fromUtf8(method));
    if (data["o"].get_object().get(wrapped) || wrapped["className"].get_string().get(className) ||
        wrapped["data"].get_object().get(record))
        return std::nullopt;
    try {
        read.item = protocol.deserializeRecordObject(QString::fromUtf8(className), record);
    } catch (const std::exception &) {
        return std::nullopt; // the full reading reports it
    }
    if (!read.item)
        return std::nullopt;
    return read;
}

void StreamConnection::takeRead()
{
    std::vector<Read> batch;
    {
        const std::lock_guard guard(m_inbox->lock);
        batch.swap(m_inbox->read);
        m_inbox->posted = false;
    }
    for (Read &read : batch) {
        // What an older socket sent went with it.
        if (read.socket == m_socketCount && m_socket)
            runGuarded([&] { route(read); });
    }
}

void StreamConnection::route(Read &read)
{
    if (read.item) {
        const auto call = m_calls.value(read.key);
        if (call && (!call->itemCheck || call->itemCheck(*read.item))) {
            call->controller.add(std::move(*read.item));
            return;
        }
    }
    try {
        handleMessage(read.text);
    } catch (const UnreadableMessage &error) {
        logger().log(Level::SEVERE, QStringLiteral("Unreadable stream message (") + error.cause +
                                        QStringLiteral("): ") + read.text);
        auto data = JsonMap::create();
        data->append(QStringLiteral("req"), read.text);
        send(message(QStringLiteral("brm"), data));
        failListener(QStringLiteral("Unreadable message: ") + error.cause + QStringLiteral(": ") +
                     read.text);
    }
}

void StreamConnection::handleMessage(const QString &text)
{
    JsonValue parsed;
    try {
        parsed = parseJson(text);
    } catch (const JsonError &error) {
        throw UnreadableMessage(QString::fromUtf8(error.what()));
    }
    const JsonMap *root = parsed.mapIf();
    if (!root)
        throw UnreadableMessage(QStringLiteral("not an object"));
    const QString type = textField(*root, QStringLiteral("type"));
    if (type == u"ping") {
        send(message(QStringLiteral("pong")));
        return;
    }
    if (type == u"pong")
        return;
    static const QStringList kinds{QStringLiteral("omsc"), QStringLiteral("omsr"),
                                   QStringLiteral("msm"),  QStringLiteral("msse"),
                                   QStringLiteral("cmsc"), QStringLiteral("brm")};
    if (!kinds.contains(type))
        throw UnreadableMessage(QStringLiteral("unknown type ") + type);
    JsonMap *data = root->value(u"data").mapIf();
    if (!data)
        throw UnreadableMessage(QStringLiteral("\"data\" is not an object"));
    if (type == u"brm") {
        const QString request = textField(*data, QStringLiteral("req"));
        failListener(QStringLiteral("Bad request message: ") + request +
                     QStringLiteral(", closing connection"));
        return;
    }
    if (type == u"omsc") {
        textField(*data, QStringLiteral("en"));
        textField(*data, QStringLiteral("m"));
        textField(*data, QStringLiteral("cid"));
        return;
    }
    const QString endpoint = textField(*data, QStringLiteral("en"));
    const QString method = textField(*data, QStringLiteral("m"));
    const QString cid = textField(*data, QStringLiteral("cid"));
    const bool hasParameter = data->contains(u"p");
    if (hasParameter)
        textField(*data, QStringLiteral("p"));
    const QString key = streamKey(cid, endpoint, method);

    if (type == u"omsr") {
        const QString result = textField(*data, QStringLiteral("res"));
        static const QStringList outcomes{
            QStringLiteral("success"), QStringLiteral("endpointNotFound"),
            QStringLiteral("authenticationFailed"), QStringLiteral("authorizationDeclined"),
            QStringLiteral("invalidArguments")};
        if (!outcomes.contains(result))
            throw UnreadableMessage(QStringLiteral("unknown result ") + result);
        auto call = m_calls.value(key);
        if (call && !call->answer) {
            call->answer = result;
            call->answered.complete();
        }
        return;
    }
    if (type == u"cmsc") {
        const QString reason = textField(*data, QStringLiteral("cr"));
        if (reason != u"done" && reason != u"error")
            throw UnreadableMessage(QStringLiteral("unknown close reason ") + reason);
        if (!hasParameter) {
            if (auto call = m_calls.take(key))
                endCall(call, reason == u"error"
                                  ? std::make_exception_ptr(StreamClosedByServerException())
                                  : std::exception_ptr());
        }
        closeWhenIdle();
        return;
    }

    // "msm" and "msse": the wrapped value.
    const QString field = type == u"msm" ? QStringLiteral("o") : QStringLiteral("ex");
    JsonMap *wrapped = data->value(field).mapIf();
    if (!wrapped)
        throw UnreadableMessage(QStringLiteral("\"") + field +
                                QStringLiteral("\" is not an object"));
    std::any value;
    try {
        value = m_client.protocol().deserializeByClassName(*wrapped);
    } catch (const std::exception &error) {
        throw UnreadableMessage(QString::fromUtf8(error.what()));
    }
    if (type == u"msse") {
        std::exception_ptr raised;
        try {
            m_client.protocol().rethrowIfException(value);
        } catch (...) {
            raised = std::current_exception();
        }
        if (!raised)
            throw UnreadableMessage(QStringLiteral("\"ex\" is no exception"));
        if (auto call = m_calls.take(key))
            endCall(call, raised);
        return;
    }
    auto call = m_calls.value(key);
    if (!call) {
        auto close = JsonMap::create();
        close->append(QStringLiteral("en"), endpoint);
        close->append(QStringLiteral("m"), method);
        close->append(QStringLiteral("cid"), cid);
        close->append(QStringLiteral("cr"), QStringLiteral("error"));
        send(message(QStringLiteral("cmsc"), close));
        return;
    }
    if (call->itemCheck && !call->itemCheck(value)) {
        // A readable message, so no "brm": the listener fails and every open call ends.
        const QString cause = QStringLiteral("Item of class ") +
                              wrapped->value(u"className").toString() +
                              QStringLiteral(" is not of the item type of ") + key;
        logger().log(Level::SEVERE, cause);
        failListener(cause);
        return;
    }
    call->controller.add(std::move(value));
}

void StreamConnection::failListener(const QString &cause)
{
    closeEverything(std::make_exception_ptr(StreamListenException(cause)));
}

void StreamConnection::endCall(const std::shared_ptr<Call> &call, std::exception_ptr error)
{
    call->detached = true;
    if (!call->answer) {
        call->answer = QString();
        call->answered.complete();
    }
    if (call->controller.isClosed())
        return;
    if (error)
        call->controller.addError(error);
    call->controller.close();
}

void StreamConnection::closeEverything(std::exception_ptr error)
{
    QWebSocket *socket = std::exchange(m_socket, nullptr);
    m_handshaken = false;
    ++m_socketCount;
    m_timer.stop();
    const auto calls = std::exchange(m_calls, {});
    for (const auto &call : calls)
        endCall(call, error);
    if (socket) {
        socket->disconnect(this);
        closeWhenQuiet(socket);
    }
}

void StreamConnection::closeWhenIdle()
{
    if (m_calls.isEmpty() && m_socket && m_handshaken)
        closeEverything({});
}

void StreamConnection::cancel(const QString &key)
{
    auto call = m_calls.take(key);
    if (!call)
        return;
    auto data = JsonMap::create();
    data->append(QStringLiteral("en"), call->endpoint);
    data->append(QStringLiteral("m"), call->method);
    data->append(QStringLiteral("cid"), call->cid);
    data->append(QStringLiteral("cr"), QStringLiteral("done"));
    send(message(QStringLiteral("cmsc"), data));
    endCall(call, {});
    closeWhenIdle();
}

void StreamConnection::send(const QByteArray &text)
{
    if (!m_socket)
        throw StreamCallException(
            QStringLiteral("Message posted when web socket connection is closed: ") +
            QString::fromUtf8(text));
    QWebSocket *socket = m_socket;
    socket->sendTextMessage(QString::fromUtf8(text));
    // Out now, not when this turn of the event loop ends, unless sending ended the socket
    // (its end is handled at once and lets it go later).
    if (socket == m_socket)
        socket->flush();
}

} // namespace zt
