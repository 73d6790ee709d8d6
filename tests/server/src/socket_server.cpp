/*
 * Serves WebSocket connections for tests, with scripted streams and faults on demand. take()
 * receives a TCP socket whose upgrade request is still unread and either spoils the handshake or
 * passes it to QWebSocketServer, after which onConnection() sorts it by path into status or stream
 * traffic. A stream request is answered from a handler, a script or a default, and playItems()
 * then sends the records and the ending. Streams that stay open are kept in m_open, where
 * pushNotification() finds them later. The current m_fault is consulted at each of these stages,
 * so it must be set before the stage it should disturb.
 */
#include "test_server/socket_server.h"

#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

namespace zt {

namespace {

QString scriptKey(const QString &endpoint, const QString &method)
{
    // The line break keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would
    // share one key.
    return endpoint + QLatin1Char('\n') + method;
}

// Wraps data in the envelope that stream frames share, a type next to a data object.
QString frame(const QString &type, JsonMapPtr data)
{
    auto map = JsonMap::create();
    map->append(QStringLiteral("type"), type);
    map->append(QStringLiteral("data"), std::move(data));
    return QString::fromUtf8(writeJson(JsonValue(map)));
}

// The three fields that tie an answer to its call; callers append the payload to the returned map.
JsonMapPtr address(const QString &endpoint, const QString &method, const QString &cid)
{
    return JsonMap::create({{QStringLiteral("en"), endpoint},
                            {QStringLiteral("m"), method},
                            {QStringLiteral("cid"), cid}});
}

// The start of every item frame of one stream, up to the wrapped record: written once per
// stream, so that each record costs only its own text.
QString itemFramePrefix(const QString &endpoint, const QString &method, const QString &cid)
{
    // The values go through writeJson, so quotes and backslashes in a name are escaped and the
    // hand-built text stays valid JSON.
    const auto text = [](const QString &value) {
        return QString::fromUtf8(writeJson(JsonValue(value)));
    };
    return QStringLiteral("{\"type\":\"msm\",\"data\":{\"en\":") + text(endpoint) +
           QStringLiteral(",\"m\":") + text(method) + QStringLiteral(",\"cid\":") + text(cid) +
           QStringLiteral(",\"o\":");
}

// An item frame around the wrapped record's JSON text, as frame() would write it, without
// reading and writing the record again.
QString itemFrame(const QString &prefix, const QString &wrappedText)
{
    QString frame;
    frame.reserve(prefix.size() + wrappedText.size() + 2);
    // The prefix leaves two objects open, data and the frame itself. A record {"a":1} therefore
    // ends the frame as {"a":1}}}, and these two braces are the 2 in the reserve above.
    frame.append(prefix).append(wrappedText).append(QLatin1String("}}"));
    return frame;
}

// The frame as a JSON object, or null for anything else.
JsonMapPtr parseObject(const QString &text)
{
    try {
        return parseJson(text).toMap();
    } catch (const JsonError &) {
        return {};
    }
}

} // namespace

SocketServer::SocketServer(QObject *parent)
    : QObject(parent)
    , m_server(new QWebSocketServer(QStringLiteral("zt-test-server"),
                                    QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::newConnection, this, &SocketServer::onConnection);
}

SocketServer::~SocketServer() = default;

bool SocketServer::isUpgrade(const QByteArray &head)
{
    // The head is lower-cased for the header test because clients differ in how they write its
    // name and value; the method is compared as it stands.
    return head.startsWith("GET ") && head.toLower().contains("upgrade: websocket");
}

void SocketServer::take(QTcpSocket *socket)
{
    if (m_fault == SocketFault::RefuseUpgrade) {
        socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        return;
    }
    if (m_fault == SocketFault::WrongAccept || m_fault == SocketFault::StallUpgrade) {
        // The request head is in the buffer, unread; the connection stays open either way.
        socket->readAll();
        // The accept value is fixed and does not derive from the client's key, so a client that
        // verifies it must reject the handshake. A stalled upgrade gets no answer at all.
        if (m_fault == SocketFault::WrongAccept)
            socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                          "Connection: Upgrade\r\nSec-WebSocket-Accept: d3Jvbmcga2V5\r\n\r\n");
        socket->setParent(this);
        // The held socket never becomes a QWebSocket, so dropAll() can reach it only through this
        // list.
        m_held.append(socket);
        // Whatever the client still sends is read and thrown away, so it does not pile up in the
        // buffer.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        return;
    }
    // QWebSocketServer reads the upgrade request itself, which is why nothing may have consumed
    // the head before this call.
    m_server->handleConnection(socket);
}

