/*
 * Exercises method streams from call to end against a scripted test server: the order of items,
 * the exact frames sent, typed errors, socket faults, cancelling, and records read away from the
 * listener's thread. A test sets the script and the fault for an endpoint and method first, then
 * calls, because the first call is what opens the socket. Several calls share one socket, so a
 * fault on it ends them together, while cancelling ends one call alone. What the client sent is
 * read back from the server's list of frames, mainly "omsc" for an open, "cmsc" for a close and
 * "brm" for a message it could not read.
 */
#include "protocol/records/entity_records.h"
#include "protocol/streaming/low_delay.h"
#include "stream_fixture.h"

#include <QAbstractSocket>
#include <QRegularExpression>
#include <QWebSocket>

namespace zt {
namespace {

// The pair of names both selects the script on the server and addresses the call, so the two
// places have to use the same values.
const QString kGroup = QStringLiteral("corvaneFilePersister");
const QString kFind = QStringLiteral("find");

// A web socket's small frames must not wait for delayed acknowledgements: the option reaches the
// TCP socket underneath once it is open.
TEST_F(StreamTest, AnOpenWebSocketSendsSmallFramesAtOnce)
{
    QWebSocket socket;
    QUrl url = m_server.address();
    // The test server's address is reused with only the scheme changed, since QWebSocket connects
    // to web socket addresses.
    url.setScheme(QStringLiteral("ws"));
    socket.open(url);
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    setLowDelay(socket);
    // The TCP socket is not reachable through the public interface of QWebSocket, so it is looked
    // up among its child objects.
    const QList<QAbstractSocket *> tcp = socket.findChildren<QAbstractSocket *>();
    // With an empty list the loop below would check nothing and the test would pass without having
    // seen a socket.
    ASSERT_FALSE(tcp.isEmpty());
    for (QAbstractSocket *each : tcp)
        EXPECT_EQ(each->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

TEST_F(StreamTest, ItemsArriveInOrderThenDone)
{
    m_server.sockets().setStream(kGroup, kFind,
                                 script({wrappedEntity(1), wrappedEntity(2), wrappedEntity(3)}));
    Seen seen;
    // The subscription is held in a variable for the whole test, because destroying it would
    // cancel the call.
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
    // This wait has to come first. Before the connection is made isConnected() is false as well,
    // so the next wait alone would be met at once, with nothing sent or received.
    ASSERT_TRUE(until([&] { return sent(QStringLiteral("omsc")).size() == 1; }));
    ASSERT_TRUE(until([&] { return !m_connection->isConnected(); }));
    Seen seen;
    // The socket has closed by now, so the two items can come only from what the stream itself
    // kept.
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
    // The ping goes out before the open, which puts the open at index 1.
    EXPECT_EQ(frames[0], QStringLiteral("{\"type\":\"ping\"}"));
    // The pattern asks for a random UUID: the third group starts with the version digit 4 and the
    // fourth with 8, 9, a or b.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const JsonMapPtr open = parseJson(frames[1]).toMap();
    const QString cid = open->value(u"data").toMap()->value(u"cid").toString();
    EXPECT_TRUE(uuid.match(cid).hasMatch()) << cid.toStdString();
    // The call id differs on each run, so it is taken from the frame and put into the expected
    // text. The rest is compared character by character, which also fixes the order of the keys
    // and the escaping of the arguments inside their string.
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
    // Without a key the entry is left out altogether; it is not sent as null.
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
    // Wrapped with its class name just like an item. The listener is expected to record the bare
    // message, with no text about the stream in front.
    auto serverError = JsonMap::create(
        {{QStringLiteral("className"), QStringLiteral("CorvaneException")},
         {QStringLiteral("data"),
          JsonMap::create({{QStringLiteral("message"), QStringLiteral("disk full")}})}});
    // The four refusals come before any item. In the last two rows one item is delivered first,
    // and the stream still has to end with exactly one error.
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
        // The same connection object serves all rows, so a call that ended with an error must
        // leave nothing behind in its count.
        EXPECT_EQ(m_connection->openCallCount(), 0);
    }
}

TEST_F(StreamTest, CancellingClosesTheMethodStreamOnTheServer)
{
    // The server never ends this stream by itself, so its end can only come from the cancel.
    m_server.sockets().setStream(kGroup, kFind,
                                 script({wrappedEntity(1)}, StreamScript::End::StayOpen));

    Seen seen;
    auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
    ASSERT_TRUE(until([&] { return seen.ids.size() == 1; }));
    ASSERT_EQ(m_server.sockets().openStreams().size(), 1);
    // Taken before the cancel, as the server's list is empty afterwards. The close frame must name
    // the call id at the start of this key.
    const QString key = m_server.sockets().openStreams().first();
    subscription.cancel();
    ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().isEmpty(); }));
    const auto closes = sent(QStringLiteral("cmsc"));
    ASSERT_EQ(closes.size(), 1);
    const JsonMapPtr data = closes[0]->value(u"data").toMap();
    EXPECT_EQ(data->value(u"cr").toString(), QStringLiteral("done"));
    EXPECT_FALSE(data->contains(u"p"));
    EXPECT_TRUE(key.startsWith(data->value(u"cid").toString() + QLatin1Char(':')));
    // Position 1 is right behind the opening brace, so "type" is the first key. This relies on the
    // map keeping the order of its keys when it is parsed and written again.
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
    // Only the beginning of an error is compared, since some texts go on with details. A bad
    // request is expected just for the two messages that arrive as text but cannot be read, not
    // for faults of the socket or for a binary message.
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
        // The handshake fails only through the socket's error signal; no disconnect follows.
        {"wrong accept key", SocketFault::WrongAccept,
         QStringLiteral("Method stream WebSocket failed to connect with error: "), false},
        {"binary frame", SocketFault::BinaryFrame,
         QStringLiteral("Method stream WebSocket listen error: binary message"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing the server first matters for the "brm" check: a frame left over from an earlier
        // row would satisfy it.
        m_server.sockets().clear();
        m_server.sockets().setStream(kGroup, kFind,
                                     script({wrappedEntity(1)}, StreamScript::End::StayOpen));
        // Set before the call, because calling is what makes the client connect and meet the
        // fault.
        m_server.sockets().setFault(row.fault);
        Seen seen;
        auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
        ASSERT_TRUE(until([&] { return seen.done; }));
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_TRUE(seen.errors[0].startsWith(row.errorStart)) << seen.errors[0].toStdString();
        // There is no wait here: by the time the listener hears the end, the connection must
        // already count as closed.
        EXPECT_FALSE(m_connection->isConnected());
        if (row.sendsBadRequest) {
            ASSERT_TRUE(until([&] { return !sent(QStringLiteral("brm")).isEmpty(); }));
        }

        // The connection is gone; a new call connects afresh and works.
        m_server.sockets().setFault(SocketFault::None);
        m_server.sockets().setStream(kGroup, kFind, script({wrappedEntity(2)}));
        // A fresh record, so that item 2 and an empty error list can come only from the second
        // call.
        Seen again;
        auto next = listen(m_connection->call<TestEntity>(kGroup, kFind), again);
        ASSERT_TRUE(until([&] { return again.done; }));
        EXPECT_EQ(again.ids, QList<qint64>{2});
        EXPECT_TRUE(again.errors.isEmpty());
    }
}

// An upgrade that is never answered is cut off by the connect limit; calls waiting for that
// attempt end with the time-out, and the next call connects again.
TEST_F(StreamTest, StalledUpgradeTimesOutAndTheNextCallConnectsAgain)
{
    // A separate client with a connect limit of 200 ms keeps the wait short. It shares the
    // fixture's protocol, in which TestEntity is registered.
    Client::Options options;
    options.protocol = m_protocol.get();
    options.timeouts.socketConnect = std::chrono::milliseconds(200);
    Client client(m_server.address(), m_store, {}, options);
    // Declared after the client it refers to, so it is destroyed before it.
    StreamConnection connection(client);
    m_server.sockets().setFault(SocketFault::StallUpgrade);
    m_server.sockets().setStream(kGroup, kFind, script({wrappedEntity(1)}));
    Seen first, second;
    auto a = listen(connection.call<TestEntity>(kGroup, kFind), first);
    // Called while the first attempt is still pending, so this call waits for the same attempt
    // instead of starting one of its own.
    auto b = listen(connection.call<TestEntity>(kGroup, kFind), second);
    ASSERT_TRUE(until([&] { return first.done && second.done; }));
    EXPECT_EQ(first.errors, QStringList{StreamConnectTimeoutException().toString()});
    EXPECT_EQ(second.errors, QStringList{StreamConnectTimeoutException().toString()});
    // Two calls but a single upgrade request: both time-outs above come from one shared attempt.
    EXPECT_EQ(m_server.sockets().heldUpgradeCount(), 1);

    m_server.sockets().setFault(SocketFault::None);
    Seen again;
    auto next = listen(connection.call<TestEntity>(kGroup, kFind), again);
    ASSERT_TRUE(until([&] { return again.done; }));
    EXPECT_EQ(again.ids, QList<qint64>{1});
    EXPECT_TRUE(again.errors.isEmpty());
}

// Only a message that cannot be read is answered with "brm"; a readable item of another type
// than the call's fails the listener without it. Either way every open call ends.
TEST_F(StreamTest, WrongItemTypeFailsTheListenerWithoutBadRequest)
{
    // The class name is a registered one, so the message can be read. It is only the wrong type
    // for a call that expects TestEntity.
    const JsonValue otherType = JsonMap::create(
        {{QStringLiteral("className"), QStringLiteral("CorvaneException")},
         {QStringLiteral("data"), JsonMap::create({{QStringLiteral("message"), u"x"_qs}})}});
    struct Row
    {
        const char *name;
        SocketFault fault;
        QList<JsonValue> items;
        int badRequests;
    };
    const QList<Row> rows{
        {"item of another type", SocketFault::None, {wrappedEntity(1), otherType}, 0},
        {"item of an unknown class", SocketFault::UnknownClassName, {}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.sockets().clear();
        m_server.sockets().setFault(row.fault);
        m_server.sockets().setStream(kGroup, kFind, script(row.items, StreamScript::End::StayOpen));
        // The server counts over all rows, so the wait below compares with the value from before
        // this call and not with a fixed number.
        const int closedBefore = m_server.sockets().closedStreamConnectionCount();
        Seen seen;
        auto subscription = listen(m_connection->call<TestEntity>(kGroup, kFind), seen);
        ASSERT_TRUE(until([&] { return seen.done; }));
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_TRUE(seen.errors[0].startsWith(u"Method stream WebSocket listen error: "_qs))
            << seen.errors[0].toStdString();
        EXPECT_FALSE(seen.errors[0].contains(u"Bad request"_qs));
        // Every frame the client sent on that connection has arrived once the server saw it end.
        ASSERT_TRUE(
            until([&] { return m_server.sockets().closedStreamConnectionCount() > closedBefore; }));
        // An exact count, zero included, means something only now that the connection has ended
        // and no further frame can arrive.
        EXPECT_EQ(sent(QStringLiteral("brm")).size(), row.badRequests);
    }
}

// A subscriber that holds its subscription, as a screen or a store does.
class Subscriber final : public QObject
{
public:
    ZTStreamSubscription subscription;
};

// Ending a subscription by destroying its holder (or the QObject it is tied to) closes the
// method stream with "cmsc" "done", and no handler runs afterwards, not even for items that
// were already queued for it.
TEST_F(StreamTest, DestroyingTheSubscriberClosesTheMethodStream)
{
    struct Row
    {
        const char *name;
        bool itemsQueued;   // items arrived before the listener and are queued for it
        bool beforeAnswer;  // destroyed before the server answered the open
        bool ownedByObject; // the subscription is handed to a QObject owner
    };
    const QList<Row> rows{
        {"while its items are queued", true, false, false},
        {"while the server stream is open", false, false, false},
        {"before the open was answered", false, true, false},
        {"its owner destroyed", true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.sockets().clear();
        m_server.sockets().setStream(
            kGroup, kFind,
            script({wrappedEntity(1), wrappedEntity(2)}, StreamScript::End::StayOpen));
        // An empty script that ends at once, so the marker call is done as soon as its turn on the
        // socket comes.
        m_server.sockets().setStream(kGroup, QStringLiteral("count"), script());
        // Called now but listened to later: the gap lets the items arrive while nobody is
        // listening.
        const auto stream = m_connection->call<TestEntity>(kGroup, kFind);
        if (row.itemsQueued) {
            // A later call on the same socket ends after the first call's items were read.
            Seen later;
            auto marker =
                listen(m_connection->call<TestEntity>(kGroup, QStringLiteral("count")), later);
            ASSERT_TRUE(until([&] { return later.done; }));
        } else if (!row.beforeAnswer) {
            ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().size() == 1; }));
        }
        auto subscriber = std::make_unique<Subscriber>();
        Seen seen;
        // Listening does not hand over queued items on the spot. In the queued rows they are still
        // pending when the holder is destroyed below, so the listener must not see them.
        ZTStreamSubscription subscription = listen(stream, seen);
        if (!row.itemsQueued && !row.beforeAnswer) {
            ASSERT_TRUE(until([&] { return seen.ids.size() == 2; }));
        }
        // A copy of what was heard so far. If a handler ran after the holder is gone, the ids
        // would differ from it at the end.
        const QList<qint64> shown = seen.ids;
        // Either way the local subscription is moved from, so destroying the subscriber is what
        // ends the stream, not the end of this scope.
        if (row.ownedByObject)
            std::move(subscription).ownedBy(subscriber.get());
        else
            subscriber->subscription = std::move(subscription);
        subscriber.reset(); // no handler may run from here on

        // One close is expected in each row, also when the open had not been answered yet. The
        // marker call adds none, because the server ended it.
        ASSERT_TRUE(until([&] { return sent(QStringLiteral("cmsc")).size() == 1; }));
        const JsonMapPtr close = sent(QStringLiteral("cmsc")).first()->value(u"data").toMap();
        EXPECT_EQ(close->value(u"cr").toString(), QStringLiteral("done"));
        EXPECT_EQ(close->value(u"m").toString(), kFind);
        ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().isEmpty(); }));
        EXPECT_TRUE(until([&] { return !m_connection->isConnected(); }));
        EXPECT_EQ(m_connection->openCallCount(), 0);
        EXPECT_EQ(seen.ids, shown);
        // Only the row with the open server stream waits for its two items; in the other three the
        // listener has seen nothing.
        EXPECT_EQ(shown.isEmpty(), row.itemsQueued || row.beforeAnswer);
        EXPECT_FALSE(seen.done);
        EXPECT_TRUE(seen.errors.isEmpty());
    }
}

