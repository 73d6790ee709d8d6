/*
 * Sends notifications to connected clients and keeps a chat room for each customer. Requests from
 * clients come in through answerChat() and control commands through answerControl(); both use the
 * same enter(), leave() and say(), which change the room first and then push the news. push()
 * chooses a stream from the class name, and pushOn() checks that stream and hands the message to
 * the server's sockets. Rooms, names, recorded visits and the prepared answer to "say" last until
 * clear().
 */
#include "test_server/side_channel.h"

#include "protocol/endpoints/endpoint_table.h"
#include "test_server/record_fixtures.h"

#include <QDateTime>

namespace zt {

namespace {

const QString kChat = QStringLiteral("corvaneChat");
const QString kEntityNotifier = QStringLiteral("corvaneEntityNotifier");

// "CorvaneFolder" -> "corvaneFolderPersister"; "" for a name of another form.
QString persisterOf(const QString &recordClass)
{
    // The prefix has 7 characters. A bare "Corvane" is refused as well, since nothing would be
    // left to name a persister.
    if (!recordClass.startsWith(u"Corvane") || recordClass.size() <= 7)
        return {};
    return QStringLiteral("corvane") + recordClass.mid(7) + QStringLiteral("Persister");
}

HttpReply json(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

HttpReply status(int code)
{
    return HttpReply{code, {}, {}};
}

} // namespace

// The access records may be null. Then the permission checks of the chat are skipped and no names
// are taken from user records.
SideChannel::SideChannel(LoopbackServer &server, const RecordFixtures *access, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_access(access)
{}

QString SideChannel::groupOf(const QString &className)
{
    // Built once, on the first call. A new notification class needs an entry here before push()
    // can find its stream; a class that is not listed gives an empty string.
    static const QHash<QString, QString> groups{
        {QStringLiteral("MachineMetrics"), QStringLiteral("corvaneMachineMetrics")},
        {QStringLiteral("QueueMetrics"), QStringLiteral("corvaneQueueMetrics")},
        {QStringLiteral("CorvaneChatMessage"), kChat},
        {QStringLiteral("CorvaneChatAreYouThere"), kChat},
        {QStringLiteral("CorvaneChatUserEntered"), kChat},
        {QStringLiteral("CorvaneChatUserLeft"), kChat},
        {QStringLiteral("CorvaneMaintenanceMode"), QStringLiteral("corvaneAdmin")},
        {QStringLiteral("CorvaneServerTime"), QStringLiteral("corvaneServerTime")},
        {QStringLiteral("CorvaneMailQueue"), QStringLiteral("corvaneMailer")},
        {QStringLiteral("CorvaneFutureCallQueue"), QStringLiteral("corvaneFutureCalls")},
        {QStringLiteral("CorvaneEntityCreated"), kEntityNotifier},
        {QStringLiteral("CorvaneEntityChanged"), kEntityNotifier},
        {QStringLiteral("CorvaneEntityDeleted"), kEntityNotifier},
    };
    return groups.value(className);
}

int SideChannel::push(const QString &className, JsonMapPtr data)
{
    QString group = groupOf(className);
    // An entity change goes on its persister's stream where that has one.
    if (group == kEntityNotifier && data) {
        const QString persister = persisterOf(data->value(u"className").toString());
        // Both conditions must hold, or the change stays on the general notifier. A change of a
        // CorvaneFolder goes to corvaneFolderPersister only if the endpoint table has a
        // "notifications" method there.
        if (!persister.isEmpty() && endpointMethod(persister.toStdString(), "notifications"))
            group = persister;
    }
    return pushOn(group, className, std::move(data));
}

int SideChannel::pushOn(const QString &endpoint, const QString &className, JsonMapPtr data)
{
    const EndpointGroup *group = endpointGroup(endpoint.toStdString());
    // A result of -1 means that the push cannot be made: unknown endpoint, no notifications
    // method, no class name or no data. It differs from 0, which answerControl() still reports as
    // a success.
    if (!group || !group->notificationsMethod() || className.isEmpty() || !data)
        return -1;
    return m_server.sockets().pushNotification(
        endpoint, JsonValue(JsonMap::create({{QStringLiteral("className"), className},
                                             {QStringLiteral("data"), JsonValue(data)}})));
}

void SideChannel::serve()
{
    for (const QString &method : {QStringLiteral("enter"), QStringLiteral("whoIsHere"),
                                  QStringLiteral("leave"), QStringLiteral("say")}) {
        // The method name is captured by value because the loop variable is gone when a request
        // arrives. One function answers all four and tells them apart by that name.
        m_server.setHandler(kChat, method, [this, method](const RecordedRequest &request) {
            return answerChat(method, request);
        });
    }
    for (const QString &command :
         {QStringLiteral("push"), QStringLiteral("chat"), QStringLiteral("chatVisits")}) {
        m_server.setControlHandler(command, [this, command](const RecordedRequest &request) {
            return answerControl(command, request);
        });
    }
}

QString SideChannel::nameOf(qint64 userId) const
{
    // A name set explicitly wins over the one in the user record. If neither exists, the user is
    // called by id, such as "user 7".
    if (const auto named = m_names.constFind(userId); named != m_names.cend())
        return *named;
    // A user that a client plays has the name of its user record.
    if (const JsonMapPtr user =
            m_access ? m_access->record(QStringLiteral("CorvaneUser"), userId) : nullptr) {
        // The metadata is a list of key and value entries, and the first entry with the key "name"
        // decides. Entries that are not maps are skipped.
        if (const JsonList *metadata = user->value(u"metadata").listIf()) {
            for (const JsonValue &entry : *metadata) {
                const JsonMap *field = entry.mapIf();
                if (field && field->value(u"key").toString() == u"name")
                    return field->value(u"value").toString();
            }
        }
    }
    return QStringLiteral("user %1").arg(userId);
}

JsonMapPtr SideChannel::chatUser(qint64 customerId, qint64 userId) const
{
    return JsonMap::create({{QStringLiteral("customerId"), customerId},
                            {QStringLiteral("userId"), userId},
                            {QStringLiteral("userName"), nameOf(userId)}});
}

void SideChannel::enter(qint64 customerId, qint64 userId, const QString &userName)
{
    // An empty name leaves a known one in place, so a client that enters through answerChat(),
    // which passes none, does not wipe a name set earlier.
    if (!userName.isEmpty())
        setUserName(userId, userName);
    Room &room = m_rooms[customerId];
    // Removing before appending keeps a user in the room once, however often they enter, and moves
    // them to the end. The push goes out on a repeated entry too, which clients answering "who is
    // here" rely on to be heard again.
    room.users.removeAll(userId);
    room.users.append(userId);
    push(QStringLiteral("CorvaneChatUserEntered"), chatUser(customerId, userId));
}

void SideChannel::leave(qint64 customerId, qint64 userId)
{
    // find() avoids creating a room just because someone leaves it. A user who was not present
    // causes no push, so a second leave is silent.
    const auto room = m_rooms.find(customerId);
    if (room == m_rooms.end() || room->users.removeAll(userId) == 0)
        return;
    push(QStringLiteral("CorvaneChatUserLeft"), chatUser(customerId, userId));
}

void SideChannel::say(qint64 customerId, qint64 userId, const QString &message,
                      const QString &timestamp)
{
    const JsonMapPtr saying = JsonMap::create({{QStringLiteral("customerId"), customerId},
                                               {QStringLiteral("userId"), userId},
                                               {QStringLiteral("userName"), nameOf(userId)},
                                               {QStringLiteral("message"), message},
                                               {QStringLiteral("timestamp"), timestamp}});
    // The same map is stored and pushed, so a user who enters later gets the saying just as the
    // listeners heard it. operator[] creates the room if needed; the speaker does not have to be
    // present.
    m_rooms[customerId].sayings.append(saying);
    push(QStringLiteral("CorvaneChatMessage"), saying);
}

QList<qint64> SideChannel::present(qint64 customerId) const
{
    // value() gives an empty room for an unknown customer and, unlike operator[], does not insert
    // one.
    return m_rooms.value(customerId).users;
}

// Also turns the answer to "say" back to true, so a refusal set through a control command does not
// outlast a reset.
void SideChannel::clear()
{
    m_rooms.clear();
    m_names.clear();
    m_visits.clear();
    m_sayAnswer = true;
}

HttpReply SideChannel::answerChat(const QString &method, const RecordedRequest &request)
{
    const JsonValue customer = request.argument(u"customerId");
    const JsonValue user = request.argument(u"userId");
    // Malformed ids are refused with 400 before access is checked, and both checks come before any
    // change to the rooms or visits.
    if (!customer.isInt() || !user.isInt())
        return status(400);
    const qint64 customerId = customer.toInt();
    const qint64 userId = user.toInt();
    if (m_access && !m_access->mayRead(request.http.header("authorization"), customerId))
        return status(403);

    // Recorded only once the checks have passed. Control commands call enter() and leave()
    // directly, so the list holds visits made by client requests alone.
    if (method == u"enter" || method == u"leave")
        m_visits.append(Visit{method, customerId, userId});
    if (method == u"enter") {
        // The user enters first, then receives the room's earlier sayings, oldest first, as the
        // answer.
        enter(customerId, userId);
        auto sayings = std::make_shared<JsonList>();
        for (const JsonMapPtr &saying : std::as_const(m_rooms[customerId].sayings))
            sayings->push_back(JsonValue(saying));
        return json(JsonValue(sayings));
    }
    if (method == u"leave") {
        leave(customerId, userId);
        // Counted after the removal: with three users present, the one who leaves gets 2. A user
        // who was not there gets the unchanged count.
        return json(qint64(present(customerId).size()));
    }
    if (method == u"say") {
        // A client speaks only for its own user.
        if (m_access && m_access->userIdOf(request.http.header("authorization")) != userId)
            return status(403);
        const JsonValue message = request.argument(u"message");
        const JsonValue timestamp = request.argument(u"timestamp");
        if (!message.isString() || !timestamp.isString())
            return status(400);
        // A prepared refusal is an ordinary answer of false with status 200; the message is
        // neither stored nor pushed.
        if (!m_sayAnswer)
            return json(false);
        say(customerId, userId, message.toString(), timestamp.toString());
        return json(true);
    }
    // whoIsHere: the room's clients are asked, and enter again when they hear it; the server
    // answers for the users that no client plays, each as if it had entered again.
    push(QStringLiteral("CorvaneChatAreYouThere"),
         JsonMap::create(
             {{QStringLiteral("customerId"), customerId}, {QStringLiteral("userId"), userId}}));
    // The loop runs over a copy of the room and creates none for an unknown customer. The list may
    // include the user who asked.
    for (const qint64 present : m_rooms.value(customerId).users)
        push(QStringLiteral("CorvaneChatUserEntered"), chatUser(customerId, present));
    return json(true);
}

HttpReply SideChannel::answerControl(const QString &command, const RecordedRequest &request)
{
    // Handled before the body is read, because this command needs none.
    if (command == u"chatVisits") {
        auto visits = std::make_shared<JsonList>();
        for (const Visit &visit : std::as_const(m_visits)) {
            visits->push_back(
                JsonValue(JsonMap::create({{QStringLiteral("method"), visit.method},
                                           {QStringLiteral("customerId"), visit.customerId},
                                           {QStringLiteral("userId"), visit.userId}})));
        }
        return json(JsonValue(visits));
    }
    const JsonMapPtr body = request.bodyMap();
    if (!body)
        return status(400);
    if (command == u"push") {
        const QString className = body->value(u"className").toString();
        const JsonValue endpoint = body->value(u"endpoint");
        // A given endpoint overrides the choice by class name, so a message can be sent on a
        // stream that groupOf() would not pick. Without one, push() decides.
        const int reached = endpoint.isString() ? pushOn(endpoint.toString(), className,
                                                         body->value(u"data").toMap())
                                                : push(className, body->value(u"data").toMap());
        return reached < 0 ? status(400) : json(qint64(reached));
    }
    // A body with a boolean sayAnswer only sets that answer; a command in the same body is
    // ignored.
    if (const JsonValue answer = body->value(u"sayAnswer"); answer.isBool()) {
        m_sayAnswer = answer.toBool();
        return status(200);
    }
    const QString what = body->value(u"command").toString();
    const qint64 customerId = body->value(u"customerId").toInt();
    const qint64 userId = body->value(u"userId").toInt();
    // These play a user without a client: the pushes are the same as for a real one, but no visit
    // is recorded. A "say" without a timestamp string gets the current UTC time, and an unknown
    // command gets 400.
    if (what == u"enter")
        enter(customerId, userId, body->value(u"userName").toString());
    else if (what == u"leave")
        leave(customerId, userId);
    else if (what == u"say")
        say(customerId, userId, body->value(u"message").toString(),
            body->value(u"timestamp").isString()
                ? body->value(u"timestamp").toString()
                : QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    else
        return status(400);
    return status(200);
}

} // namespace zt