void SocketServer::setStream(const QString &endpoint, const QString &method, StreamScript script)
{
    m_scripts.insert(scriptKey(endpoint, method), std::move(script));
}

void SocketServer::setStreamHandler(const QString &endpoint, const QString &method,
                                    StreamHandler handler)
{
    m_handlers.insert(scriptKey(endpoint, method), std::move(handler));
}

void SocketServer::clear()
{
    m_scripts.clear();
    m_fault = SocketFault::None;
    m_streamFrames.clear();
    m_statusFrames.clear();
    m_statusRequests.clear();
}

// Applies to stream sockets already connected as well as later ones, which onConnection() sets up
// from the stored size. Zero restores Qt's maximum on the connected ones. Status sockets are left
// alone.
void SocketServer::setStreamFrameSize(quint64 bytes)
{
    m_streamFrameSize = bytes;
    for (const QPointer<QWebSocket> &socket : std::as_const(m_sockets)) {
        if (socket && socket->requestUrl().path() != u"/websocket")
            socket->setOutgoingFrameSize(bytes > 0 ? bytes : QWebSocket::maxOutgoingFrameSize());
    }
}

void SocketServer::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied until it
    // returns null.
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_sockets.append(socket);
        const bool status = socket->requestUrl().path() == u"/websocket";
        if (status)
            m_statusRequests.append(socket->requestUrl());
        else
            ++m_streamConnections;
        if (!status && m_streamFrameSize > 0)
            socket->setOutgoingFrameSize(m_streamFrameSize);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket, status](const QString &text) {
                    if (status)
                        onStatusFrame(socket, text);
                    else
                        onStreamFrame(socket, text);
                });
        connect(socket, &QWebSocket::disconnected, this, [this, socket, status] {
            if (!status)
                ++m_closedStreamConnections;
            // Besides the streams of this socket, entries whose socket is already gone are removed
            // too. Erasing returns the next iterator, so the loop advances only when it keeps an
            // entry.
            for (auto it = m_open.begin(); it != m_open.end();) {
                if (it->socket == socket || !it->socket)
                    it = m_open.erase(it);
                else
                    ++it;
            }
            socket->deleteLater();
        });
    }
}

