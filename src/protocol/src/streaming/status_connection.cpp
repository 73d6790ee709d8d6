#include "protocol/streaming/status_connection.h"

#include "protocol/client/client.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/streaming/low_delay.h"
#include "protocol/streaming/stream_connection.h"

#include <QUrlQuery>

#include <QWebSocket>
#include <algorithm>
#include <cstdio>

namespace zt {

namespace {

// The status lines go to the standard output, as a plain line each.
void printLine(const QString &line)
{
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

// The text without the address and the key, in any of the forms they may take.
QString withoutSecrets(QString text, const QUrl &address, const std::optional<QString> &key)
{
    QStringList secrets{address.toString(), QString::fromUtf8(address.toEncoded()),
                        address.toDisplayString()};
    if (key) {
        secrets.append(QString::fromLatin1(QUrl::toPercentEncoding(*key)));
        secrets.append(*key);
    }
    for (const QString &secret : std::as_const(secrets)) {
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("<address>"));
    }
    return text;
}

} // namespace

StatusConnection::StatusConnection(Client &client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_socket && !m_firstMessage) {
            m_socket->disconnect(this);
            m_socket->abort();
            forget();
        }
    });
}

StatusConnection::~StatusConnection()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    for (ZTCompletion &settled : m_settling)
        settled.complete();
}

QUrl StatusConnection::address(const std::optional<QString> &key) const
{
    QUrl url = webSocketAddress(m_client.serverAddress(), QStringLiteral("/websocket"));
    QUrlQuery query;
    if (key)
        query.addQueryItem(QStringLiteral("auth"),
                           QString::fromLatin1(QUrl::toPercentEncoding(*key)));
    url.setQuery(query);
    return url;
}

ZTCompletion StatusConnection::ownedWait()
{
    m_settling.removeIf([](const ZTCompletion &c) { return c.isCompleted(); });
    ZTCompletion wait;
    m_settling.append(wait);
    return wait;
}

ConnectionStatus StatusConnection::status() const
{
    if (!m_socket)
        return ConnectionStatus::disconnected;
    return m_firstMessage ? ConnectionStatus::connected : ConnectionStatus::connecting;
}

QCoro::Task<void> StatusConnection::open()
{
    if (m_socket)
        co_return;
    m_used = true;
    m_firstMessage = false;
    QPointer<StatusConnection> self(this);
    const std::optional<QString> key = co_await m_client.sessionKeyStore().get();
    if (!self || m_socket)
        co_return;
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    // Ends when the socket connects or fails, at the time-out, or when this connection goes.
    ZTCompletion opening = ownedWait();
    const auto end = [opening]() mutable { opening.complete(); };
    connect(socket, &QWebSocket::connected, this, end);
    connect(socket, &QWebSocket::disconnected, this, end);
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, end);
    QTimer::singleShot(m_client.timeouts().connection, socket, end);
    socket->open(address(key));
    co_await opening;
    if (!self)
        co_return;
    socket->disconnect(this);
    const bool opened = socket->state() == QAbstractSocket::ConnectedState;
    if (!opened || socket != m_socket || socket->state() != QAbstractSocket::ConnectedState) {
        // The address carries the key: it is cut out of the platform's text wherever it shows.
        const QString error = withoutSecrets(socket->errorString(), address(key), key);
        printLine(QStringLiteral("Failed to open streaming connection: ") + error);
        if (socket == m_socket) {
            m_socket = nullptr;
            m_timer.stop();
        }
        socket->disconnect(this);
        socket->deleteLater();
        throw ConnectionException(error);
    }
    setLowDelay(*socket);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
        if (socket == m_socket)
            onMessage(text);
    });
    // Every message is text: a binary one fails the listening like an unreadable text.
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket] {
        if (socket == m_socket)
            failListening(QStringLiteral("The message is not a text message"));
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket == m_socket)
            forget();
    });
    sendCommand(QStringLiteral("ping"), JsonMap::create());
    m_timer.start(m_client.timeouts().firstMessage);
    report();
}

