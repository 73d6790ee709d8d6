#include "protocol/streaming/status_connection.h"

#include "protocol/client/client.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/streaming/stream_connection.h"

#include <QUrlQuery>
#include <QWebSocket>

#include <qcoro/qcorotimer.h>
#include <qcoro/qcorowebsocket.h>

namespace zt {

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
    const bool opened = co_await qCoro(socket).open(address(key), m_client.timeouts().connection);
    if (!self)
        co_return;
    if (!opened || socket != m_socket || socket->state() != QAbstractSocket::ConnectedState) {
        const QString error = socket->errorString();
        logger().log(Level::WARNING,
                     QStringLiteral("Failed to open streaming connection: ") + error);
        if (socket == m_socket) {
            m_socket = nullptr;
            m_timer.stop();
        }
        socket->disconnect(this);
        socket->deleteLater();
        throw ConnectionException(error);
    }
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
        if (socket == m_socket)
            onMessage(text);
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
    QPointer<StatusConnection> self(this);
    co_await QCoro::sleepFor(settle);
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
        logger().log(Level::WARNING,
                     QStringLiteral("Error while listening to websocket stream: ") +
                         (known ? known->toString() : QString::fromUtf8(error.what())));
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        forget();
        return;
    }
    if (!m_firstMessage) {
        m_firstMessage = true;
        m_timer.stop();
        report();
    }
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
    const auto listeners = m_listeners;
    for (const auto &[id, listener] : listeners)
        listener();
}

int StatusConnection::addStatusListener(std::function<void()> listener)
{
    const int id = m_nextListener++;
    m_listeners.append({id, std::move(listener)});
    return id;
}

void StatusConnection::removeStatusListener(int id)
{
    m_listeners.removeIf([id](const auto &entry) { return entry.first == id; });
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