TEST_F(StreamTest, StaleCallIdIsClosedWithErrorAndTheCallGoesOn)
{
    // With this fault the server also sends a message for a call the client never made.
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
    // The close names the foreign id and not that of the running call, which still gets its item 3
    // and a normal end.
    EXPECT_EQ(data->value(u"cid").toString(),
              QStringLiteral("00000000-0000-4000-8000-000000000000"));
    // The reason is "error" here, whereas a call the client cancels itself is closed with "done".
    EXPECT_EQ(data->value(u"cr").toString(), QStringLiteral("error"));
}

TEST_F(StreamTest, DroppedConnectionEndsEveryOpenStream)
{
    m_server.sockets().setStream(kGroup, kFind, script({}, StreamScript::End::StayOpen));
    Seen first;
    Seen second;
    auto a = listen(m_connection->call<TestEntity>(kGroup, kFind), first);
    auto b = listen(m_connection->call<TestEntity>(kGroup, kFind), second);
    // Both streams have to be open before the drop, so that their error is that of a closed
    // connection and not that of a failed connect.
    ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().size() == 2; }));
    EXPECT_EQ(m_server.sockets().streamConnectionCount(), 1);
    m_server.sockets().dropAll();
    ASSERT_TRUE(until([&] { return first.done && second.done; }));
    EXPECT_EQ(first.errors, QStringList{StreamConnectionClosedException().toString()});
    EXPECT_EQ(second.errors, QStringList{StreamConnectionClosedException().toString()});
}