QCoro::Task<void> StatusConnection::close(std::chrono::milliseconds settle)
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->close();
        m_socket->deleteLater();
    }
    forget();
    // The settling ends with this connection too, so no close waits for ever.
    ZTCompletion settled = ownedWait();
    QTimer::singleShot(settle, this, [settled]() mutable { settled.complete(); });
    co_await settled;
}

void StatusConnection::onMessage(const QString &text)
{
    try {
        const JsonValue parsed = parseJson(text);
        JsonMap *message = parsed.mapIf();
        if (!message)
            throw MalformedDataError(QStringLiteral("The message is not a JSON object"));
        if (!message->contains(u"command")) {
            const JsonValue endpointValue = message->value(u"endpoint");
            const QString *endpoint = endpointValue.stringIf();
            JsonMap *object = message->value(u"object").mapIf();
            if (!endpoint || !object)
                throw MalformedDataError(QStringLiteral("The message has no endpoint and object"));
            const std::any record = m_client.protocol().deserializeByClassName(*object);
            if (!record.has_value())
                throw ServerClientException(QStringLiteral("serializable model is null"), 0);
            if (!m_client.lookupEndpoint(*endpoint))
                throw ServerClientException(
                    QStringLiteral("Endpoint ") + *endpoint + QStringLiteral(" was not found"), 0);
        }
    } catch (const std::exception &error) {
        const auto *known = dynamic_cast<const ProtocolError *>(&error);
        failListening(known ? known->toString() : QString::fromUtf8(error.what()));
        return;
    } catch (...) {
        failListening(QStringLiteral("unknown exception"));
        return;
    }
    if (!m_firstMessage) {
        m_firstMessage = true;
        m_timer.stop();
        report();
    }
}

void StatusConnection::failListening(const QString &error)
{
    // A failed message still counts as the first one: the socket is gone with it, so the
    // listeners hear "disconnected" once and the first-message timer has nothing left to do.
    m_firstMessage = true;
    printLine(QStringLiteral("Error while listening to websocket stream: ") + error);
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    forget();
}

void StatusConnection::forget()
{
    if (m_socket)
        m_socket->deleteLater();
    m_socket = nullptr;
    m_timer.stop();
    report();
}

void StatusConnection::report()
{
    const ConnectionStatus current = status();
    if (m_reported == current)
        return;
    m_reported = current;
    // A listener whose subscription ended during the report (its owner went) is not called.
    QList<int> ids;
    for (const auto &entry : std::as_const(m_listeners))
        ids.append(entry.first);
    for (int id : std::as_const(ids)) {
        const auto it = std::find_if(m_listeners.cbegin(), m_listeners.cend(),
                                     [id](const auto &entry) { return entry.first == id; });
        if (it == m_listeners.cend())
            continue;
        const std::function<void()> listener = it->second;
        try {
            listener();
        } catch (const std::exception &error) {
            logger().log(Level::SEVERE, QStringLiteral("Status listener failed: ") +
                                            QString::fromUtf8(error.what()));
        }
    }
}

ZTSubscription StatusConnection::addStatusListener(std::function<void()> listener)
{
    const int id = m_nextListener++;
    m_listeners.append({id, std::move(listener)});
    return ZTSubscription([self = QPointer<StatusConnection>(this), id] {
        if (self)
            self->m_listeners.removeIf([id](const auto &entry) { return entry.first == id; });
    });
}

void StatusConnection::sendNewSessionKey(const std::optional<QString> &key)
{
    if (!m_socket)
        return;
    const JsonValue header =
        key ? JsonValue(QString::fromLatin1(SessionKeyStore::headerValueOf(*key)))
            : JsonValue(nullptr);
    sendCommand(QStringLiteral("auth"), JsonMap::create({{QStringLiteral("key"), header}}));
}

void StatusConnection::sendCommand(const QString &command, const JsonValue &args)
{
    if (!m_socket)
        throw ServerClientException(QStringLiteral("WebSocket is not connected"), 0);
    auto message = JsonMap::create();
    message->append(QStringLiteral("command"), command);
    message->append(QStringLiteral("args"), toWireValue(args));
    m_socket->sendTextMessage(QString::fromUtf8(writeJson(JsonValue(message))));
}

} // namespace zt