void SocketServer::onStreamFrame(QWebSocket *socket, const QString &text)
{
    // Frames are recorded before any fault or parsing, so a test sees the raw text even if it is
    // silenced or malformed.
    m_streamFrames.append(text);
    if (m_fault == SocketFault::Silence)
        return;
    const JsonMapPtr root = parseObject(text);
    JsonMapPtr data = root ? root->value(u"data").toMap() : JsonMapPtr();
    const QString type = root ? root->value(u"type").toString() : QString();
    // A ping is handled before the data check, since it needs no data.
    if (type == u"ping") {
        socket->sendTextMessage(QStringLiteral("{\"type\":\"pong\"}"));
        return;
    }
    if (!data || (type != u"omsc" && type != u"cmsc")) {
        // Text that is not JSON, an unknown type or a missing data object is sent back inside a
        // brm. An incoming brm or pong gets no answer, otherwise two peers could keep rejecting
        // each other's rejections.
        if (type != u"pong" && type != u"brm")
            socket->sendTextMessage(
                frame(QStringLiteral("brm"), JsonMap::create({{QStringLiteral("req"), text}})));
        return;
    }
    const QString endpoint = data->value(u"en").toString();
    const QString method = data->value(u"m").toString();
    const QString cid = data->value(u"cid").toString();
    // playItems() builds the same key when it stores a stream; the two must stay alike or a cmsc
    // would no longer close it.
    const QString key = cid + QLatin1Char(':') + endpoint + QLatin1Char(':') + method;
    if (type == u"cmsc") {
        m_open.remove(key);
        return;
    }

    const auto script = m_scripts.constFind(scriptKey(endpoint, method));
    const auto handler = m_handlers.constFind(scriptKey(endpoint, method));
    StreamScript play;
    // A handler wins over a script for the same endpoint and method. With neither, notifications
    // is accepted and stays open without items, and other methods answer endpointNotFound.
    if (handler != m_handlers.constEnd()) {
        JsonMapPtr args;
        try {
            // The arguments arrive as JSON text inside the JSON frame and need a second parse. Bad
            // text, or text that is no object, leaves args null, so a handler must accept null.
            args = parseJson(data->value(u"args").toString()).toMap();
        } catch (const JsonError &) {
        }
        play = (*handler)(args, data->value(u"auth").toString());
    } else if (script != m_scripts.constEnd())
        play = *script;
    else if (method == u"notifications")
        play.end = StreamScript::End::StayOpen;
    else
        play.result = QStringLiteral("endpointNotFound");

    auto answer = address(endpoint, method, cid);
    answer->append(QStringLiteral("res"), play.result);
    socket->sendTextMessage(frame(QStringLiteral("omsr"), answer));
    if (play.result != u"success")
        return;

    // These faults come after a successful omsr, so the client already regards the stream as open.
    // Apart from the abrupt close, each sends one bad frame and then lets the normal items follow.
    switch (m_fault) {
    case SocketFault::AbruptClose:
        socket->abort();
        return;
    case SocketFault::MalformedFrame:
        // The text stops after the data key, so it can never parse as JSON.
        socket->sendTextMessage(QStringLiteral("{\"type\":\"msm\",\"data\":"));
        break;
    case SocketFault::BinaryFrame:
        socket->sendBinaryMessage(QByteArrayLiteral("\x01\x02"));
        break;
    case SocketFault::UnknownClassName: {
        auto item = address(endpoint, method, cid);
        item->append(QStringLiteral("o"),
                     JsonMap::create({{QStringLiteral("className"), QStringLiteral("NoSuchClass")},
                                      {QStringLiteral("data"), JsonMap::create()}}));
        socket->sendTextMessage(frame(QStringLiteral("msm"), item));
        break;
    }
    case SocketFault::StaleCallId: {
        const QString stale = QStringLiteral("00000000-0000-4000-8000-000000000000");
        // Uses the first record the script would play, from items if there are some, else from
        // encodedItems. With both empty, value(0) yields a default JsonValue instead of reading
        // past the end.
        const QString first = !play.items.isEmpty() || play.encodedItems.isEmpty()
                                  ? QString::fromUtf8(writeJson(play.items.value(0)))
                                  : play.encodedItems.first();
        socket->sendTextMessage(itemFrame(itemFramePrefix(endpoint, method, stale), first));
        break;
    }
    default:
        break;
    }

    const Open stream{socket, endpoint, method, cid};
    if (play.hold) {
        // Hold is moved out before play is copied into the callback, so the copy does not carry
        // the function that holds it.
        const auto hold = std::exchange(play.hold, {});
        QPointer<SocketServer> self(this);
        hold([self, stream, play] {
            // The callback may run much later, when the server or the socket has gone, so both are
            // checked again.
            if (self && stream.socket)
                self->playItems(stream.socket, stream, play);
        });
        return;
    }
    playItems(socket, stream, play);
}

