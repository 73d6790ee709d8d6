/*
 * Speaks the server side of HTTP/1.1 over one socket. Incoming bytes gather in a buffer, complete
 * requests are cut from its front one at a time, and each goes to the handler, whose reply is
 * written before the next request is taken. A reply may also be withheld for good, held until a
 * callback releases it, or ended by closing the connection; the m_stalled flag then stops further
 * requests from being answered.
 */
#include "test_server/http_exchange.h"

#include <QTcpSocket>

namespace zt {

// Stored names are already in lower case, so just the asked name is lowered. The first match wins,
// and an absent header looks like an empty one; hasHeader() tells them apart.
QByteArray HttpRequest::header(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    for (const auto &[key, value] : headers) {
        if (key == lower)
            return value;
    }
    return {};
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    const QByteArray lower = name.toLower();
    for (const auto &entry : headers) {
        if (entry.first == lower)
            return true;
    }
    return false;
}

HttpConnection::HttpConnection(QTcpSocket *socket, Handler handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(std::move(handler))
{
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    // The socket may emit this while it is being destroyed, when it is no longer a
    // QTcpSocket: reach it only as the QObject it was when the connection was made.
    QObject *socketObject = socket;
    connect(socket, &QTcpSocket::disconnected, this, [this, socketObject] {
        socketObject->deleteLater();
        deleteLater();
    });
    // Bytes that arrived before the signal was connected would not be announced again, so they are
    // read at once.
    onReadyRead();
}

QByteArray HttpConnection::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        return "Status";
    }
}

void HttpConnection::onReadyRead()
{
    if (!m_socket)
        return;
    // Bytes are read even while stalled, so requests that come in meanwhile wait in the buffer.
    m_buffer += m_socket->readAll();
    HttpRequest request;
    // A stalled exchange never answers, so nothing after it on this connection is answered.
    while (!m_stalled && takeRequest(request)) {
        const HttpReply reply = m_handler(request);
        if (reply.stall) {
            m_stalled = true;
            return;
        }
        if (reply.hold) {
            // Set before the callback is handed over, because the handler may release the reply at
            // once, inside hold().
            m_stalled = true;
            // The connection may be deleted before the release comes; the guarded pointer then
            // turns it into a no-op.
            QPointer<HttpConnection> self(this);
            HttpReply held = reply;
            held.hold = {};
            reply.hold([self, held] {
                if (!self)
                    return;
                // Cleared before send(), which sets it again if the reply closes the connection.
                // The call to onReadyRead() then answers what was buffered during the hold.
                self->m_stalled = false;
                self->send(held);
                self->onReadyRead();
            });
            return;
        }
        send(reply);
        // takeRequest() appends headers, so without this reset the next request would also carry
        // those of the last.
        request = {};
    }
}

// Cuts one whole request from the buffer, or returns false and leaves the buffer untouched until
// more bytes come. A head of 60 bytes with a content length of 10 needs 60 + 4 + 10 = 74 bytes;
// anything beyond stays for the next request. Without a content length the body is empty.
bool HttpConnection::takeRequest(HttpRequest &request)
{
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        // The first colon splits the line, so a value may contain colons itself.
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            contentLength = value.toLongLong();
        request.headers.append({name, value});
    }
    const qsizetype bodyStart = headEnd + 4;
    if (m_buffer.size() - bodyStart < contentLength)
        return false;
    const QList<QByteArray> requestLine = lines.at(0).trimmed().split(' ');
    request.verb = requestLine.value(0);
    request.path = QString::fromUtf8(requestLine.value(1));
    request.body = m_buffer.mid(bodyStart, contentLength);
    m_buffer.remove(0, bodyStart + contentLength);
    return true;
}

void HttpConnection::send(const HttpReply &reply)
{
    if (!m_socket)
        return;
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    switch (reply.bodyEnd) {
    case HttpReply::BodyEnd::length:
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        head += "Connection: keep-alive\r\n\r\n";
        m_socket->write(head + reply.body);
        return;
    case HttpReply::BodyEnd::close:
        head += "Connection: close\r\n\r\n";
        break;
    case HttpReply::BodyEnd::cutOff:
        // Twice the size plus one exceeds the real size even for an empty body: 10 bytes are
        // announced as 21, and the client sees the body break off.
        head += "Content-Length: " + QByteArray::number(reply.body.size() * 2 + 1) + "\r\n";
        head += "Connection: keep-alive\r\n\r\n";
        break;
    }
    // The close ends the body: nothing more is read or answered on this connection.
    m_stalled = true;
    m_socket->write(head + reply.body);
    // Qt closes the socket after the pending bytes are written, so the body still goes out.
    m_socket->disconnectFromHost();
}

} // namespace zt
