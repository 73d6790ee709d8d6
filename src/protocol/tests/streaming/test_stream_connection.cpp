#include "stream_fixture.h"

#include <QRegularExpression>

namespace zt {
namespace {

const QString kGroup = QStringLiteral("corvaneFilePersister");
const QString kFind = QStringLiteral("find");

TEST_F(StreamTest, ItemsArriveInOrderThenDone)
{
    m_server.sockets().setStream(kGroup, kFind,
                                 script({wrappedEntity(1), wrappedEntity(2), wrappedEntity(3)}));
    Seen seen;
    auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
    ASSERT_TRUE(until([&] { return seen.done; }));
    EXPECT_EQ(seen.ids, (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(seen.errors.isEmpty());
    // The last call ended, so the connection closed when idle.
    EXPECT_TRUE(until([&] { return !m_connection->isConnected(); }));
}

TEST_F(StreamTest, ItemsAreHeldUntilTheListenerComes)
{
    m_server.sockets().setStream(kGroup, kFind, script({wrappedEntity(7), wrappedEntity(8)}));
    const auto stream = m_connection->call<TestEntity>(kGroup, kFind);
    ASSERT_TRUE(until([&] { return sent(QStringLiteral("omsc")).size() == 1; }));
    ASSERT_TRUE(until([&] { return !m_connection->isConnected(); }));
    Seen seen;
    auto subscription = listen(stream, seen);
    ASSERT_TRUE(until([&] { return seen.done; }));
    EXPECT_EQ(seen.ids, (QList<qint64>{7, 8}));
}

TEST_F(StreamTest, PinsTheFramesTheClientSends)
{
    runTask(m_store->put(QStringLiteral("5:secret")));
    m_server.sockets().setStream(kGroup, kFind, script());
    Seen seen;
    auto parameters = JsonMap::create({{QStringLiteral("parentId"), qint64(4)}});
    auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind, parameters), seen);
    ASSERT_TRUE(until([&] { return seen.done; }));

    const QStringList &frames = m_server.sockets().streamFrames();
    ASSERT_GE(frames.size(), 2);
    EXPECT_EQ(frames[0], QStringLiteral("{\"type\":\"ping\"}"));
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const JsonMapPtr open = parseJson(frames[1]).toMap();
    const QString cid = open->value(u"data").toMap()->value(u"cid").toString();
    EXPECT_TRUE(uuid.match(cid).hasMatch()) << cid.toStdString();
    const QString expected =
        QStringLiteral("{\"type\":\"omsc\",\"data\":{\"en\":\"corvaneFilePersister\",\"m\":"
                       "\"find\",\"cid\":\"") +
        cid + QStringLiteral("\",\"args\":\"{\\\"parentId\\\":4}\",\"is\":[],\"auth\":\"") +
        QString::fromLatin1(SessionKeyStore::headerValueOf(QStringLiteral("5:secret"))) +
        QStringLiteral("\"}}");
    EXPECT_EQ(frames[1], expected);
}

TEST_F(StreamTest, SignedOutOpenCarriesNoAuth)
{
    m_server.sockets().setStream(kGroup, kFind, script());
    Seen seen;
    auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
    ASSERT_TRUE(until([&] { return seen.done; }));
    const auto opens = sent(QStringLiteral("omsc"));
    ASSERT_EQ(opens.size(), 1);
    const JsonMapPtr data = opens[0]->value(u"data").toMap();
    EXPECT_FALSE(data->contains(u"auth"));
    EXPECT_EQ(data->value(u"args").toString(), QStringLiteral("{}"));
}

TEST_F(StreamTest, RefusalsAndServerEndsBecomeTypedErrors)
{
    struct Row
    {
        const char *name;
        StreamScript play;
        QString error;
    };
    auto serverError = JsonMap::create(
        {{QStringLiteral("className"), QStringLiteral("CorvaneException")},
         {QStringLiteral("data"),
          JsonMap::create({{QStringLiteral("message"), QStringLiteral("disk full")}})}});
    const QList<Row> rows{
        {"not found", refused(QStringLiteral("endpointNotFound")),
         ServerClientNotFound().toString()},
        {"unauthorised", refused(QStringLiteral("authenticationFailed")),
         ServerClientUnauthorized().toString()},
        {"forbidden", refused(QStringLiteral("authorizationDeclined")),
         ServerClientForbidden().toString()},
        {"bad arguments", refused(QStringLiteral("invalidArguments")),
         ServerClientBadRequest(QByteArray()).toString()},
        {"closed with error", script({wrappedEntity(1)}, StreamScript::End::Error),
         StreamClosedByServerException().toString()},
        {"server exception", script({wrappedEntity(1)}, StreamScript::End::Exception, serverError),

         QStringLiteral("disk full")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.sockets().setStream(kGroup, kFind, row.play);
        Seen seen;
        auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
        ASSERT_TRUE(until([&] { return seen.done; }));
        EXPECT_EQ(seen.errors, QStringList{row.error});
        EXPECT_EQ(m_connection->openCallCount(), 0);
    }
}

TEST_F(StreamTest, CancellingClosesTheMethodStreamOnTheServer)
{
    m_server.sockets().setStream(kGroup, kFind,
                                 script({wrappedEntity(1)}, StreamScript::End::StayOpen));

    Seen seen;
    auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
    ASSERT_TRUE(until([&] { return seen.ids.size() == 1; }));
    ASSERT_EQ(m_server.sockets().openStreams().size(), 1);
    const QString key = m_server.sockets().openStreams().first();
    subscription.cancel();
    ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().isEmpty(); }));
    const auto closes = sent(QStringLiteral("cmsc"));
    ASSERT_EQ(closes.size(), 1);
    const JsonMapPtr data = closes[0]->value(u"data").toMap();
    EXPECT_EQ(data->value(u"cr").toString(), QStringLiteral("done"));
    EXPECT_FALSE(data->contains(u"p"));
    EXPECT_TRUE(key.startsWith(data->value(u"cid").toString() + QLatin1Char(':')));
    EXPECT_EQ(writeJson(JsonValue(closes[0])).indexOf("\"type\""), 1);
}

