#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/messages/push_messages.h"
#include "protocol/results/results.h"
#include "test_server/answer_sequence.h"
#include "test_server/test_clients.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zt {
namespace {

const QString kLocksEndpoint = QStringLiteral("corvaneEntityLocks");
const QString kLockedUserClass = QStringLiteral("CorvaneUser");
// The demo's own lock: bas holds "affiche-voorjaar.pdf" in "Voorjaar 2027".
const EntityLocks::Lock kDemoLock{2, QStringLiteral("CorvaneFile"), 819, 703};
// Bas's lock on a file of store 1240's media folder "DNA/#1240;".
const EntityLocks::Lock kMediaLock{2, QStringLiteral("CorvaneFile"), 1288, 703};
// And bas's lock on the second layout template in "Sjablonen".
const EntityLocks::Lock kTemplateLock{2, QStringLiteral("CorvaneFile"), 1600, 703};

// The lock events pushed on the lock group's stream, as "locked <class> <id> by <user>".
ZTStreamSubscription listenToLockEvents(Client &client, QList<QString> &pushed)
{
    return client.corvaneEntityLocks.notifications().listen(
        ZTStreamHandlers<std::any>{.onData = [&pushed](const std::any &item) {
            if (const auto *l = std::any_cast<CorvaneEntityLocked>(&item))
                pushed.append(u"locked %1 %2 by %3"_qs.arg(l->className).arg(l->id).arg(l->userId));
            else if (const auto *u = std::any_cast<CorvaneEntityUnlocked>(&item))
                pushed.append(
                    u"unlocked %1 %2 by %3"_qs.arg(u->className).arg(u->id).arg(u->userId));
        }});
}

// Locks are per customer and record; unlockAll drops only that user's locks in that customer
// and is kept in order; a session that may not read the customer is refused.
TEST_F(DemoClientTest, EntityLocksAnswerPerCustomerAndUser)
{
    EntityLocks &locks = m_served->locks;
    locks.lock({2, kLockedUserClass, 702, 702});
    locks.lock({2, kLockedUserClass, 703, 702});
    locks.lock({2, QStringLiteral("CorvaneFile"), 703, 703});
    locks.lock({1, kLockedUserClass, 701, 701});
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));

    struct Row
    {
        const char *what;
        qint64 customerId;
        const char *className;
        qint64 recordId;
        bool locked;
        qint64 lockedBy;
    };
    const Row rows[] = {
        {"own record", 2, "CorvaneUser", 702, true, 702},
        {"another user's lock", 2, "CorvaneFile", 703, true, 703},
        {"same id, other class", 2, "CorvaneUser", 704, false, 0},
        {"unknown record", 2, "CorvaneFolder", 1, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const auto answer = runTask(m_client->corvaneEntityLocks.isLocked(
            row.customerId, QString::fromLatin1(row.className), row.recordId));
        EXPECT_EQ(answer.locked, row.locked);
        EXPECT_EQ(answer.lockedBy, row.lockedBy);
    }
    // Porvelt's administrator may not read the root customer's locks nor release them.
    EXPECT_ANY_THROW(runTask(m_client->corvaneEntityLocks.isLocked(1, kLockedUserClass, 701)));
    EXPECT_ANY_THROW(runTask(m_client->corvaneEntityLocks.unlockAll(1, 701)));

    EXPECT_TRUE(runTask(m_client->corvaneEntityLocks.unlockAll(2, 702)));
    const QList<EntityLocks::Lock> left = {kDemoLock,
                                           kMediaLock,
                                           kTemplateLock,
                                           {2, QStringLiteral("CorvaneFile"), 703, 703},
                                           {1, kLockedUserClass, 701, 701}};
    EXPECT_EQ(locks.locks(), left);
    EXPECT_EQ(locks.releases(), (QList<EntityLocks::Release>{{2, 702}}));
    EXPECT_FALSE(runTask(m_client->corvaneEntityLocks.isLocked(2, kLockedUserClass, 702)).locked);
}

// lock and lockMultiple take what no other user holds and answer false where another does
// (lockMultiple still takes the rest); unlockMultiple drops only that user's locks of those ids.
TEST_F(DemoClientTest, EntityLocksAreTakenAndDroppedPerHolder)
{
    const QString file = QStringLiteral("CorvaneFile");
    EntityLocks &locks = m_served->locks;
    locks.lock({2, file, 501, 703});
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    auto &api = m_client->corvaneEntityLocks;

    EXPECT_TRUE(runTask(api.lock(2, file, 502, 702)));
    EXPECT_TRUE(runTask(api.lock(2, file, 502, 702))); // the holder again
    EXPECT_FALSE(runTask(api.lock(2, file, 501, 702)));
    EXPECT_FALSE(runTask(api.lockMultiple(2, file, {501, 503}, 702)));
    EXPECT_TRUE(runTask(api.lockMultiple(2, QStringLiteral("CorvaneFolder"), {501}, 702)));
    const QList<EntityLocks::Lock> taken = {kDemoLock,
                                            kMediaLock,
                                            kTemplateLock,
                                            {2, file, 501, 703},
                                            {2, file, 502, 702},
                                            {2, file, 503, 702},
                                            {2, QStringLiteral("CorvaneFolder"), 501, 702}};
    EXPECT_EQ(locks.locks(), taken);

    EXPECT_TRUE(runTask(api.unlockMultiple(2, file, {501, 502, 503}, 702)));
    const QList<EntityLocks::Lock> left = {kDemoLock,
                                           kMediaLock,
                                           kTemplateLock,
                                           {2, file, 501, 703},
                                           {2, QStringLiteral("CorvaneFolder"), 501, 702}};
    EXPECT_EQ(locks.locks(), left);
    // The root customer's records are not Porvelt's administrator's to lock.
    EXPECT_ANY_THROW(runTask(api.lock(1, file, 1, 702)));
    EXPECT_ANY_THROW(runTask(api.unlockMultiple(1, file, {1}, 702)));
}

