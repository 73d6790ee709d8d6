#pragma once

#include "pkg_core/json_value.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace zt {

// How the server plays one streaming method: the answer to the open, the items (each wrapped
// with its class name), then how the stream ends.
struct StreamScript
{
    enum class End { Done, Error, Exception, StayOpen };
    QString result = QStringLiteral("success");
    QList<JsonValue> items;
    // More items, already written as JSON text (each wrapped as in items), sent after items: a
    // server that keeps its records' text need not write them again for every answer.
    QStringList encodedItems;
    // Whole messages sent after items and before encodedItems, as they stand but for "{cid}",
    // "{en}" and "{m}", which stand for the stream's own.
    QStringList frames;
    End end = End::Done;
    JsonValue exception; // wrapped, for End::Exception
    // A held stream: the open is answered at once; the items and the end wait for the sender,
    // which the holder calls once.
    std::function<void(std::function<void()> send)> hold{};
};

// Faults that the web-socket side plays until cleared.
enum class SocketFault {
    None,
    Silence,          // reads everything and answers nothing
    AbruptClose,      // drops the connection after the next open
    RefuseUpgrade,    // answers the upgrade with 403
    MalformedFrame,   // sends a frame that is no JSON after the next open
    UnknownClassName, // sends an item of an unknown class after the next open
    StaleCallId,      // sends an item for a call id that was never opened
    WrongAccept,      // answers the upgrade with 101 and a wrong Sec-WebSocket-Accept, stays open
    StallUpgrade,     // reads the upgrade request and never answers it
    BinaryFrame,      // answers the status ping, and sends after the next open, a binary frame
};

// The web-socket side of the loopback server: the streaming protocol on "/v1/websocket" and
// the status socket on "/websocket". Upgrades are handed over by the HTTP listener.
class SocketServer final : public QObject
{
    Q_OBJECT
public:
    explicit SocketServer(QObject *parent = nullptr);
    ~SocketServer() override;

    // Whether the request head (everything up to the blank line) asks for a web socket.
    static bool isUpgrade(const QByteArray &head);
    // Takes over a connection whose upgrade request has not been read yet.
    void take(QTcpSocket *socket);

    // A streaming method's script; "notifications" of any group stays open without one, any
    // other method without one is answered "endpointNotFound".
    void setStream(const QString &endpoint, const QString &method, StreamScript script);
    void setFault(SocketFault fault) { m_fault = fault; }
    // Stream messages longer than this go out in several frames (0: Qt's default), also on the
    // sockets open now.
    void setStreamFrameSize(quint64 bytes);
    // A streaming method played from its arguments and the open's "auth" text; wins over a
    // script.
    using StreamHandler = std::function<StreamScript(const JsonMapPtr &args, const QString &auth)>;
    void setStreamHandler(const QString &endpoint, const QString &method, StreamHandler handler);

    // Sends the wrapped record as an item on every open "notifications" stream of the group;
    // answers how many streams it reached.
    int pushNotification(const QString &endpoint, const JsonValue &wrapped);
    // Every open method stream, as "<cid>:<en>:<m>".
    QStringList openStreams() const;
    // Drops every web socket at once.
    void dropAll();

    // The text frames that clients sent, in arrival order, per path.
    const QStringList &streamFrames() const { return m_streamFrames; }
    const QStringList &statusFrames() const { return m_statusFrames; }
    // The address of each status socket as requested.
    const QList<QUrl> &statusRequests() const { return m_statusRequests; }
    int streamConnectionCount() const { return m_streamConnections; }
    // Stream connections that have ended, seen from the server's side.
    int closedStreamConnectionCount() const { return m_closedStreamConnections; }
    // Connections held by WrongAccept and StallUpgrade, never upgraded.
    int heldUpgradeCount() const { return int(m_held.size()); }
    void clear();

private:
    struct Open
    {
        QPointer<QWebSocket> socket;
        QString endpoint;
        QString method;
        QString cid;
    };
    void onConnection();
    void onStreamFrame(QWebSocket *socket, const QString &text);
    void onStatusFrame(QWebSocket *socket, const QString &text);
    // The script's items and its end, after the open has been answered.
    void playItems(QWebSocket *socket, const Open &stream, const StreamScript &play);

    QWebSocketServer *m_server = nullptr;
    SocketFault m_fault = SocketFault::None;
    QHash<QString, StreamScript> m_scripts;
    QHash<QString, StreamHandler> m_handlers;
    QHash<QString, Open> m_open; // by stream key
    QList<QPointer<QWebSocket>> m_sockets;
    QStringList m_streamFrames;
    QStringList m_statusFrames;
    QList<QUrl> m_statusRequests;
    quint64 m_streamFrameSize = 0;
    int m_streamConnections = 0;
    int m_closedStreamConnections = 0;
    QList<QPointer<QTcpSocket>> m_held;
};

} // namespace zt