// Records read on the worker thread: several calls at once, more items than one batch.
JsonValue wrappedFile(qint64 id)
{
    // Starts from the empty record and sets just the id and the name, so toJson() writes a
    // complete record that the client can read back.
    CorvaneFile file = CorvaneFile::empty();
    file.id = id;
    file.name = QStringLiteral("file %1").arg(id);
    return JsonMap::create({{QStringLiteral("className"), QStringLiteral("CorvaneFile")},
                            {QStringLiteral("data"), file.toJson()}});
}

// Consecutive ids let a lost, doubled or swapped record show up in one comparison with idRange: a
// first id of 1000 and a count of 300 give 1000 to 1299.
QList<JsonValue> wrappedFiles(qint64 first, int count)
{
    QList<JsonValue> items;
    for (int i = 0; i < count; ++i)
        items.append(wrappedFile(first + i));
    return items;
}

QList<qint64> idRange(qint64 first, int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids.append(first + i);
    return ids;
}

ZTStreamSubscription listenFiles(const ZTStream<CorvaneFile> &stream, Seen &seen)
{
    // A record without an id is noted as 0. The ranges used in these tests start at 1 or higher,
    // so it would stand out.
    return stream.listen(ZTStreamHandlers<CorvaneFile>{
        .onData = [&seen](const CorvaneFile &file) { seen.ids.append(file.id.value_or(0)); },
        .onError =
            [&seen](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const ProtocolError &e) {
                    seen.errors.append(e.toString());
                }
            },
        .onDone = [&seen] { seen.done = true; }});
}