// Every fault ends the affected streams with its error, and the next call connects again.
TEST_F(StreamTest, FaultsEndStreamsWithTheirErrorAndTheClientRecovers)
{
    struct Row
    {
        const char *name;
        SocketFault fault;
        QString errorStart;
        bool sendsBadRequest;
    };
    const QList<Row> rows{
        {"silence", SocketFault::Silence, StreamConnectTimeoutException().toString(), false},
        {"refused upgrade", SocketFault::RefuseUpgrade,
         QStringLiteral("Method stream WebSocket failed to connect with error: "), false},
        {"abrupt close", SocketFault::AbruptClose, StreamConnectionClosedException().toString(),
         false},
        {"malformed frame", SocketFault::MalformedFrame,
         QStringLiteral("Method stream WebSocket listen error: Unreadable message"), true},
        {"unknown class name", SocketFault::UnknownClassName,
         QStringLiteral("Method stream WebSocket listen error: Unreadable message"), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.sockets().clear();
        m_server.sockets().setStream(kGroup, kFind,
                                     script({wrappedEntity(1)}, StreamScript::End::StayOpen));
        m_server.sockets().setFault(row.fault);
        Seen seen;
        auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
        ASSERT_TRUE(until([&] { return seen.done; }));
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_TRUE(seen.errors[0].startsWith(row.errorStart)) << seen.errors[0].toStdString();
        EXPECT_FALSE(m_connection->isConnected());
        if (row.sendsBadRequest) {
            ASSERT_TRUE(until([&] { return !sent(QStringLiteral("brm")).isEmpty(); }));
        }

        // The connection is gone; a new call connects afresh and works.
        m_server.sockets().setFault(SocketFault::None);
        m_server.sockets().setStream(kGroup, kFind, script({wrappedEntity(2)}));
        Seen again;
        auto next = listen(m_connection->call<TestEntity>(kGroup, kFind), again);
        ASSERT_TRUE(until([&] { return again.done; }));
        EXPECT_EQ(again.ids, QList<qint64>{2});
        EXPECT_TRUE(again.errors.isEmpty());
    }
}

TEST_F(StreamTest, StaleCallIdIsClosedWithErrorAndTheCallGoesOn)
{
    m_server.sockets().setFault(SocketFault::StaleCallId);
    m_server.sockets().setStream(kGroup, kFind, script({wrappedEntity(3)}));
    Seen seen;
    auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
    ASSERT_TRUE(until([&] { return seen.done; }));
    EXPECT_EQ(seen.ids, QList<qint64>{3});
    EXPECT_TRUE(seen.errors.isEmpty());
    ASSERT_TRUE(until([&] { return sent(QStringLiteral("cmsc")).size() == 1; }));
    const auto closes = sent(QStringLiteral("cmsc"));
    const JsonMapPtr data = closes[0]->value(u"data").toMap();
    EXPECT_EQ(data->value(u"cid").toString(),
              QStringLiteral("00000000-0000-4000-8000-000000000000"));
    EXPECT_EQ(data->value(u"cr").toString(), QStringLiteral("error"));
}

TEST_F(StreamTest, DroppedConnectionEndsEveryOpenStream)
{
    m_server.sockets().setStream(kGroup, kFind, script({}, StreamScript::End::StayOpen));
    Seen first;
    Seen second;
    auto a = listen(m_connection->call<TestEntity>(kGroup, kFind), first);
    auto b = listen(m_connection->call<TestEntity>(kGroup, kFind), second);
    ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().size() == 2; }));
    EXPECT_EQ(m_server.sockets().streamConnectionCount(), 1);
    m_server.sockets().dropAll();
    ASSERT_TRUE(until([&] { return first.done && second.done; }));
    EXPECT_EQ(first.errors, QStringList{StreamConnectionClosedException().toString()});
    EXPECT_EQ(second.errors, QStringList{StreamConnectionClosedException().toString()});
}

} // namespace
} // namespace zt
