#include "protocol/streaming/stream_connection.h"

#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/generic/record_codec.h"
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
#include <string>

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

// What the socket's thread hands over, in the socket's order: a message (an item of an open
// call read straight into its record, or only its text for the UI thread to read in full) or
// an event of the socket itself.
struct StreamConnection::Read
{
    enum class Kind { Message, Connected, Binary, Ended };
    Kind kind = Kind::Message;
    quint64 socket = 0; // the socket it came from
    QString text;       // the message, unless it is an item; with Ended, the socket's error text
    std::optional<std::any> item;
    // With an item: its stream and class, made once per stream and shared by its items.
    std::shared_ptr<const ItemSource> source;
};

struct StreamConnection::ItemSource
{
    QString endpoint;
    QString method;
    QString cid;
    QString key; // the call's key
    QString className;
};

// What the socket's thread read, waiting for the UI thread. The socket's thread posts back
// only while the connection lives: the connection sets closed under the same lock first.
struct StreamConnection::Inbox
{
    std::mutex lock;
    std::vector<Read> read;
    bool posted = false; // a takeRead is on its way
    bool closed = false;
    StreamConnection *owner = nullptr;
};

// The socket's side, on the connection's thread of its own: it opens and drops sockets when
// the UI thread asks, sends what it is given, reads each message as it arrives and hands what
// it read over in batches. Items wait for the end of the socket's read (or a full batch);
// anything else (a stream's end above all) goes at once, so a chunk whose stream ended never
// waits for the records of the chunks behind it.
class StreamConnection::Wire final : public QObject
{
public:
    Wire(std::shared_ptr<Inbox> inbox, const Protocol &protocol)
        : m_inbox(std::move(inbox))
        , m_protocol(protocol)
    {}

