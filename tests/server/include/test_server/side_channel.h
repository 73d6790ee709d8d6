#pragma once

#include "pkg_core/json_value.h"
#include "test_server/loopback_server.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <optional>

namespace zt {

class RecordFixtures;

// What the server tells about itself and its chat rooms: machine and queue metrics, the
// maintenance flag, its clock, its mail queue and the chat records, each pushed wrapped with
// its class name on the "notifications" streams of its group; and the chat endpoint's
// "enter", "whoIsHere", "leave" and "say", answered from one room per customer. A client's say
// is kept and pushed to every open chat stream, the sender's included; with records given it
// is refused (403) unless the ids are the session's own user's.
//
// Pushes reach every open stream of the group, whoever listens: the clients sort out what
// concerns them.
//
// Control interface: "/_control/push" (POST {"className", "data"}, and "endpoint" to name the
// group) pushes one record: chat messages and presence checks, machine and queue metrics, the
// maintenance mode, the server time, the mail and future-call queues, and entity changes
// (CorvaneEntityCreated / Changed / Deleted, on the stream of the persister of the record's
// "className", else the entity notifier's);
// "/_control/chat" (POST {"command": "enter" | "leave" | "say", "customerId", "userId",
// "userName", "message", "timestamp"}) acts in a room as a user that no client plays (a say
// without a timestamp is of now); POST {"sayAnswer": false} makes the clients' say answer
// false, keeping and pushing nothing, until {"sayAnswer": true} or a clear;
// "/_control/chatVisits" (POST {}: [{"method", "customerId", "userId"}], oldest first) lists the
// clients' enter and leave calls.
class SideChannel final : public QObject
{
    Q_OBJECT
public:
    // With records given, a chat call is answered only for a session of the customer's account
    // (or of the root customer), as the persisters are; anything else gets 403.
    explicit SideChannel(LoopbackServer &server, const RecordFixtures *access = nullptr,
                         QObject *parent = nullptr);

    // The group whose stream carries a record class ("MachineMetrics" ->
    // "corvaneMachineMetrics"); "" for a class that this side does not push.
    static QString groupOf(const QString &className);

    // Pushes one record on its group's streams; answers how many streams it reached, -1 for
    // a class that groupOf does not know.
    int push(const QString &className, JsonMapPtr data);
    // Pushes one record of any class on the streams of a group that has them; answers how many
    // streams it reached, -1 for a group without a notification stream.
    int pushOn(const QString &endpoint, const QString &className, JsonMapPtr data);

    // Answers the chat endpoint and the two control commands; again after clearScripts.
    void serve();

    // The rooms, as a user that no client plays. Enter and leave push CorvaneChatUserEntered
    // and CorvaneChatUserLeft (leaving pushes only for a user present); say keeps the message
    // and pushes it.
    void enter(qint64 customerId, qint64 userId, const QString &userName = {});
    void leave(qint64 customerId, qint64 userId);
    void say(qint64 customerId, qint64 userId, const QString &message,
             const QString &timestamp = QStringLiteral("2026-01-02T03:04:05.000Z"));
    // One enter or leave call of a client, with the ids it named.
    struct Visit
    {
        QString method; // "enter" or "leave"
        qint64 customerId = 0;
        qint64 userId = 0;
        bool operator==(const Visit &) const = default;
    };
    // The clients' enter and leave calls that named both ids, oldest first.
    const QList<Visit> &visits() const { return m_visits; }

    // The user ids present in the customer's room, in order of (last) entry.
    QList<qint64> present(qint64 customerId) const;
    // The name that pushes and answers give a user (default: the name of its user record, else
    // "user <id>").
    void setUserName(qint64 userId, const QString &name) { m_names.insert(userId, name); }
    QString nameOf(qint64 userId) const;
    // Whether the clients' say is answered true (and kept and pushed) or false.
    void setSayAnswer(bool answer) { m_sayAnswer = answer; }
    // Empties every room and forgets the names and the visits; say answers true again.
    void clear();

private:
    struct Room
    {
        QList<qint64> users;       // in order of (last) entry
        QList<JsonMapPtr> sayings; // CorvaneChatMessage maps, oldest first
    };

    HttpReply answerChat(const QString &method, const RecordedRequest &request);
    HttpReply answerControl(const QString &command, const RecordedRequest &request);
    JsonMapPtr chatUser(qint64 customerId, qint64 userId) const;

    LoopbackServer &m_server;
    const RecordFixtures *m_access = nullptr;
    QHash<qint64, Room> m_rooms; // by customer
    QHash<qint64, QString> m_names;
    QList<Visit> m_visits;
    bool m_sayAnswer = true;
};

} // namespace zt