// Each call gets its own records in the server's order, every one before its end, whatever
// the batches the socket's thread cut them into and however the server split its messages
// into frames; a record that cannot be read fails the listener as any unreadable message does,
// after the records before it.
TEST_F(StreamTest, RecordsReadOffTheUiThreadKeepTheirOrderAndAnUnreadableOneFails)
{
    const QString findByIds = QStringLiteral("findByIds");
    struct Row
    {
        const char *name;
        int badAt;         // -1: none
        quint64 frameSize; // 0: one frame per message
    };
    // With 37 bytes to a frame a single record is spread over several frames, so the client has to
    // join them before it can read a message.
    for (const Row &row : {Row{"all readable", -1, 0}, Row{"one unreadable", 130, 0},
                           Row{"messages split into frames of 37 bytes", -1, 37}}) {
        SCOPED_TRACE(row.name);
        m_server.sockets().clear();
        m_server.sockets().setStreamFrameSize(row.frameSize);
        QList<JsonValue> first = wrappedFiles(1000, 300);
        if (row.badAt >= 0) {
            // The class name stays valid and the id holds text where a number belongs, so it is
            // the reading of the record that fails and not the lookup of its class.
            first[row.badAt] = JsonMap::create(
                {{QStringLiteral("className"), QStringLiteral("CorvaneFile")},
                 {QStringLiteral("data"),
                  JsonMap::create({{QStringLiteral("id"), QStringLiteral("no number")}})}});
        }
        m_server.sockets().setStream(kGroup, kFind, script(first));
        // The ids of the two calls do not overlap (1000 to 1299 and 5000 to 5299), so a record
        // given to the wrong call would be noticed.
        m_server.sockets().setStream(kGroup, findByIds, script(wrappedFiles(5000, 300)));
        Seen a;
        Seen b;
        auto one = listenFiles(m_connection->call<CorvaneFile>(kGroup, kFind), a);
        auto two = listenFiles(m_connection->call<CorvaneFile>(kGroup, findByIds), b);
        ASSERT_TRUE(until([&] { return a.done && b.done; }));
        if (row.badAt < 0) {
            EXPECT_EQ(a.ids, idRange(1000, 300));
            EXPECT_EQ(b.ids, idRange(5000, 300));
            EXPECT_TRUE(a.errors.isEmpty());
            EXPECT_TRUE(b.errors.isEmpty());
            continue;
        }
        // With the bad record at index 130, exactly the 130 before it are delivered, ids 1000 to
        // 1129. The other call ends as well, since an unreadable message ends every open call, but
        // how far it got is not checked.
        EXPECT_EQ(a.ids, idRange(1000, row.badAt));
        ASSERT_EQ(a.errors.size(), 1);
        EXPECT_TRUE(a.errors[0].startsWith(
            QStringLiteral("Method stream WebSocket listen error: Unreadable message")))
            << a.errors[0].toStdString();
        EXPECT_TRUE(until([&] { return !sent(QStringLiteral("brm")).isEmpty(); }));
    }
    m_server.sockets().setStreamFrameSize(0);
}

