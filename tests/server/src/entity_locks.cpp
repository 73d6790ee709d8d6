/*
 * Keeps an in-memory table of record locks for the test server and tells clients about its changes
 * through socket notifications. serve must run first: it registers the control handlers and the
 * endpoint methods, and loads the locks the server state starts with. Requests from clients pass a
 * permission check and then change the table through take or dropAndPush, which both send their
 * notices through push. The control handlers go to take and release directly. Two further lists
 * log the unlock requests that clients made.
 */
#include "test_server/entity_locks.h"

#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"

namespace zt {

namespace {

HttpReply lockReply(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

} // namespace

EntityLocks::EntityLocks(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// Registered handlers capture this object, so it has to stay alive for as long as the server may
// call them.
void EntityLocks::serve()
{
    const QString endpoint = QString::fromLatin1(kEndpoint);
    m_server.setControlHandler(QStringLiteral("lock"), [this](const RecordedRequest &request) {
        return control(true, request);
    });
    m_server.setControlHandler(QStringLiteral("unlock"), [this](const RecordedRequest &request) {
        return control(false, request);
    });
    // Locks from the server state go in through lock, not take, so loading them sends no
    // notification. Entries that are not maps are skipped.
    if (const JsonList *held = m_records.serverState().value(u"locks").listIf()) {
        for (const JsonValue &entry : *held) {
            if (const JsonMapPtr map = entry.toMap())
                lock({map->value(u"customerId").toInt(), map->value(u"className").toString(),
                      map->value(u"recordId").toInt(), map->value(u"userId").toInt()});
        }
    }
    m_server.setHandler(endpoint, QStringLiteral("isLocked"),
                        [this](const RecordedRequest &request) { return answerIsLocked(request); });
    m_server.setHandler(
        endpoint, QStringLiteral("unlockAll"),
        [this](const RecordedRequest &request) { return answerUnlockAll(request); });
    // Both method names share one handler, because lockedRecordIds accepts the single and the list
    // form of the arguments.
    for (const QString &method : {QStringLiteral("lock"), QStringLiteral("lockMultiple")}) {
        m_server.setHandler(endpoint, method,
                            [this](const RecordedRequest &request) { return answerLock(request); });
    }
    m_server.setHandler(
        endpoint, QStringLiteral("unlockMultiple"),
        [this](const RecordedRequest &request) { return answerUnlockMultiple(request); });
}

// Keeps the table at one entry per customer, class and record, which is what lets find stop at its
// first match. A second lock on the same record overwrites the entry, user included: user 5
// locking a record held by user 3 leaves one entry, with user 5. Callers that must respect the
// present holder have to check it before they call.
void EntityLocks::lock(const Lock &lock)
{
    for (Lock &held : m_locks) {
        if (held.customerId == lock.customerId && held.className == lock.className &&
            held.recordId == lock.recordId) {
            held = lock;
            return;
        }
    }
    m_locks.append(lock);
}

// Stores the lock before the push, so a client that reacts to the notice already finds it in the
// table. The result is whatever the push returns, and it is pushed again even if the same user
// held the lock before.
int EntityLocks::take(const Lock &taken)
{
    lock(taken);
    return push(QStringLiteral("CorvaneEntityLocked"), taken);
}

// Drops the lock whoever holds it, since no user is compared. Returns 0 without a notification
// when the record is not locked.
int EntityLocks::release(qint64 customerId, const QString &className, qint64 recordId)
{
    const Lock *held = find(customerId, className, recordId);
    if (!held)
        return 0;
    // The copy is needed because held points into m_locks: the removal below would leave that
    // pointer dangling, while the predicate and the push still need the values.
    const Lock released = *held;
    m_locks.removeIf([&released](const Lock &l) { return l == released; });
    return push(QStringLiteral("CorvaneEntityUnlocked"), released);
}

// Removes the locks that the predicate picks and sends one unlock notice for each. The removed
// entries are collected first and pushed only after the list has settled, so no notice goes out
// while removeIf is still moving elements.
void EntityLocks::dropAndPush(const std::function<bool(const Lock &)> &dropped)
{
    QList<Lock> gone;
    m_locks.removeIf([&](const Lock &held) {
        if (!dropped(held))
            return false;
        gone.append(held);
        return true;
    });
    for (const Lock &released : std::as_const(gone))
        push(QStringLiteral("CorvaneEntityUnlocked"), released);
}

// The notice names the locked record in its id field, not the lock itself, and userId is the user
// who holds or held it.
int EntityLocks::push(const QString &className, const Lock &lock)
{
    const JsonMapPtr data = JsonMap::create({
        {QStringLiteral("id"), JsonValue(lock.recordId)},
        {QStringLiteral("customerId"), JsonValue(lock.customerId)},
        {QStringLiteral("userId"), JsonValue(lock.userId)},
        {QStringLiteral("className"), lock.className},
    });
    return m_server.sockets().pushNotification(QString::fromLatin1(kEndpoint),
                                               m_records.wrapped(className, data));
}

// Serves the lock and unlock controls, with no permission check and no look at the present holder:
// locking here replaces another user's lock, where answerLock would leave it alone. The reply is
// the number that take or release returned, so unlocking a free record gives 0.
HttpReply EntityLocks::control(bool locking, const RecordedRequest &request)
{
    const JsonMapPtr body = request.bodyMap();
    // Only className and recordId are checked for their type; the message lists the other two
    // fields as well.
    if (!body || !body->value(u"className").isString() || !body->value(u"recordId").isInt())
        return HttpReply{400,
                         QByteArrayLiteral("{\"customerId\", \"className\", \"recordId\", "
                                           "\"userId\"} expected"),
                         QByteArrayLiteral("text/plain")};
    const qint64 customerId = body->value(u"customerId").toInt();
    const QString className = body->value(u"className").toString();
    const qint64 recordId = body->value(u"recordId").toInt();
    const int reached =
        locking ? take({customerId, className, recordId, body->value(u"userId").toInt()})
                : release(customerId, className, recordId);
    return lockReply(JsonValue(qint64(reached)));
}

// The returned pointer refers to an element of m_locks, so it is good only until the list next
// changes. Null means that the record is not locked.
const EntityLocks::Lock *EntityLocks::find(qint64 customerId, const QString &className,
                                           qint64 recordId) const
{
    for (const Lock &held : m_locks) {
        if (held.customerId == customerId && held.className == className &&
            held.recordId == recordId)
            return &held;
    }
    return nullptr;
}

bool EntityLocks::isLocked(qint64 customerId, const QString &className, qint64 recordId) const
{
    return find(customerId, className, recordId) != nullptr;
}

HttpReply EntityLocks::answerIsLocked(const RecordedRequest &request) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const Lock *held = find(customerId, request.argument(u"className").toString(),
                            request.argument(u"recordId").toInt());
    // lockedBy is 0 when nobody holds the record, so clients should read it together with locked.
    CorvaneEntityLocksIsLockedResult result;
    result.locked = held != nullptr;
    result.lockedBy = held ? held->userId : 0;
    return lockReply(toWireValue(JsonValue(result.toJson())));
}

HttpReply EntityLocks::answerUnlockAll(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const qint64 userId = request.argument(u"userId").toInt();
    // Both conditions must hold, so the user's locks with another customer stay, as do other
    // users' locks with this customer.
    dropAndPush(
        [&](const Lock &held) { return held.customerId == customerId && held.userId == userId; });
    // Logged even when the user held no lock, so the log shows the requests made and not the locks
    // dropped.
    m_releases.append({customerId, userId});
    return lockReply(JsonValue(true));
}

namespace {

// The record ids of a lock request: "recordIds" of the Multiple forms, else "recordId".
QList<qint64> lockedRecordIds(const RecordedRequest &request)
{
    QList<qint64> ids;
    // An empty recordIds list still counts as the list form: the result is then empty and recordId
    // is not looked at.
    if (const JsonList *list = request.argument(u"recordIds").listIf()) {
        for (const JsonValue &id : *list)
            ids.append(id.toInt());
    } else {
        ids.append(request.argument(u"recordId").toInt());
    }
    return ids;
}

} // namespace

// Takes what it can instead of all or nothing. With ids 1, 2 and 3, where another user holds 2,
// records 1 and 3 are locked and announced, 2 keeps its holder and the answer is false. An empty
// id list answers true.
HttpReply EntityLocks::answerLock(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const QString className = request.argument(u"className").toString();
    const qint64 userId = request.argument(u"userId").toInt();
    bool all = true;
    for (const qint64 id : lockedRecordIds(request)) {
        const Lock *held = find(customerId, className, id);
        // A record the same user already holds goes to the other branch and is taken again, so
        // repeating a request or an id succeeds and pushes once more.
        if (held && held->userId != userId)
            all = false;
        else
            take({customerId, className, id, userId});
    }
    return lockReply(JsonValue(all));
}

HttpReply EntityLocks::answerUnlockMultiple(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const QString className = request.argument(u"className").toString();
    const qint64 userId = request.argument(u"userId").toInt();
    const QList<qint64> ids = lockedRecordIds(request);
    // Locks held by another user are left in place without an error, and the answer is true all
    // the same.
    dropAndPush([&](const Lock &held) {
        return held.customerId == customerId && held.className == className &&
               held.userId == userId && ids.contains(held.recordId);
    });
    // Logs the ids as requested, held or not: asking for 4 and 5 when only 4 was locked sends one
    // notice but adds two entries.
    for (const qint64 id : ids)
        m_unlocked.append({customerId, className, id, userId});
    return lockReply(JsonValue(true));
}

} // namespace zt