// The server's generic scripts stand in front of the lock answers: a false release, a failure
// and a stall (the client's time-out ends it); a reset brings the answers back, with only the
// demo's locks.
TEST_F(DemoClientTest, EntityLockScriptsAnswerFalseFailOrStall)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    m_server.setAnswerSequence(kLocksEndpoint, QStringLiteral("unlockAll"),
                               {HttpReply{200, "false"},
                                answers::serverException(CorvaneException(
                                    CorvaneExceptionEnum::unknown, QStringLiteral("locks down")))});
    EXPECT_FALSE(runTask(m_client->corvaneEntityLocks.unlockAll(2, 702)));
    EXPECT_THROW(runTask(m_client->corvaneEntityLocks.unlockAll(2, 702)), CorvaneException);
    EXPECT_TRUE(runTask(m_client->corvaneEntityLocks.unlockAll(2, 702)));
    // Only the answered release counts as one.
    EXPECT_EQ(m_served->locks.releases(), (QList<EntityLocks::Release>{{2, 702}}));

    Client::Options quick;
    quick.timeouts.answer = std::chrono::milliseconds(200);
    // The signed-in key of the fixture's client.
    Client impatient(
        m_server.address(), folderKeyStore(m_folder.path()),
        [](const std::exception &, const QString &) {}, quick);
    m_server.setReply(kLocksEndpoint, QStringLiteral("unlockAll"), answers::stall());
    EXPECT_ANY_THROW(runTask(impatient.corvaneEntityLocks.unlockAll(2, 702)));

    m_served->locks.lock({2, kLockedUserClass, 702, 702});
    ASSERT_TRUE(m_served->install()); // what a reset of the server does
    EXPECT_EQ(m_served->locks.locks(),
              (QList<EntityLocks::Lock>{kDemoLock, kMediaLock, kTemplateLock}));
    EXPECT_TRUE(runTask(m_client->corvaneEntityLocks.unlockAll(2, 702)));
}

// Another client locks and unlocks through the control interface: the lock is set or dropped
// and its event pushed on the lock group's stream, naming the holder.
TEST_F(DemoClientTest, LockControlSetsTheLockAndPushesItsEvent)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    QList<QString> pushed;
    const ZTStreamSubscription listening = listenToLockEvents(*m_client, pushed);
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
    QNetworkAccessManager network;
    const auto control = [&](const char *command, const QByteArray &body) {
        QNetworkRequest request(m_server.address().resolved(
            QUrl(QStringLiteral("_control/") + QString::fromLatin1(command))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = network.post(request, body);
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };

    EXPECT_EQ(control("lock", R"({"customerId":2,"className":"CorvaneFile","recordId":501,)"
                              R"("userId":703})"),
              200);
    EXPECT_TRUE(runTask(m_client->corvaneEntityLocks.isLocked(2, u"CorvaneFile"_qs, 501)).locked);
    EXPECT_EQ(control("unlock", R"({"customerId":2,"className":"CorvaneFile","recordId":501})"),
              200);
    EXPECT_FALSE(runTask(m_client->corvaneEntityLocks.isLocked(2, u"CorvaneFile"_qs, 501)).locked);
    EXPECT_EQ(control("unlock", R"({"customerId":2,"className":"CorvaneFile","recordId":501})"),
              200)
        << "nothing to release, nothing pushed";
    EXPECT_EQ(control("lock", R"({"recordId":501})"), 400);
    ASSERT_TRUE(waitUntil([&] { return pushed.size() == 2; }));
    EXPECT_EQ(pushed, (QList<QString>{u"locked CorvaneFile 501 by 703"_qs,
                                      u"unlocked CorvaneFile 501 by 703"_qs}));
}

// The client's own lock calls are heard by every session, its own too: each lock taken and each
// one dropped is pushed with its holder; a refused lock and a release of nothing push nothing.
TEST_F(DemoClientTest, LockCallsPushTheirEvents)
{
    const QString file = QStringLiteral("CorvaneFile");
    m_served->locks.lock({2, file, 501, 703});
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    QList<QString> pushed;
    const ZTStreamSubscription listening = listenToLockEvents(*m_client, pushed);
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
    auto &api = m_client->corvaneEntityLocks;

    EXPECT_TRUE(runTask(api.lock(2, file, 502, 702)));
    EXPECT_FALSE(runTask(api.lock(2, file, 501, 702)));
    EXPECT_FALSE(runTask(api.lockMultiple(2, file, {501, 503}, 702)));
    EXPECT_TRUE(runTask(api.unlockMultiple(2, file, {501, 502, 503, 504}, 702)));
    EXPECT_TRUE(runTask(api.lock(2, file, 505, 702)));
    EXPECT_TRUE(runTask(api.unlockAll(2, 702)));
    const QList<QString> expected = {
        u"locked CorvaneFile 502 by 702"_qs,   u"locked CorvaneFile 503 by 702"_qs,
        u"unlocked CorvaneFile 502 by 702"_qs, u"unlocked CorvaneFile 503 by 702"_qs,
        u"locked CorvaneFile 505 by 702"_qs,   u"unlocked CorvaneFile 505 by 702"_qs,
    };
    EXPECT_TRUE(waitUntil([&] { return pushed.size() >= expected.size(); }));
    EXPECT_EQ(pushed, expected);
}

} // namespace
} // namespace zt
