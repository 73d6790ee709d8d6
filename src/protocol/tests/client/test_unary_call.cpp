/*
 * Runs the client's unary calls against a scripted HTTP server and checks both sides: the bytes of
 * the request, and the value or error that comes back. A test sets a reply for an endpoint and
 * method, runs the call to its end with runTask, then reads the requests the server recorded.
 * Failed calls also reach a handler that appends their text to m_failures, so tests count its
 * entries to prove that a failure was reported once, or not at all. The last test compares the
 * direct decoding of record and id answers with parsing and decoding in two steps.
 */
#include "client_fixture.h"
#include "zt_refused_port.h"
#include "zt_until.h"

#include "protocol/client/server_client_exception.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/wire_encoding.h"

#include <QSemaphore>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimeZone>

#include <atomic>
#include <thread>

namespace zt {
namespace {

// Wraps the items in the shared list that JsonValue holds, so that rows can write lists inline.
JsonValue list(std::initializer_list<JsonValue> items)
{
    return JsonValue(std::make_shared<JsonList>(items));
}

// One parameter map and the exact body it must produce; what names the row in a failure message.
struct BodyRow
{
    const char *what;
    JsonMapPtr parameters;
    QByteArray body;
};

// The bodies are compared as bytes, so key order, number form and escaping all count, and the
// method name must come after the parameters.
TEST_F(ClientTest, RequestBodyKeepsParameterOrderThenMethodAndCountsUtf8Bytes)
{
    // 10:00 at an offset of one hour ahead must be sent as 09:00Z, which shows that the value is
    // converted and not just relabelled.
    const ZTDateTime tenLocal =
        ZTDateTime::fromQDateTime(
            QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone(QByteArrayLiteral("UTC+01:00"))))
            .value();
    // The duration 1'500'999 goes out as 1500: the remainder is cut off, not rounded up to 1501.
    // The real 2.0 keeps its fraction so that it stays distinct from an integer. The last row
    // needs the raw string delimiter j because its body contains a parenthesis followed by a
    // quote, which would end a plain raw string early.
    const BodyRow rows[] = {
        {"no parameters", JsonMap::create(), R"({"method":"isEmpty"})"},
        {"the inserted order, not sorted",
         JsonMap::create({{QStringLiteral("zeta"), 1}, {QStringLiteral("alpha"), u"x"}}),
         R"({"zeta":1,"alpha":"x","method":"isEmpty"})"},
        {"text outside ASCII", JsonMap::create({{QStringLiteral("name"), u"Zoë €"}}),
         "{\"name\":\"Zo\xc3\xab \xe2\x82\xac\",\"method\":\"isEmpty\"}"},
        {"integers, reals, null, booleans and lists",
         JsonMap::create({{QStringLiteral("ids"), list({1, 2})},
                          {QStringLiteral("ratio"), 2.0},
                          {QStringLiteral("folderId"), nullptr},
                          {QStringLiteral("flag"), false}}),
         R"({"ids":[1,2],"ratio":2.0,"folderId":null,"flag":false,"method":"isEmpty"})"},
        {"a local date-time goes as UTC",
         JsonMap::create({{QStringLiteral("when"), JsonValue(tenLocal)}}),
         R"({"when":"2026-03-01T09:00:00.000Z","method":"isEmpty"})"},
        {"microseconds give six fraction digits",
         JsonMap::create(
             {{QStringLiteral("when"), JsonValue(*ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6, 7))}}),
         R"({"when":"2026-01-02T03:04:05.006007Z","method":"isEmpty"})"},
        {"duration, bytes and UUID in their wire forms",
         JsonMap::create({{QStringLiteral("wait"), wireDuration(WireDuration(1'500'999))},
                          {QStringLiteral("bytes"), wireByteData(QByteArrayLiteral("hi"))},
                          {QStringLiteral("id"),
                           wireUuid(QUuid::fromString(u"0a1b2c3d-0000-4000-8000-000000000001"))}}),
         R"j({"wait":1500,"bytes":"decode('aGk=', 'base64')","id":"0a1b2c3d-0000-4000-8000-000000000001","method":"isEmpty"})j"},
    };
    for (const BodyRow &row : rows) {
        SCOPED_TRACE(row.what);
        // Without this the count of one below would hold for the first row only.
        m_server.clearRequests();
        m_server.setResult(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty"), true);
        EXPECT_TRUE(runTask(m_client->call<bool>(QStringLiteral("corvanePublicApi"),
                                                 QStringLiteral("isEmpty"), row.parameters)));
        ASSERT_EQ(m_server.requests().size(), 1);
        const HttpRequest &http = m_server.requests().first().http;
        EXPECT_EQ(http.verb, "POST");
        EXPECT_EQ(http.path, u"/corvanePublicApi");
        EXPECT_EQ(http.body, row.body);
        // The length counts bytes, not characters: "Zoë €" has 5 characters but takes 8 bytes in
        // UTF-8, so a length taken from the QString would cut the body short.
        EXPECT_EQ(http.header("content-length"), QByteArray::number(row.body.size()));
        EXPECT_EQ(http.header("content-type"), "application/json; charset=utf-8");
    }
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(ClientTest, CallsMadeTogetherEachSendTheBytesOfTheirOwnParameters)
{
    // The bodies are encoded away from the calling thread: a large one beside small ones
    // must go out whole, with its own length, and never swap with another.
    auto large = std::make_shared<JsonList>();
    for (int i = 0; i < 50'000; ++i)
        large->push_back(JsonValue(
            JsonMap::create({{QStringLiteral("i"), i}, {QStringLiteral("name"), u"Zoë"}})));
    // The value of n differs in each map, so no two bodies are equal and a swapped or repeated one
    // would be missing from the set below.
    const JsonMapPtr parameters[] = {
        JsonMap::create({{QStringLiteral("n"), 0}, {QStringLiteral("items"), JsonValue(large)}}),
        JsonMap::create({{QStringLiteral("n"), 1}}),
        JsonMap::create({{QStringLiteral("n"), 2}, {QStringLiteral("text"), u"€"}}),
    };
    m_server.setResult(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty"), true);
    std::vector<QCoro::Task<bool>> calls;
    // A QCoro task starts running when it is created, so all three calls are under way before the
    // first is awaited.
    for (const JsonMapPtr &p : parameters)
        calls.push_back(
            m_client->call<bool>(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty"), p));
    for (QCoro::Task<bool> &call : calls)
        EXPECT_TRUE(runTask(std::move(call)));
    ASSERT_EQ(m_server.requests().size(), 3);
    // A set, because the order in which calls made together reach the server is not part of what
    // is checked.
    QSet<QByteArray> sent;
    for (const auto &request : m_server.requests()) {
        sent.insert(request.http.body);
        EXPECT_EQ(request.http.header("content-length"),
                  QByteArray::number(request.http.body.size()));
    }
    // The expected bytes come from encodeCallBody itself; the row test above pins its format, this
    // one only who sent what.
    for (const JsonMapPtr &p : parameters)
        EXPECT_TRUE(sent.contains(encodeCallBody(*p, QStringLiteral("isEmpty"))));
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(ClientTest, AuthorizationHeaderOnlyWithAStoredKey)
{
    m_server.setResult(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty"), true);
    runTask(m_client->call<bool>(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty")));
    EXPECT_FALSE(m_server.requests().last().http.hasHeader("authorization"));

    // The same client is used before and after the key is stored, so the key must be looked up at
    // call time and not kept from construction. The accented letter takes two bytes in UTF-8 but
    // one in Latin-1, so the Base64 text also shows which encoding was used.
    runTask(m_store->put(QStringLiteral("17:s3cr\u00e9t")));
    runTask(m_client->call<bool>(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty")));
    EXPECT_EQ(m_server.requests().last().http.header("authorization"),
              "Basic " + QStringLiteral("17:s3cr\u00e9t").toUtf8().toBase64());
}

TEST_F(ClientTest, AnswerForms)
{
    const QString api = QStringLiteral("corvanePublicApi");
    m_server.setResult(api, QStringLiteral("count"), 42);
    EXPECT_EQ(runTask(m_client->call<qint64>(api, QStringLiteral("count"))), 42);

    // A JSON null is a valid answer for an optional result and becomes nullopt without a failure.
    m_server.setResult(api, QStringLiteral("maybe"), nullptr);
    EXPECT_EQ(runTask(m_client->call<std::optional<QString>>(api, QStringLiteral("maybe"))),
              std::nullopt);

    m_server.setResult(api, QStringLiteral("ids"), list({3, 4}));
    EXPECT_EQ(runTask(m_client->call<QList<qint64>>(api, QStringLiteral("ids"))),
              (QList<qint64>{3, 4}));

    // A call without a result ignores whatever body comes with the 200.
    m_server.setReply(api, QStringLiteral("touch"), HttpReply{200, "not json at all"});
    runTask(m_client->callVoid(api, QStringLiteral("touch")));
    EXPECT_TRUE(m_failures.isEmpty());
}

// resultType is the wire name of the expected result, handed to callServerEndpoint as text instead
// of as a C++ type.
struct BadAnswerRow
{
    const char *what;
    HttpReply reply;
    QString resultType;
};

// An empty body is not the same as the JSON text null, so it fails even where the result may be
// null.
TEST_F(ClientTest, BadAnswersFailAsMalformedData)
{
    const BadAnswerRow rows[] = {
        {"an empty body", HttpReply{200, {}}, QStringLiteral("int")},
        {"an empty body for a nullable result", HttpReply{200, {}}, QStringLiteral("String?")},
        {"a body that is no JSON", HttpReply{200, "{\"a\":"}, QStringLiteral("int")},
        {"malformed UTF-8", HttpReply{200, "\"\xff\xfe\""}, QStringLiteral("String")},
    };
    for (const BadAnswerRow &row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, so that the size of 1 below means exactly one report for this
        // row's call.
        m_failures.clear();
        m_server.setReply(QStringLiteral("corvanePublicApi"), QStringLiteral("get"), row.reply);
        EXPECT_THROW(
            runTask(m_client->callServerEndpoint(QStringLiteral("corvanePublicApi"),
                                                 QStringLiteral("get"), {}, row.resultType)),
            MalformedDataError);
        EXPECT_EQ(m_failures.size(), 1);
    }
}

// The answer is valid JSON, so this is not malformed data: a real is refused for an integer result
// even though 3.0 has no fraction.
TEST_F(ClientTest, AnswerOfTheWrongTypeFailsAsATypeError)
{
    m_server.setResult(QStringLiteral("corvanePublicApi"), QStringLiteral("count"), 3.0);
    EXPECT_THROW(runTask(m_client->call<qint64>(QStringLiteral("corvanePublicApi"),
                                                QStringLiteral("count"))),
                 DecodeTypeError);
    EXPECT_EQ(m_failures.size(), 1);
}

struct StatusRow
{
    int status;
    QByteArray body;
    QString text; // the error's text form
};

// Only some statuses carry the body into the text. For 400 it follows "Bad request: ", and the
// colon goes away when the body is empty; for 403 the body "x" is dropped; for 502, a status
// without a name of its own here, it is added with its trailing space trimmed. The JSON body of
// the third row is not an exception, so it stays as plain text.
TEST_F(ClientTest, StatusCodesMapToTheirErrors)
{
    const StatusRow rows[] = {
        {400, {}, QStringLiteral("ServerClientException: Bad request, statusCode = 400")},
        {400, "no such folder",
         QStringLiteral("ServerClientException: Bad request: no such folder, statusCode = 400")},
        {400, R"({"className":"int","data":1})",
         QStringLiteral("ServerClientException: Bad request: {\"className\":\"int\",\"data\":1}, "
                        "statusCode = 400")},
        {401, {}, QStringLiteral("ServerClientException: Unauthorized, statusCode = 401")},
        {403, "x", QStringLiteral("ServerClientException: Forbidden, statusCode = 403")},
        {404, {}, QStringLiteral("ServerClientException: Not found, statusCode = 404")},
        {500, {}, QStringLiteral("ServerClientException: Internal server error, statusCode = 500")},
        {502, "gateway down ",
         QStringLiteral(
             "ServerClientException: Unknown error, data: gateway down, statusCode = 502")},
    };
    for (const StatusRow &row : rows) {
        SCOPED_TRACE(row.status);
        m_failures.clear();
        m_server.setReply(QStringLiteral("corvaneStorage"), QStringLiteral("get"),
                          HttpReply{row.status, row.body, "text/plain"});
        // Caught by hand instead of with EXPECT_THROW, because the status and text of the error
        // are read as well.
        try {
            runTask(m_client->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get")));
            ADD_FAILURE() << "a failed call was reported as success";
        } catch (const ServerClientException &error) {
            EXPECT_EQ(error.statusCode(), row.status);
            EXPECT_EQ(error.toString(), row.text);
        }
        // Comparing the whole list checks two things: the handler got the same text as the caller,
        // and it was called once.
        EXPECT_EQ(m_failures, QStringList{row.text});
    }
}

// EXPECT_THROW with a derived type does not accept the base ServerClientException, so each status
// here must raise its own class. The test above catches the base and could not tell them apart.
TEST_F(ClientTest, StatusErrorsHaveTheirOwnTypes)
{
    const auto failWith = [this](int status) {
        m_server.setReply(QStringLiteral("corvaneStorage"), QStringLiteral("get"),
                          HttpReply{status, {}});
        return runTask(
            m_client->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get")));
    };
    EXPECT_THROW(failWith(400), ServerClientBadRequest);
    EXPECT_THROW(failWith(401), ServerClientUnauthorized);
    EXPECT_THROW(failWith(403), ServerClientForbidden);
    EXPECT_THROW(failWith(404), ServerClientNotFound);
    EXPECT_THROW(failWith(500), ServerClientInternalServerError);
}

// A body that names an exception class with its data is decoded into that exception, here
// TestServerError, and replaces the status error for both 400 and 500.
TEST_F(ClientTest, WrappedServerExceptionIsRaisedAsItself)
{
    for (int status : {400, 500}) {
        m_server.setReply(
            QStringLiteral("corvaneStorage"), QStringLiteral("get"),
            HttpReply{
                status,
                R"({"className":"CorvaneException","data":{"message":"locked","errorType":3}})"});
        // Only TestServerError is caught, so a plain status error would leave the test body and
        // fail it.
        try {
            runTask(m_client->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get")));
            ADD_FAILURE() << "no error for status " << status;
        } catch (const TestServerError &error) {
            EXPECT_EQ(error.message, u"locked");
            EXPECT_EQ(error.errorType, 3);
        }
    }
    // One report for each of the two statuses: a decoded exception passes through the handler too.
    EXPECT_EQ(m_failures.size(), 2);
}

TEST_F(ClientTest, RefusedConnectionAndStallFailAfterTheHandlerSawThem)
{
    // Stays in scope for the whole test, and so outlives the call made to its address.
    const testing::RefusedPort port;
    ASSERT_NE(port.port(), 0);
    auto refused = makeClient(port.url());
    EXPECT_THROW(
        runTask(refused->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get"))),
        ConnectionException);
    // Checked right after the throw: the handler must already have run when the caller receives
    // the exception.
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_TRUE(m_failures.first().startsWith(u"Connection failed: "));

    // A stalled reply keeps the call waiting, so only the client's own timeout can end it.
    HttpReply stall;
    stall.stall = true;
    m_server.setReply(QStringLiteral("corvaneStorage"), QStringLiteral("get"), stall);
    auto quick = makeClient(m_server.address(), kShortTimeout);
    EXPECT_THROW(
        runTask(quick->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get"))),
        CallTimeoutException);
    // The list is not cleared between the two halves, so it now holds the refused connection first
    // and the timeout last.
    ASSERT_EQ(m_failures.size(), 2);
    EXPECT_TRUE(m_failures.last().startsWith(u"TimeoutException after 300 ms"));
}

// The calls under way when the client goes end with ClientClosedException before its
// destructor returns, and a call begun meanwhile (here by a caller that tries again) fails at
// once; none of them is a failure the handler sees.
TEST_F(ClientTest, DestroyingTheClientEndsItsCallsAndRefusesNewOnes)
{
    HttpReply stall;
    stall.stall = true;
    m_server.setReply(QStringLiteral("corvaneStorage"), QStringLiteral("get"), stall);
    Client::Options options;
    options.protocol = m_protocol.get();
    // Held in a unique_ptr so that the test can choose the moment of destruction with reset(). Its
    // handler writes to m_failures, where the test expects nothing.
    auto client = std::make_unique<Client>(
        m_server.address(), m_store,
        [this](const std::exception &error, const QString &) {
            m_failures.append(QString::fromUtf8(error.what()));
        },
        options);

    QStringList outcomes;
    // Notes how a call ended and returns true only when it was closed, which is the signal to try
    // again. The task is taken by value, so it lives in the coroutine's frame while it is awaited.
    // The captures live in the lambda object, not in the frame, so the lambda must outlive the
    // tasks it returns.
    auto outcomeOf = [&outcomes](QCoro::Task<bool> call) -> QCoro::Task<bool> {
        try {
            co_await std::move(call);
            outcomes.append(QStringLiteral("answered"));
        } catch (const ClientClosedException &) {
            outcomes.append(QStringLiteral("closed"));
            co_return true;
        } catch (...) {
            outcomes.append(QStringLiteral("other"));
        }
        co_return false;
    };
    // Takes the client as a raw pointer because the second call is made while reset() is running
    // the destructor; the unique_ptr is already null by then, so going through it would
    // dereference null.
    auto callAgainWhenClosed = [&](Client *c) -> QCoro::Task<> {
        if (co_await outcomeOf(
                c->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get"))))
            co_await outcomeOf(
                c->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get")));
    };
    auto first = callAgainWhenClosed(client.get());
    auto second =
        outcomeOf(client->call<bool>(QStringLiteral("corvaneStorage"), QStringLiteral("get")));
    // Both requests must have reached the server first; otherwise the destructor might end calls
    // that were never sent, which is another case.
    ASSERT_TRUE(
        waitUntil([&] { return m_server.calls(u"corvaneStorage"_qs, u"get"_qs).size() == 2; }));

    // No event loop runs between this line and the checks below, so whatever they see was finished
    // by the destructor itself.
    client.reset();
    // Three entries from two tasks: the first call, its second try, and the single call of the
    // other task.
    EXPECT_EQ(outcomes, QStringList(3, QStringLiteral("closed")));
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(u'\n').toStdString();
}

// A request is sent and read whole by the server while the thread that made the call runs no
// event loop (a window painting): the network layer does not wait for that thread.
TEST_F(ClientTest, ARequestLeavesWhileTheCallingThreadIsBusy)
{
    // Written by the server thread and read by this one; it stays 0 if listening failed.
    std::atomic<quint16> port{0};
    // listening tells this thread that the port is decided, and received that the request has been
    // read whole.
    QSemaphore listening;
    QSemaphore received;
    // A bare server on a thread of its own: it reads one request whole, then answers it.
    std::thread server([&] {
        // Created inside the thread that uses it, as Qt requires of sockets. The waitFor functions
        // below block and need no event loop.
        QTcpServer listener;
        if (listener.listen(QHostAddress::LocalHost))
            port = listener.serverPort();
        // Released even when listen() failed, so that the test thread goes on to check the port
        // instead of waiting forever.
        listening.release();
        const int limit = int(kPatientTimeout.count());
        if (!port || !listener.waitForNewConnection(limit))
            return;
        QTcpSocket *socket = listener.nextPendingConnection();
        QByteArray data;
        // The request is whole when the data reaches past the blank line by the stated body
        // length. The search runs on a lower-case copy because header names ignore case; positions
        // are the same in both. The 15 skips "content-length:". For the 20 bytes of
        // {"method":"isEmpty"} the data must reach end + 4 + 20.
        const auto whole = [&data] {
            const qsizetype end = data.indexOf("\r\n\r\n");
            if (end < 0)
                return false;
            const qsizetype at = data.toLower().indexOf("content-length:");
            const qsizetype eol = data.indexOf("\r\n", at);
            const qsizetype length = data.mid(at + 15, eol - at - 15).trimmed().toLongLong();
            return at >= 0 && data.size() >= end + 4 + length;
        };
        // Asks first and waits after, since one read may bring any part of the request.
        while (!whole() && socket->waitForReadyRead(limit))
            data += socket->readAll();
        if (!whole())
            return;
        // Signalled before the answer is written, so the test learns that the request arrived
        // without needing the reply.
        received.release();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                      "Content-Length: 4\r\nConnection: close\r\n\r\ntrue");
        socket->waitForBytesWritten(limit);
        socket->disconnectFromHost();
        // The socket may already be closed after disconnectFromHost(), and then there is nothing
        // left to wait for.
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(limit);
    });
    listening.acquire();
    ASSERT_NE(port.load(), 0);
    auto client = makeClient(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port.load())));
    auto call = client->call<bool>(QStringLiteral("corvanePublicApi"), QStringLiteral("isEmpty"));
    // The call must be registered before this thread stops serving events.
    ASSERT_TRUE(waitUntil([&] { return client->callsInFlight() == 1; }));
    // This blocks the calling thread without running its event loop. The semaphore can only be
    // released if the request is sent and read in the meantime, which is the point of the test.
    EXPECT_TRUE(received.tryAcquire(1, int(kPatientTimeout.count())));
    // Only now does this thread serve events again and take the answer "true".
    EXPECT_TRUE(runTask(std::move(call)));
    // The thread uses the port and semaphores by reference, so it has to end before they go out of
    // scope.
    server.join();
}

TEST_F(ClientTest, UnencodableParameterFailsBeforeAnythingIsSent)
{
    // A value that offers nothing but a type name, so the encoder has no JSON form for it.
    struct Opaque final : JsonOther
    {
        QString typeName() const override { return QStringLiteral("Opaque"); }
    };
    auto parameters =
        JsonMap::create({{QStringLiteral("x"), JsonValue(std::make_shared<Opaque>())}});
    EXPECT_THROW(runTask(m_client->callVoid(QStringLiteral("corvaneStorage"), QStringLiteral("put"),
                                            parameters)),
                 EncodeException);
    // Encoding fails before the network is touched, yet the failure is still reported to the
    // handler like any other.
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_EQ(m_failures.size(), 1);
}

TEST_F(ClientTest, FailedCallHandlerOfStartUpLogsAtSevere)
{
    QList<LogRecord> records;
    const int listener = Logger::addListener([&records](const LogRecord &r) { records.append(r); });
    Client::logFailedCall(ServerClientNotFound(), QStringLiteral("at somewhere"));
    // Removed before the checks because the listener holds a reference to the local list; later
    // log lines must not reach it.
    Logger::removeListener(listener);
    // The error and the stack text arrive as two records, in that order.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].level, Level::SEVERE);
    EXPECT_EQ(records[0].message, u"ServerClientException: Not found, statusCode = 404");
    EXPECT_EQ(records[1].message, u"at somewhere");
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// The JSON text of a decoded folder answer, "none" for an empty one.
QString folderText(const std::any &value)
{
    // Each item simply ends with a comma; the result is only compared with another text made by
    // this function and is not parsed.
    const auto listText = [](const QList<CorvaneFolder> &folders) {
        QByteArray out = "[";
        for (const CorvaneFolder &f : folders)
            out += f.toJsonText() + ",";
        return QString::fromUtf8(out + "]");
    };
    // The pointer form of any_cast gives null unless the stored type matches exactly. An optional
    // folder is therefore not found by the plain folder branch, and each nullable type needs its
    // own.
    if (const auto *f = std::any_cast<CorvaneFolder>(&value))
        return QString::fromUtf8(f->toJsonText());
    if (const auto *f = std::any_cast<std::optional<CorvaneFolder>>(&value))
        return *f ? QString::fromUtf8((*f)->toJsonText()) : QStringLiteral("none");
    if (const auto *l = std::any_cast<QList<CorvaneFolder>>(&value))
        return listText(*l);
    if (const auto *l = std::any_cast<std::optional<QList<CorvaneFolder>>>(&value))
        return *l ? listText(**l) : QStringLiteral("none");
    // The prefix keeps a list of ids from looking like a list of folders: 3 and 4 become "ids
    // 3,4", and an empty list "ids " differs from the folders' "[]".
    const auto idsText = [](const QList<qint64> &ids) -> QString {
        QStringList out;
        for (const qint64 id : ids)
            out << QString::number(id);
        return QStringLiteral("ids ") + out.join(u',');
    };
    if (const auto *l = std::any_cast<QList<qint64>>(&value))
        return idsText(*l);
    if (const auto *l = std::any_cast<std::optional<QList<qint64>>>(&value))
        return *l ? idsText(**l) : QStringLiteral("none");
    return QStringLiteral("another type");
}

// What the full reading makes of an answer: the decoded value's JSON text, or the error.
QString fullReading(const QByteArray &body, const QString &type)
{
    // A parse error gets a fixed label, since the client reports it as MalformedDataError. Other
    // errors keep their type name and message, so the comparison covers both.
    try {
        return folderText(Protocol::instance().deserialize(parseJson(QByteArrayView(body)), type));
    } catch (const JsonParseError &) {
        return QStringLiteral("MalformedDataError");
    } catch (const std::exception &error) {
        return QString::fromLatin1(typeid(error).name()) + QString::fromUtf8(error.what());
    }
}

} // namespace

// Record answers are read straight from the text; every answer, good or bad, comes out as the
// full reading (parse into a value, then decode) makes it.
TEST_F(ClientTest, RecordAnswersReadStraightFromTheTextAsTheFullReadingDoes)
{
    // Left without its closing brace on purpose: rows use it bare as a truncated record, or add
    // fields and close it themselves.
    const QByteArray folder =
        R"({"customerId":1,"name":"f","active":true,"version":2,"createdAt":"2024-05-01T10:00:00Z")";
    const QByteArray whole = folder + R"(,"userIds":[4],"metadata":[]})";
    const QString one = QStringLiteral("CorvaneFolder");
    const QString nullable = QStringLiteral("CorvaneFolder?");
    const QString list = QStringLiteral("List<CorvaneFolder>");
    const QString nullableList = QStringLiteral("List<CorvaneFolder>?");
    // fast is false both for bad input and for valid input the direct reader leaves alone, such as
    // null and -0. The number rows sit at the edges: 9007199254740993 is 2^53 + 1, which a double
    // would round, and 9223372036854775807 is the largest qint64, so the value one higher is
    // declined.
    const struct
    {
        QByteArray body;
        QString type;
        bool fast; // read without the full reading
    } rows[] = {
        {whole, one, true},
        {" " + whole + "\n", nullable, true},
        {"[" + whole + "," + whole + "]", list, true},
        {"[]", list, true},
        {"null", nullable, false},
        {"null", nullableList, false},
        {folder + R"(,"name":5})", one, false},
        {"{\"name\":\"f\"}", one, false},
        {folder, one, false},
        {"[" + whole, list, false},
        {whole + "}", one, false},
        {"[" + whole + "]]", list, false},
        {"[" + folder + R"(,"metadata":[{"customerId":1,"key":"k"}]}])", list, false},
        {"[1]", one, false},
        {"[1]", list, false},
        {"3", nullable, false},
        // The ids of a query.
        {"[5000000, -2, 0, 9007199254740993]", QStringLiteral("List<int>"), true},
        {"[]", QStringLiteral("List<int>?"), true},
        {"null", QStringLiteral("List<int>?"), false},
        {"[1, 2.5]", QStringLiteral("List<int>"), false},
        {"[1, \"2\"]", QStringLiteral("List<int>"), false},
        {"[1, 99999999999999999999]", QStringLiteral("List<int>"), false},
        {"[1, 2", QStringLiteral("List<int>"), false},
        {"{}", QStringLiteral("List<int>"), false},
        {" [ -9223372036854775808 ,9223372036854775807 ]\n", QStringLiteral("List<int>"), true},
        {"[9223372036854775808]", QStringLiteral("List<int>"), false},
        {"[-0]", QStringLiteral("List<int>"), false},
        {"[01]", QStringLiteral("List<int>"), false},
        {"[1e3]", QStringLiteral("List<int>"), false},
        {"[1,]", QStringLiteral("List<int>"), false},
        {"[1] 2", QStringLiteral("List<int>"), false},
        {"[\"\xff\"]", QStringLiteral("List<String>"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.body.toStdString() + " as " + row.type.toStdString());
        // No value here means that the direct reader declines the text, not that the call fails;
        // the outcome is checked separately below.
        EXPECT_EQ(Protocol::instance().deserializeRecordText(row.body, row.type).has_value(),
                  row.fast);
        m_server.setReply(QStringLiteral("corvanePublicApi"), QStringLiteral("get"),
                          HttpReply{200, row.body});
        QString got;
        // Errors are turned into text in the same way as in fullReading, so that values and errors
        // can be compared as strings.
        try {
            got = folderText(runTask(m_client->callServerEndpoint(
                QStringLiteral("corvanePublicApi"), QStringLiteral("get"), {}, row.type)));
        } catch (const MalformedDataError &) {
            got = QStringLiteral("MalformedDataError");
        } catch (const std::exception &error) {
            got = QString::fromLatin1(typeid(error).name()) + QString::fromUtf8(error.what());
        }
        EXPECT_EQ(got, fullReading(row.body, row.type));
    }
}

} // namespace zt
