#pragma once

#include "test_server/record_fixtures.h"

#include <QList>
#include <QString>

#include <functional>

namespace zt {

// The record locks of every customer and user: corvaneEntityLocks.isLocked(customerId,
// className, recordId) answers whether a lock is held and by whom; unlockAll(customerId,
// userId) drops every lock that user holds in that customer and answers true. lock and
// lockMultiple (customerId, className, record id(s), userId) lock for that user what no other
// user holds and answer false when another user holds any of them (lockMultiple still takes
// the others); unlockMultiple drops that user's locks on those records and answers true. As the
// server does for every connected client, each lock these calls take pushes CorvaneEntityLocked
// and each one they drop CorvaneEntityUnlocked (the lists' lock cells ask again on them). All
// need a session that may read the customer (403 otherwise). A false answer, a failure or a stall
// comes from the server's own scripts (LoopbackServer::setResult, setReply with
// answers::serverException or answers::stall, setAnswerSequence for the next calls only);
// the recorded requests keep the order of these calls against the sign-out.
//
// Another client's locking: take() and release() (the program's "/_control/lock" and
// "/_control/unlock", POST {"customerId", "className", "recordId", "userId"}) set or drop a
// lock and push CorvaneEntityLocked or CorvaneEntityUnlocked on the group's "notifications"
// streams. The records' "serverState" may hold "locks": [{"customerId", "className",
// "recordId", "userId"}], taken (without a push) whenever the answers are installed.
class EntityLocks final
{
public:
    static constexpr char kEndpoint[] = "corvaneEntityLocks";

    EntityLocks(LoopbackServer &server, RecordFixtures &records);

    // Installs both answers and the two control commands, and takes the locks of the records'
    // server state; again after clearScripts.
    void serve();

    struct Lock
    {
        qint64 customerId = 0;
        QString className;
        qint64 recordId = 0;
        qint64 userId = 0;
        bool operator==(const Lock &) const = default;
    };
    // A lock of another holder on the same record replaces it.
    void lock(const Lock &lock);
    // As another client: lock() or drop the record's lock (its holder named in the push; a
    // record without a lock pushes nothing), then push the event. Gives how many streams it
    // reached.
    int take(const Lock &lock);
    int release(qint64 customerId, const QString &className, qint64 recordId);
    bool isLocked(qint64 customerId, const QString &className, qint64 recordId) const;
    const QList<Lock> &locks() const { return m_locks; }
    void clear()
    {
        m_locks.clear();
        m_releases.clear();
        m_unlocked.clear();
    }

    // The customer and user of every unlockAll the server answered, in order.
    struct Release
    {
        qint64 customerId = 0;
        qint64 userId = 0;
        bool operator==(const Release &) const = default;
    };
    const QList<Release> &releases() const { return m_releases; }
    // The record ids of every unlockMultiple the server answered, in order, whether or not a
    // lock was held on them.
    const QList<Lock> &unlocked() const { return m_unlocked; }

private:
    HttpReply answerIsLocked(const RecordedRequest &request) const;
    HttpReply answerUnlockAll(const RecordedRequest &request);
    HttpReply answerLock(const RecordedRequest &request);
    HttpReply answerUnlockMultiple(const RecordedRequest &request);
    HttpReply control(bool locking, const RecordedRequest &request);
    int push(const QString &className, const Lock &lock);
    // Drops the locks it names and pushes CorvaneEntityUnlocked for each.
    void dropAndPush(const std::function<bool(const Lock &)> &dropped);
    const Lock *find(qint64 customerId, const QString &className, qint64 recordId) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QList<Lock> m_locks;
    QList<Release> m_releases;
    QList<Lock> m_unlocked;
};

} // namespace zt