    void open(quint64 id, const QUrl &address)
    {
        drop(m_id, false);
        m_id = id;
        auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        m_socket = socket;
        connect(socket, &QWebSocket::connected, this, [this, socket, id] {
            if (socket != m_socket)
                return;
            setLowDelay(*socket);
            socket->sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
            socket->flush();
            hand(Read{Read::Kind::Connected, id, {}, {}, {}});
        });
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket, id](const QString &text) {
                    if (socket == m_socket)
                        take(id, text);
                });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket, id] {
            if (socket == m_socket)
                hand(Read{Read::Kind::Binary, id, {}, {}, {}});
        });
        // A failed handshake (a wrong accept key, say) is reported only here, without a
        // disconnect: every error ends the attempt, or the connection once it is open.
        const auto ended = [this, socket, id] {
            if (socket == m_socket)
                hand(Read{Read::Kind::Ended, id, socket->errorString(), {}, {}});
        };
        connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, ended);
        connect(socket, &QWebSocket::disconnected, this, ended);
        socket->open(address);
    }

    void send(quint64 id, const QByteArray &text)
    {
        if (id != m_id || !m_socket)
            return;
        m_socket->sendTextMessage(QString::fromUtf8(text));
        // Out now, not when this turn of the thread's event loop ends.
        m_socket->flush();
    }

    void drop(quint64 id, bool quietly)
    {
        if (id != m_id || !m_socket)
            return;
        QWebSocket *socket = std::exchange(m_socket, nullptr);
        socket->disconnect(this);
        if (quietly) {
            closeWhenQuiet(socket);
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }

    // Ends every socket at once, before the thread stops.
    void shutDown()
    {
        m_socket = nullptr;
        for (QWebSocket *socket : findChildren<QWebSocket *>(Qt::FindDirectChildrenOnly)) {
            socket->disconnect();
            socket->abort();
            delete socket;
        }
    }

private:
    // Small enough that the UI thread's turn stays short and the first records show soon.
    static constexpr std::size_t kBatch = 256;

    // A call's answer that it is open: nothing waits for it but the call's records, so it may
    // go over with them. Only a hint of when to hand over; the UI thread reads it in full.
    static bool isOpenedAnswer(const QString &text)
    {
        return text.startsWith(u"{\"type\":\"omsr\"") && text.endsWith(u"\"res\":\"success\"}}");
    }

    void take(quint64 id, const QString &text)
    {
        // An item's text is not kept: it would be freed on the UI thread, against this
        // thread's heap.
        Read read{Read::Kind::Message, id, {}, {}, {}};
        if (std::optional<Read> item = readItem(text, m_protocol))
            read = std::move(*item);
        else
            read.text = text;
        read.socket = id;
        if (!read.item && !isOpenedAnswer(text)) {
            hand(std::move(read));
            return;
        }
        m_waiting.push_back(std::move(read));
        if (m_waiting.size() >= kBatch) {
            handWaiting();
        } else if (!std::exchange(m_handQueued, true)) {
            // After the rest of this read of the socket: its messages go over together.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_handQueued = false;
                    handWaiting();
                },
                Qt::QueuedConnection);
        }
    }

    void hand(Read read)
    {
        m_waiting.push_back(std::move(read));
        handWaiting();
    }

    void handWaiting()
    {
        if (m_waiting.empty())
            return;
        const std::lock_guard guard(m_inbox->lock);
        if (m_inbox->closed) {
            m_waiting.clear();
            return;
        }
        if (m_inbox->read.empty())
            m_inbox->read.swap(m_waiting);
        else
            std::move(m_waiting.begin(), m_waiting.end(), std::back_inserter(m_inbox->read));
        m_waiting.clear();
        if (!std::exchange(m_inbox->posted, true)) {
            StreamConnection *owner = m_inbox->owner;
            QMetaObject::invokeMethod(
                owner, [owner] { owner->takeRead(); }, Qt::QueuedConnection);
        }
    }

    std::shared_ptr<Inbox> m_inbox;
    const Protocol &m_protocol;
    QWebSocket *m_socket = nullptr;
    quint64 m_id = 0;
    std::vector<Read> m_waiting;
    bool m_handQueued = false;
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
    m_thread.setObjectName(QStringLiteral("stream socket"));
    m_wire = new Wire(m_inbox, m_client.protocol());
    m_wire->moveToThread(&m_thread);
    m_thread.start();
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
    // The sockets end on their own thread, which reads with the client's protocol: it stops
    // here, as the client may go right after this.
    Wire *wire = m_wire;
    QMetaObject::invokeMethod(
        wire,
        [wire] {
            wire->shutDown();
            delete wire;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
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
    return m_socketOpen && m_handshaken;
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
    const quint64 id = ++m_socketCount;
    m_socketOpen = true;
    m_timer.start(m_client.timeouts().socketConnect);
    QMetaObject::invokeMethod(
        m_wire, [wire = m_wire, id, address = address()] { wire->open(id, address); },
        Qt::QueuedConnection);
    co_await attempt->done;
    if (attempt->error)
        std::rethrow_exception(attempt->error);
}

void StreamConnection::onSocketEnded(const QString &errorText)
{
    if (m_attempt && !m_handshaken) {
        failAttempt(std::make_exception_ptr(StreamConnectException(errorText)));
        return;
    }
    closeEverything(std::make_exception_ptr(StreamConnectionClosedException()));
}

void StreamConnection::failAttempt(std::exception_ptr error)
{
    auto attempt = std::exchange(m_attempt, nullptr);
    m_timer.stop();
    m_handshaken = false;
    dropSocket(false);
    ++m_socketCount;
    if (attempt) {
        attempt->error = std::move(error);
        attempt->done.complete();
    }
}

void StreamConnection::dropSocket(bool quietly)
{
    if (!std::exchange(m_socketOpen, false))
        return;
    QMetaObject::invokeMethod(
        m_wire, [wire = m_wire, id = m_socketCount, quietly] { wire->drop(id, quietly); },
        Qt::QueuedConnection);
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
    m_routed = {};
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

namespace {

const QString kEnvelope = QStringLiteral("stream message");

QString utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The item's envelope as one pass of the on-demand parser reads it: every key of the message
// is visited once, and whatever it skips is held to the full parser's rules, so a text the full
// reading would refuse is never taken.
struct ItemEnvelope
{
    std::string_view endpoint, method, cid, className;
    bool hasType = false, hasData = false;
    bool hasEndpoint = false, hasMethod = false, hasCid = false, hasParameter = false;
    bool hasObject = false;
};

// Visits every field of the object once with its key, skipping (and checking) the value of a
// key the visitor does not take; false once a field cannot be read or the visitor refuses it.
template <class Visit>
bool eachField(simdjson::ondemand::object &object, Visit &&visit)
{
    for (auto entry : object) {
        simdjson::ondemand::field field;
        std::string_view key;
        if (std::move(entry).get(field) || field.unescaped_key().get(key))
            return false;
        simdjson::ondemand::value value = field.value();
        bool taken = true;
        if (!visit(key, value, taken))
            return false;
        if (!taken)
            column_detail::skipValue(value, kEnvelope);
    }
    return true;
}

// Reads the wrapped value ("o"): its class name, then its record; false for anything else.
bool readWrapped(simdjson::ondemand::object &wrapped, ItemEnvelope &envelope,
                 std::optional<std::any> &item, const Protocol &protocol)
{
    bool hasRecord = false;
    const bool read = eachField(
        wrapped, [&](std::string_view key, simdjson::ondemand::value &value, bool &taken) {
            if (key == "className") {
                return envelope.className.empty() && !value.get_string().get(envelope.className) &&
                       !envelope.className.empty();
            }
            if (key == "data") {
                // The class decides the reader, so it must come first, as the server writes it.
                simdjson::ondemand::object record;
                if (std::exchange(hasRecord, true) || envelope.className.empty() ||
                    value.get_object().get(record))
                    return false;
                item = protocol.deserializeRecordObject(utf8Text(envelope.className), record);
                return item.has_value();
            }
            taken = false;
            return true;
        });
    return read && hasRecord;
}

bool readItemData(simdjson::ondemand::object &data, ItemEnvelope &envelope,
                  std::optional<std::any> &item, const Protocol &protocol)
{
    const auto text = [](simdjson::ondemand::value &value, bool &seen, std::string_view &into) {
        return !std::exchange(seen, true) && !value.get_string().get(into);
    };
    std::string_view parameter;
    const bool read =
        eachField(data, [&](std::string_view key, simdjson::ondemand::value &value, bool &taken) {
            if (key == "en")
                return text(value, envelope.hasEndpoint, envelope.endpoint);
            if (key == "m")
                return text(value, envelope.hasMethod, envelope.method);
            if (key == "cid")
                return text(value, envelope.hasCid, envelope.cid);
            if (key == "p")
                return text(value, envelope.hasParameter, parameter);
            if (key == "o") {
                simdjson::ondemand::object wrapped;
                return !std::exchange(envelope.hasObject, true) &&
                       !value.get_object().get(wrapped) &&
                       readWrapped(wrapped, envelope, item, protocol);
            }
            taken = false;
            return true;
        });
    return read && envelope.hasEndpoint && envelope.hasMethod && envelope.hasCid &&
           envelope.hasObject;
}

// The whole message: its type ("msm") before its data.
bool readItemMessage(simdjson::ondemand::object &root, ItemEnvelope &envelope,
                     std::optional<std::any> &item, const Protocol &protocol)
{
    const bool read =
        eachField(root, [&](std::string_view key, simdjson::ondemand::value &value, bool &taken) {
            if (key == "type") {
                std::string_view type;
                return !std::exchange(envelope.hasType, true) && !value.get_string().get(type) &&
                       type == "msm";
            }
            if (key == "data") {
                simdjson::ondemand::object data;
                return envelope.hasType && !std::exchange(envelope.hasData, true) &&
                       !value.get_object().get(data) &&
                       readItemData(data, envelope, item, protocol);
            }
            taken = false;
            return true;
        });
    return read && envelope.hasData;
}

} // namespace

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
    // One pass over the whole message; the envelope's keys in any order but the class name
    // before its record. Anything unexpected leaves the message to the full reading.
    thread_local simdjson::ondemand::parser parser;
    ItemEnvelope envelope;
    std::optional<std::any> item;
    try {
        simdjson::ondemand::document document;
        simdjson::ondemand::object root;
        if (parser.iterate(padded).get(document) || document.get_object().get(root))
            return std::nullopt;
        if (!readItemMessage(root, envelope, item, protocol))
            return std::nullopt;
        column_detail::requireEnd(document, kEnvelope);
    } catch (const std::exception &) {
        return std::nullopt; // the full reading reports it
    }
    // The items of a stream come one after another: their source is made once and shared.
    thread_local std::string lastRaw;
    thread_local std::shared_ptr<const ItemSource> lastSource;
    thread_local std::string raw;
    raw.clear();
    for (const std::string_view part :
         {envelope.cid, envelope.endpoint, envelope.method, envelope.className}) {
        // Each part's length first, so that no two envelopes join to the same text.
        raw.append(std::to_string(part.size())).append(1, ':').append(part);
    }
    if (raw != lastRaw || !lastSource) {
        auto source = std::make_shared<ItemSource>();
        source->endpoint = utf8Text(envelope.endpoint);
        source->method = utf8Text(envelope.method);
        source->cid = utf8Text(envelope.cid);
        source->key = streamKey(source->cid, source->endpoint, source->method);
        source->className = utf8Text(envelope.className);
        lastSource = std::move(source);
        lastRaw = raw;
    }
    Read read;
    read.item = std::move(item);
    read.source = lastSource;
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
        if (read.socket == m_socketCount && m_socketOpen)
            runGuarded([&] { handleRead(read); });
    }
    m_routed = {};
}

