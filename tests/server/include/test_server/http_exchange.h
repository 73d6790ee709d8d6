#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class QTcpSocket;

namespace zt {

// One HTTP/1.1 request as it arrived: the raw pieces, header names in lower case.
struct HttpRequest
{
    QByteArray verb;
    QString path;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (case-insensitive), or an empty array.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// What the server sends back. A stalled reply sends nothing and keeps the connection open, so
// that the client's time-out is what ends the exchange.
struct HttpReply
{
    // How the body ends: after the Content-Length it announces; at the connection's close,
    // with no length announced; or cut off: a longer length announced, the connection closed
    // after the bytes there are.
    enum class BodyEnd { length, close, cutOff };

    int status = 200;
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json; charset=utf-8");
    bool stall = false;
    QList<std::pair<QByteArray, QByteArray>> headers{}; // more header lines, e.g. "Location"
    // A held reply: given the sender, which it calls once to send the reply; until then the
    // connection answers nothing else.
    std::function<void(std::function<void()> send)> hold{};
    BodyEnd bodyEnd = BodyEnd::length;
};

// Reads requests off one connection, one after the other (keep-alive), and writes the replies
// in the same order. Only what the client speaks is understood: a request line, headers and a
// body sized by content-length.
class HttpConnection final : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const HttpRequest &)>;

    HttpConnection(QTcpSocket *socket, Handler handler, QObject *parent = nullptr);

    static QByteArray reasonPhrase(int status);

private:
    void onReadyRead();
    bool takeRequest(HttpRequest &request);
    void send(const HttpReply &reply);

    QPointer<QAbstractSocket>
        m_socket; // the base type: it outlives the QTcpSocket part while the socket is destroyed
    Handler m_handler;
    QByteArray m_buffer;
    bool m_stalled = false;
};

} // namespace zt