// An item is read in one pass on the socket's thread whatever the layout of its message, and
// a message the full reading refuses is refused there too: reported with "brm", the listener
// failed after the items before it.
TEST_F(StreamTest, AnItemMessageIsTakenOrRefusedAsTheFullReadingHasIt)
{
    // The first text is the whole wrapped item with its class name, the second only the data
    // inside it. The row that puts the data first needs the latter to build its own wrapper.
    const QString file = QString::fromUtf8(writeJson(wrappedFile(2)));
    const QString record = QString::fromUtf8(writeJson(wrappedFile(2).toMap()->value(u"data")));
    // The client picks the call id when the call starts, so the text carries placeholders that the
    // server has to fill in.
    const QString address = QStringLiteral(R"("en":"{en}","m":"{m}","cid":"{cid}")");
    struct Row
    {
        const char *name;
        QString frame;
        bool taken;
    };
    // In the refused rows the record itself is intact and the damage lies around it: "tru" is no
    // JSON value, "[1,]" has a comma too many, text follows the end, or the closing braces are
    // missing. Cutting one character off the wrapped item removes its closing brace, so the extra
    // key lands inside the object, and the brace after "[1,]" closes it again. Keys that the
    // reader skips must therefore still be checked.
    const QList<Row> rows{
        {"the server's layout", R"({"type":"msm","data":{)" + address + R"(,"o":)" + file + "}}",
         true},
        {"keys in another order and unknown keys",
         R"({"x":{"y":[1,null,"z"]},"type":"msm","data":{"o":)" + file + R"(,"p":"1",)" + address +
             R"(,"w":-1.5e3}})",
         true},
        {"the record before its class name",
         R"({"type":"msm","data":{)" + address + R"(,"o":{"data":)" + record +
             R"(,"className":"CorvaneFile"}}})",
         true},
        {"a malformed value in a skipped key",
         R"({"type":"msm","data":{)" + address + R"(,"x":tru,"o":)" + file + "}}", false},
        {"a malformed value in a skipped nested key",
         R"({"type":"msm","data":{)" + address + R"(,"o":)" + file.chopped(1) + R"(,"x":[1,]}}})",
         false},
        {"text after the message",
         R"({"type":"msm","data":{)" + address + R"(,"o":)" + file + "}} {}", false},
        {"an unclosed message", R"({"type":"msm","data":{)" + address + R"(,"o":)" + file, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.sockets().clear();
        // Three messages are played: record 1 as a normal item, the row's frame with record 2,
        // then record 3 behind it. Record 3 shows whether reading goes on after an accepted frame
        // and has stopped after a refused one.
        StreamScript play = script({wrappedFile(1)});
        play.frames = {row.frame};
        play.encodedItems = {QString::fromUtf8(writeJson(wrappedFile(3)))};
        m_server.sockets().setStream(kGroup, kFind, play);
        Seen seen;
        auto subscription = listenFiles(m_connection->call<CorvaneFile>(kGroup, kFind), seen);
        ASSERT_TRUE(until([&] { return seen.done; }));
        if (row.taken) {
            EXPECT_EQ(seen.ids, (QList<qint64>{1, 2, 3}));
            EXPECT_TRUE(seen.errors.isEmpty());
            EXPECT_TRUE(sent(QStringLiteral("brm")).isEmpty());
            continue;
        }
        // The record in front of the refused frame is still delivered, the one behind it is not.
        EXPECT_EQ(seen.ids, QList<qint64>{1});
        ASSERT_EQ(seen.errors.size(), 1);
        EXPECT_TRUE(seen.errors[0].startsWith(
            QStringLiteral("Method stream WebSocket listen error: Unreadable message")))
            << seen.errors[0].toStdString();
        EXPECT_TRUE(until([&] { return !sent(QStringLiteral("brm")).isEmpty(); }));
    }
}

// A call cancelled while its records are still being read or handed over hears none of them
// afterwards, and a call opened after it gets its own records only.
TEST_F(StreamTest, ACancelledCallsLateRecordsAreDropped)
{
    const QString findByIds = QStringLiteral("findByIds");
    // Long enough that many records are still on their way when the first one reaches the handler
    // and cancels the call.
    m_server.sockets().setStream(kGroup, kFind, script(wrappedFiles(1, 3000)));
    m_server.sockets().setStream(kGroup, findByIds, script(wrappedFiles(9000, 50)));
    Seen older;
    Seen newer;
    // Both are declared before the call because the handler uses them: it cancels the first and
    // fills the second.
    ZTStreamSubscription first;
    ZTStreamSubscription second;
    first = m_connection->call<CorvaneFile>(kGroup, kFind)
                .listen(ZTStreamHandlers<CorvaneFile>{
                    .onData =
                        [&](const CorvaneFile &record) {
                            older.ids.append(record.id.value_or(0));
                            // Cancelled from inside its own handler. This relies on handlers
                            // running only after listen() has returned, since first is assigned
                            // just then.
                            first.cancel();
                            second = listenFiles(m_connection->call<CorvaneFile>(kGroup, findByIds),
                                                 newer);
                        },
                    .onDone = [&] { older.done = true; }});
    ASSERT_TRUE(until([&] { return newer.done; }));
    // Exactly one record: whatever was read or queued behind it must not reach the handler again.
    EXPECT_EQ(older.ids, QList<qint64>{1});
    EXPECT_EQ(newer.ids, idRange(9000, 50));
    EXPECT_TRUE(newer.errors.isEmpty());
    const auto closes = sent(QStringLiteral("cmsc"));
    ASSERT_FALSE(closes.isEmpty());
    EXPECT_EQ(closes[0]->value(u"data").toMap()->value(u"cr").toString(), QStringLiteral("done"));
    EXPECT_EQ(closes[0]->value(u"data").toMap()->value(u"m").toString(), kFind);
}

// A connection that goes while records are still being read hears none of them afterwards,
// and its worker ends with it.
TEST_F(StreamTest, DestroyingTheConnectionWhileRecordsAreReadDeliversNoMore)
{
    // The server keeps the stream open after the last record, so the end that the listener hears
    // must come from destroying the connection.
    m_server.sockets().setStream(kGroup, kFind,
                                 script(wrappedFiles(1, 3000), StreamScript::End::StayOpen));
    Seen seen;
    auto subscription = listenFiles(m_connection->call<CorvaneFile>(kGroup, kFind), seen);
    // At least one record has to be there, which shows that delivery is under way when the
    // connection goes.
    ASSERT_TRUE(until([&] { return !seen.ids.isEmpty(); }));
    m_connection.reset();
    ASSERT_TRUE(until([&] { return seen.done; }));
    // How many records got through depends on timing, so the count is taken as found and the ids
    // are compared with an unbroken run of that length from 1.
    const qsizetype heard = seen.ids.size();
    EXPECT_EQ(seen.errors, QStringList{StreamConnectionClosedException().toString()});
    EXPECT_EQ(seen.ids, idRange(1, int(heard)));
    // Gives events that are still queued a chance to run; a late record among them would raise the
    // count.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.ids.size(), heard);
}

// A connection that goes ends the streams it held, open or still opening, so no listener
// waits for ever.
TEST_F(StreamTest, DestroyingTheConnectionEndsEveryStreamItHeld)
{
    m_server.sockets().setStream(kGroup, kFind, script({}, StreamScript::End::StayOpen));
    Seen open;
    Seen opening;
    auto a = listen(m_connection->call<TestEntity>(kGroup, kFind), open);
    // Only the first call is awaited. The second is made right before the connection goes, so it
    // is still opening at that moment.
    ASSERT_TRUE(until([&] { return m_server.sockets().openStreams().size() == 1; }));
    auto b = listen(m_connection->call<TestEntity>(kGroup, kFind), opening);
    m_connection.reset();
    ASSERT_TRUE(until([&] { return open.done && opening.done; }));
    // The stream that was still opening gets the same error as the open one, so a listener need
    // not tell the two cases apart.
    EXPECT_EQ(open.errors, QStringList{StreamConnectionClosedException().toString()});
    EXPECT_EQ(opening.errors, QStringList{StreamConnectionClosedException().toString()});
}

} // namespace
} // namespace zt