void StreamConnection::handleRead(Read &read)
{
    if (read.kind != Read::Kind::Message)
        m_routed = {};
    switch (read.kind) {
    case Read::Kind::Connected:
        if (m_attempt && !m_handshaken)
            m_timer.start(m_client.timeouts().firstMessage);
        return;
    case Read::Kind::Binary:
        failListener(QStringLiteral("binary message"));
        return;
    case Read::Kind::Ended:
        onSocketEnded(read.text);
        return;
    case Read::Kind::Message:
        break;
    }
    if (!m_handshaken) {
        m_handshaken = true;
        m_timer.stop();
        if (auto attempt = std::exchange(m_attempt, nullptr))
            attempt->done.complete();
    }
    route(read);
}

void StreamConnection::route(Read &read)
{
    if (read.item) {
        // Read in full already: what the full reading would do with it, without its text. The
        // items of a stream come in runs: their call is looked up once per run.
        const ItemSource &source = *read.source;
        if (m_routed.source != read.source) {
            m_routed = {};
            if (auto call = m_calls.value(source.key))
                m_routed = Routed{read.source, std::move(call)};
        }
        Call *call = m_routed.call.get();
        if (!call) {
            closeUnknownStream(source.endpoint, source.method, source.cid);
        } else if (call->itemCheck && !call->itemCheck(*read.item)) {
            m_routed = {};
            refuseItem(source.className, source.key);
        } else {
            call->controller.add(std::move(*read.item));
        }
        return;
    }
    m_routed = {};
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
        closeUnknownStream(endpoint, method, cid);
        return;
    }
    if (call->itemCheck && !call->itemCheck(value)) {
        refuseItem(wrapped->value(u"className").toString(), key);
        return;
    }
    call->controller.add(std::move(value));
}