// Sends items first, then raw frames, then encodedItems, and last the ending. Scripts that mix the
// kinds depend on that order.
void SocketServer::playItems(QWebSocket *socket, const Open &stream, const StreamScript &play)
{
    const QString &endpoint = stream.endpoint;
    const QString &method = stream.method;
    const QString &cid = stream.cid;
    const QString prefix = itemFramePrefix(endpoint, method, cid);
    for (const JsonValue &wrapped : std::as_const(play.items))
        socket->sendTextMessage(itemFrame(prefix, QString::fromUtf8(writeJson(wrapped))));
    // The loop takes a copy of each text, so the script keeps its placeholders and can be played
    // again with another call id.
    for (QString text : play.frames) {
        text.replace(QLatin1String("{cid}"), cid)
            .replace(QLatin1String("{en}"), endpoint)
            .replace(QLatin1String("{m}"), method);
        socket->sendTextMessage(text);
    }
    for (const QString &wrapped : std::as_const(play.encodedItems))
        socket->sendTextMessage(itemFrame(prefix, wrapped));
    switch (play.end) {
    case StreamScript::End::StayOpen:
        // Only this ending registers the stream, so pushNotification() cannot reach one that has
        // finished.
        m_open.insert(cid + QLatin1Char(':') + endpoint + QLatin1Char(':') + method, stream);
        break;
    case StreamScript::End::Exception: {
        auto end = address(endpoint, method, cid);
        end->append(QStringLiteral("ex"), play.exception);
        socket->sendTextMessage(frame(QStringLiteral("msse"), end));
        break;
    }
    case StreamScript::End::Done:
    case StreamScript::End::Error: {
        auto end = address(endpoint, method, cid);
        end->append(QStringLiteral("cr"), play.end == StreamScript::End::Done
                                              ? QStringLiteral("done")
                                              : QStringLiteral("error"));
        socket->sendTextMessage(frame(QStringLiteral("cmsc"), end));
        break;
    }
    }
}

void SocketServer::onStatusFrame(QWebSocket *socket, const QString &text)
{
    m_statusFrames.append(text);
    if (m_fault == SocketFault::Silence)
        return;
    const JsonMapPtr root = parseObject(text);
    if (!root || root->value(u"command").toString() != u"ping")
        return;
    // Under this fault the pong has the usual text but travels as a binary message, which a client
    // that listens for text alone will miss.
    if (m_fault == SocketFault::BinaryFrame)
        socket->sendBinaryMessage(QByteArrayLiteral("{\"command\":\"pong\"}"));
    else
        socket->sendTextMessage(QStringLiteral("{\"command\":\"pong\"}"));
}

// Sends one wrapped record to the open notifications streams of an endpoint and returns how many
// it was sent to. The record is serialized once; the prefix is rebuilt per stream because the call
// id differs.
int SocketServer::pushNotification(const QString &endpoint, const JsonValue &wrapped)
{
    int reached = 0;
    const QString text = QString::fromUtf8(writeJson(wrapped));
    for (const Open &open : std::as_const(m_open)) {
        if (!open.socket || open.endpoint != endpoint || open.method != u"notifications")
            continue;
        open.socket->sendTextMessage(
            itemFrame(itemFramePrefix(open.endpoint, open.method, open.cid), text));
        ++reached;
    }
    return reached;
}

QStringList SocketServer::openStreams() const
{
    return m_open.keys();
}

void SocketServer::dropAll()
{
    // An abort can run the disconnected handler at once. That handler edits m_open and not
    // m_sockets, so this loop's list stays unchanged.
    for (const auto &socket : std::as_const(m_sockets))
        if (socket)
            socket->abort();
    // The list is emptied before the sockets are aborted, so a second call finds nothing left
    // here.
    for (const auto &socket : std::exchange(m_held, {}))
        if (socket)
            socket->abort();
    m_open.clear();
}

} // namespace zt