void StreamConnection::closeUnknownStream(const QString &endpoint, const QString &method,
                                          const QString &cid)
{
    auto close = JsonMap::create();
    close->append(QStringLiteral("en"), endpoint);
    close->append(QStringLiteral("m"), method);
    close->append(QStringLiteral("cid"), cid);
    close->append(QStringLiteral("cr"), QStringLiteral("error"));
    send(message(QStringLiteral("cmsc"), close));
}

void StreamConnection::refuseItem(const QString &className, const QString &key)
{
    // A readable message, so no "brm": the listener fails and every open call ends.
    const QString cause = QStringLiteral("Item of class ") + className +
                          QStringLiteral(" is not of the item type of ") + key;
    logger().log(Level::SEVERE, cause);
    failListener(cause);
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
    dropSocket(true);
    m_handshaken = false;
    ++m_socketCount;
    m_timer.stop();
    const auto calls = std::exchange(m_calls, {});
    for (const auto &call : calls)
        endCall(call, error);
}

void StreamConnection::closeWhenIdle()
{
    if (m_calls.isEmpty() && m_socketOpen && m_handshaken)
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
    if (!m_socketOpen)
        throw StreamCallException(
            QStringLiteral("Message posted when web socket connection is closed: ") +
            QString::fromUtf8(text));
    QMetaObject::invokeMethod(
        m_wire, [wire = m_wire, id = m_socketCount, text] { wire->send(id, text); },
        Qt::QueuedConnection);
}

} // namespace zt
