/*
 * Scripts a test server, sends calls and streams to it through ZTClientCallMixin, and checks three
 * things: the outcome handed back, the failure details and the log records. ClientCallTest
 * supplies the server and the client, and ClientStreamTest adds helpers that serve and open a
 * stream of records. In the tests that use the server, the answer is scripted before the call is
 * made, because the call consumes it. Where records are checked, the CapturedLog is created before
 * the call they belong to. The asynchronous work is driven to its end by runTask, so the
 * expectations after it see a finished result.
 */
#include "client_call_fixture.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/protocol.h"
#include "protocol/streaming/stream_connection.h"

namespace zt {
namespace {

// Both texts are passed as arguments to resetPassword and then searched for in each log record, so
// they must not occur in any expected description or message. kSecret is also compared with what
// the server received.
const QString kSecret = QStringLiteral("S3cret-pa55word");
const QString kCode = QStringLiteral("code-80421");

// Chooses the client for a row: the ordinary one, one whose connection is refused, or one with the
// short answer limit that turns a stalled reply into a time-out.
enum class Target { server, refused, shortAnswer };

// One failing call and what it must produce. The first two log records are checked separately, so
// `records` lists just what follows them, in order.
struct FailureRow
{
    const char *name;
    Target target;
    HttpReply reply;
    QString description;
    CallFailureKind kind;
    // Stays 0 unless the kind is clientException. A typed server exception sent with HTTP status
    // 409 is therefore still expected to report 0 here.
    int status;
    bool timeout;
    // Compared with startsWith, so an empty text accepts any error; the undecodable answer uses
    // that.
    QString errorText;   // the start of the error's text form
    QStringList records; // after the failed-call line and the trace
};

// Every failure kind through one call that carries a password: the records come in order, at
// INFO, with the description and the error, never an argument.
TEST_F(ClientCallTest, FailureKindsAndTheirRecords)
{
    const QString d = QStringLiteral("reset password");
    // Builds the records that follow a plain HTTP failure: the retry question, the message for the
    // user, then the handling of the error. The error text fills the first and the third, the user
    // message the second.
    const auto transport = [](const QString &text, const QString &message) {
        return QStringList{
            QStringLiteral("ZTClientCallMixin.shouldRetry(%1)").arg(text),
            QStringLiteral("ZTClientCallMixin.showUserMessage([UserMessage] %1)").arg(message),
            QStringLiteral("ZTClientCallMixin.handleTransportError(%1)").arg(text)};
    };
    // Time-outs, refused connections and undecodable answers leave just this one record after the
    // first two; there is no retry question and no transport handling.
    const QString unexpected = QStringLiteral(
        "ZTClientCallMixin.showUserMessage([UserMessage] An unexpected error occurred.)");
    const QString s400 = QStringLiteral("ServerClientException: Bad request, statusCode = 400");
    const QString s401 = QStringLiteral("ServerClientException: Unauthorized, statusCode = 401");
    const QString s403 = QStringLiteral("ServerClientException: Forbidden, statusCode = 403");
    const QString s404 = QStringLiteral("ServerClientException: Not found, statusCode = 404");
    const QString s500 =
        QStringLiteral("ServerClientException: Internal server error, statusCode = 500");
    // The reply's body shows up as `data` in the error text, while the message meant for the user
    // stays general and does not repeat it.
    const QString s502 = QStringLiteral(
        "ServerClientException: Unknown error, data: gateway down, statusCode = 502");
    // The pair covers both forms of a typed exception. With a message, the user sees that message;
    // without one, the user sees the name of the enum value and the handler's record ends in null.
    const CorvaneException taken(CorvaneExceptionEnum::duplicateName, QStringLiteral("Name taken"));
    const CorvaneException bare(CorvaneExceptionEnum::folderNotFound);

    // The body of the reply decides the kind, not the status alone: a bare 400 is a
    // clientException with status 400, but a 400 that carries a typed exception is a
    // serverException with status 0.
    const FailureRow rows[] = {
        {"400", Target::server, answers::status(400), d, CallFailureKind::clientException, 400,
         false, s400,
         transport(s400, "The request was invalid. Please check your input and try again.")},
        {"401", Target::server, answers::status(401), d, CallFailureKind::clientException, 401,
         false, s401, transport(s401, "You are not authorized. Please sign in again.")},
        {"403", Target::server, answers::status(403), d, CallFailureKind::clientException, 403,
         false, s403, transport(s403, "You do not have permission to perform this action.")},
        {"404", Target::server, answers::status(404), d, CallFailureKind::clientException, 404,
         false, s404, transport(s404, "The requested resource could not be found.")},
        {"500", Target::server, answers::status(500), d, CallFailureKind::clientException, 500,
         false, s500,
         transport(s500, "The server encountered an internal error. Please try again later.")},
        {"502", Target::server, answers::status(502, "gateway down"), d,
         CallFailureKind::clientException, 502, false, s502,
         transport(s502, "A network error occurred.")},
        {"server exception, status 409",
         Target::server,
         answers::serverException(taken, 409),
         d,
         CallFailureKind::serverException,
         0,
         false,
         QString::fromUtf8(taken.what()),
         {QStringLiteral("ZTClientCallMixin.showUserMessage([UserMessage] Name taken)"),
          QStringLiteral("ZTClientCallMixin.handleSerializableException([CorvaneException] "
                         "CorvaneExceptionEnum.duplicateName \u2192 Name taken)")}},
        {"server exception without message, status 400",
         Target::server,
         answers::serverException(bare, 400),
         d,
         CallFailureKind::serverException,
         0,
         false,
         QString::fromUtf8(bare.what()),
         {QStringLiteral("ZTClientCallMixin.showUserMessage([UserMessage] "
                         "CorvaneExceptionEnum.folderNotFound)"),
          QStringLiteral("ZTClientCallMixin.handleSerializableException([CorvaneException] "
                         "CorvaneExceptionEnum.folderNotFound \u2192 null)")}},
        {"time-out",
         Target::shortAnswer,
         answers::stall(),
         d,
         CallFailureKind::unexpected,
         0,
         true,
         QStringLiteral("TimeoutException after 200 ms"),
         {unexpected}},
        {"refused connection",
         Target::refused,
         answers::status(200),
         d,
         CallFailureKind::unexpected,
         0,
         false,
         QStringLiteral("Connection failed: "),
         {unexpected}},
        {"undecodable answer",
         Target::server,
         HttpReply{200, "{\"broken\""},
         d,
         CallFailureKind::unexpected,
         0,
         false,
         QString(),
         {unexpected}},
        {"no description", Target::server, answers::status(401), QString(),
         CallFailureKind::clientException, 401, false, s401,
         transport(s401, "You are not authorized. Please sign in again.")},
    };
    // Made once, before the loop, because the rows hold references to them. The short client talks
    // to the same server, so the stalled reply scripted for its row reaches it too.
    const auto shortClient = makeClient(m_server.address(), kShortAnswer);
    const auto refused = refusedClient();
    for (const FailureRow &row : rows) {
        SCOPED_TRACE(row.name);
        m_server.setAnswerSequence(QStringLiteral("auth.email"), QStringLiteral("resetPassword"),
                                   {row.reply});
        Client &client = row.target == Target::server    ? *m_client
                         : row.target == Target::refused ? *refused
                                                         : *shortClient;
        // Created anew for each row, so that records 0 and 1 below are those of this row's call.
        testing::CapturedLog log(QStringLiteral("ZTClientCallMixin"));
        // A list rather than a flag: the comparison below then fails when onError is not called,
        // is called twice, or gets another kind.
        QList<CallFailureKind> handed;
        const auto result = runTask(ZTClientCallMixin::doClientCall(
            [&] { return client.modules.auth.email.resetPassword(kCode, kSecret); },
            row.description,
            [&](const CallFailure &failure) -> QCoro::Task<> {
                handed.append(failure.kind);
                co_return;
            }));

        // Stops the test here if the call did not fail, since the next lines read through
        // failure().
        ASSERT_TRUE(result.isFailed());
        EXPECT_FALSE(result.isAnswered());
        EXPECT_EQ(result.failure()->kind, row.kind);
        EXPECT_EQ(result.failure()->statusCode, row.status);
        EXPECT_EQ(result.failure()->isTimeout, row.timeout);
        EXPECT_EQ(handed, QList<CallFailureKind>{row.kind});

        const QStringList records = wrapperRecords(log);
        // Guards the indexing below. A 400 gives 2 + 3 = 5 records, a time-out 2 + 1 = 3.
        ASSERT_EQ(records.size(), 2 + row.records.size()) << records.join(u'\n').toStdString();
        // An empty description leaves its surrounding spaces in place, so the row without one
        // expects two spaces between the bracket and the arrow.
        EXPECT_TRUE(
            records[0].startsWith(QStringLiteral("ZTClientCallMixin.logError([ServerCallFailed] ") +
                                  row.description + QStringLiteral(" \u2192 ") + row.errorText))
            << records[0].toStdString();
        EXPECT_TRUE(records[1].startsWith(u"ZTClientCallMixin.logError(#0  "));
        // The trace has to name the place where the call was made, so this test's own file must
        // appear in it.
        EXPECT_TRUE(records[1].contains(u"test_client_call.cpp:")) << records[1].toStdString();
        EXPECT_EQ(records.mid(2), row.records);
        // Runs over all records, including the first two. Those are matched by their start or by a
        // part, so an argument further along in them would otherwise go unnoticed.
        for (const QString &record : records) {
            EXPECT_FALSE(record.contains(kSecret)) << record.toStdString();
            EXPECT_FALSE(record.contains(kCode)) << record.toStdString();
        }
    }
    // The arguments did reach the server: they are kept out of the log, not out of the call.
    const auto calls =
        m_server.calls(QStringLiteral("auth.email"), QStringLiteral("resetPassword"));
    // The server keeps a call's arguments even when it answers with a failure; the last call seen
    // is that of the row without a description, answered with 401.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last().argument(u"password").toString(), kSecret);
}

// A void call that succeeds answers nothing; one that fails is failed, and onError, called
// only then, finishes before the result arrives. A null answer is nothing, a record answered.
TEST_F(ClientCallTest, SuccessNothingAndFailureAreTold)
{
    const QString admin = QStringLiteral("corvaneAdmin");
    const QString restart = QStringLiteral("restart");
    // The first call gets null and the second a 500; the third finds the sequence empty.
    m_server.setAnswerSequence(admin, restart, {answers::nullResult(), answers::status(500)});
    QStringList steps;
    const auto onError = [&](const CallFailure &) -> QCoro::Task<> {
        steps << QStringLiteral("onError starts");
        // The timer completes its own copy, which resumes the coroutine waiting on `later`. The 20
        // ms pause makes onError really suspend: a wrapper that did not await it would let
        // "failed" appear before "onError ends".
        ZTCompletion later;
        QTimer::singleShot(20, [later]() mutable { later.complete(); });
        co_await later;
        steps << QStringLiteral("onError ends");
    };
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine's frame.
    // Keeping it in a named variable lets it outlive the task that runTask drives.
    const auto callRestart = [&]() -> QCoro::Task<> {
        const auto result = co_await ZTClientCallMixin::doClientCall(
            [&] { return m_client->corvaneAdmin.restart(); }, QStringLiteral("restart"), onError);
        steps << (result.isFailed() ? QStringLiteral("failed") : QStringLiteral("nothing"));
    };
    testing::CapturedLog log(QStringLiteral("ZTClientCallMixin"));
    runTask(callRestart());
    // A null answer to a void call is a success, so onError has added no step and the log stays
    // empty.
    EXPECT_EQ(steps, QStringList{QStringLiteral("nothing")});
    EXPECT_TRUE(log.records.empty());
    runTask(callRestart());
    // `steps` collects over all calls, so the first entry is still that of the earlier success.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("nothing"), QStringLiteral("onError starts"),
                                  QStringLiteral("onError ends"), QStringLiteral("failed")}));

    // The sequence is used up: the method's normal answer again.
    runTask(callRestart());
    EXPECT_EQ(steps.last(), u"nothing");
    // The two scripted answers and the normal one each belong to one request; a hidden retry after
    // the 500 would raise this number.
    EXPECT_EQ(m_server.calls(admin, restart).size(), 3);

    const QString files = QStringLiteral("corvaneFilePersister");
    const QString findById = QStringLiteral("findById");
    // One null answer is queued, so the first find gives nothing and the second gets the method's
    // normal record, with id 1.
    m_server.setAnswerSequence(files, findById, {answers::nullResult()});
    const auto find = [&] {
        return runTask(ZTClientCallMixin::doClientCall(
            [&] { return m_client->corvaneFilePersister.findById(2, 1); },
            QStringLiteral("findById")));
    };
    const auto none = find();
    // Nothing and failed are separate outcomes: a null answer where the method allows one must not
    // be taken for an error.
    EXPECT_TRUE(none.isNothing());
    EXPECT_FALSE(none.isFailed());
    const auto found = find();
    ASSERT_TRUE(found.isAnswered());
    EXPECT_EQ(found->id, 1);
}

// A call awaited in place tells the outcomes doClientCall tells, with the same records: over
// the network (the caller waits), and for a call that fails before it gives a task. The
// answer goes through `into` only when there is one.
TEST_F(ClientCallTest, CallsAwaitedInPlaceTellTheSameOutcomes)
{
    const QString files = QStringLiteral("corvaneFilePersister");
    const QString findById = QStringLiteral("findById");
    struct Row
    {
        const char *name;
        std::optional<HttpReply> reply; // none: the call throws before it starts
        bool answered;
        bool failed;
    };
    const Row rows[] = {
        {"answer", std::nullopt, true, false},
        {"null answer", answers::nullResult(), false, false},
        {"server error", answers::status(500), false, true},
        {"no task", std::nullopt, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.reply)
            m_server.setAnswerSequence(files, findById, {*row.reply});
        // An empty reply by itself leaves the method's normal answer in place, as in the row
        // "answer". Together with `failed` it makes the callable throw, as in the row "no task".
        const bool throws = !row.reply && row.failed;
        // Counts the runs of the converting callable: one for an answer, none for null or a
        // failure, so it never has to deal with a missing record.
        int made = 0;
        // awaitClientCallInto is awaited with co_await, which needs a coroutine around it; runTask
        // then drives that coroutine from the ordinary test body.
        const auto call = [&]() -> QCoro::Task<CallResult<std::optional<qint64>>> {
            co_return co_await ZTClientCallMixin::awaitClientCallInto(
                [&] {
                    // Thrown while the callable runs, before any task exists. The wrapper must
                    // turn this into a failed result just as it does for an error that comes out
                    // of the awaited task.
                    if (throws)
                        throw std::runtime_error("no connection object");
                    return m_client->corvaneFilePersister.findById(2, 1);
                },
                [&made](CorvaneFile &&file) {
                    ++made;
                    return file.id.value_or(0) * 10;
                },
                QStringLiteral("findById"));
        };
        testing::CapturedLog log(QStringLiteral("ZTClientCallMixin"));
        const CallResult<std::optional<qint64>> result = runTask(call());
        EXPECT_EQ(result.isAnswered(), row.answered);
        EXPECT_EQ(result.isFailed(), row.failed);
        EXPECT_EQ(made, row.answered ? 1 : 0);
        if (row.answered)
            EXPECT_EQ(*result, 10); // the answer for id 1, through into
        const QStringList records = wrapperRecords(log);
        if (row.failed) {
            ASSERT_GE(records.size(), 2);
            EXPECT_TRUE(records[0].contains(u"[ServerCallFailed] findById"))
                << records[0].toStdString();
            // The trace has to lead back to this file for both failing rows, also when there was
            // no task to await.
            EXPECT_TRUE(records[1].contains(u"test_client_call.cpp")) << records[1].toStdString();
        } else {
            // A null answer is no error, so it logs as little as a real answer does.
            EXPECT_TRUE(records.isEmpty());
        }
    }
}

// The test server's answer sequences: one reply per call ahead of the method's script, then
// the script again; clearing the scripts drops a sequence too.
TEST_F(ClientCallTest, AnswerSequencesComeFirstThenTheMethodAnswersAsBefore)
{
    const QString files = QStringLiteral("corvaneFilePersister");
    const QString ids = QStringLiteral("findIdsByParentId");
    // This result stays in place beneath the sequence set next, and answers once the sequence has
    // run out.
    m_server.setResult(files, ids, JsonValue(std::make_shared<JsonList>(JsonList{5, 6})));
    m_server.setAnswerSequence(files, ids, {answers::status(404), answers::nullResult()});
    const auto find = [&] {
        return runTask(ZTClientCallMixin::doClientCall(
            [&] { return m_client->corvaneFilePersister.findIdsByParentId(2, 1); }));
    };
    // The order of these calls matters, since each find takes the next reply: first the 404, then
    // null, then the scripted list.
    EXPECT_EQ(find().failure()->statusCode, 404);
    EXPECT_TRUE(find().isFailed()); // null is no list: an undecodable answer
    EXPECT_EQ(find().valueOr({}), (QList<qint64>{5, 6}));
    // Asked a second time to show that the scripted list, unlike a sequence, is not used up by a
    // call.
    EXPECT_EQ(find().valueOr({}), (QList<qint64>{5, 6}));

    // The 500 is queued but never fetched. Had it survived clearScripts, the next find would fail
    // instead of returning a sample list.
    m_server.setAnswerSequence(files, ids, {answers::status(500)});
    m_server.clearScripts();
    // Clearing also removes the list 5, 6, so the sample answers are installed again before the
    // next call.
    answerEveryEndpointMethod(m_server);
    const auto sample = find();
    ASSERT_TRUE(sample.isAnswered());
    EXPECT_FALSE(sample.value().isEmpty());
}

// An onError that fails is no failure of the call: its error reaches the caller.
TEST_F(ClientCallTest, FailingOnErrorReachesTheCaller)
{
    m_server.setAnswerSequence(QStringLiteral("corvaneAdmin"), QStringLiteral("restart"),
                               {answers::status(403)});
    // The 403 alone would come back as a failed result without throwing. The logic_error therefore
    // can come only from onError, and must not be folded into that result.
    EXPECT_THROW(runTask(ZTClientCallMixin::doClientCall(
                     [&] { return m_client->corvaneAdmin.restart(); }, QString(),
                     [](const CallFailure &) -> QCoro::Task<> {
                         // The unreachable co_return below makes this lambda a coroutine. Without
                         // it the lambda would be an ordinary function, and the exception would
                         // leave it at the call instead of through the awaited task.
                         throw std::logic_error("the error state is broken");
                         co_return;
                     })),
                 std::logic_error);
}

// Serves and opens the same endpoint method, findByParentId, so a script passed to serveFiles is
// what the next openFiles receives. The script has to be set first.
class ClientStreamTest : public ClientCallTest
{
protected:
    // Starts from a complete sample record so that the item can be decoded, and changes just the
    // id, by which the tests recognise it. The class name is wrapped around it to tell the
    // receiver its type.
    static JsonValue file(qint64 id)
    {
        CorvaneFile record = CorvaneFile::fromJson(sampleEndpointResult("CorvaneFile"));
        record.id = id;
        return Protocol::instance().wrapWithClassName(std::any(record));
    }
    // The items get the ids 1 to count: 3 gives 1, 2, 3, and 0 gives a stream without items.
    // `exception` is needed when the script ends with End::Exception.
    static StreamScript files(int count, StreamScript::End end, JsonValue exception = {})
    {
        StreamScript script;
        for (int i = 1; i <= count; ++i)
            script.items.append(file(i));
        script.end = end;
        script.exception = std::move(exception);
        return script;
    }
    void serveFiles(StreamScript script)
    {
        m_server.sockets().setStream(QStringLiteral("corvaneFilePersister"),
                                     QStringLiteral("findByParentId"), std::move(script));
    }
    ZTStream<CorvaneFile> openFiles() const
    {
        return m_client->corvaneFilePersister.findByParentId(2, 1);
    }
    // Returns the first user message, or an empty text when there is none, so that a missing
    // record shows up as a failed comparison.
    static QString userMessage(const testing::CapturedLog &log)
    {
        for (const LogRecord &r : log.records) {
            if (r.message.startsWith(u"ZTClientCallMixin.showUserMessage("))
                return r.message;
        }
        return {};
    }
};

// A handler that keeps the items gets each record as the shared object the stream delivered it
// in, from the server's stream and, through a copy, from a source that holds no shares; one
// that fails stops the rest as a plain handler does.
TEST_F(ClientStreamTest, KeepingHandlerGetsEachRecordAsItsSharedObject)
{
    serveFiles(files(3, StreamScript::End::Done));
    std::vector<std::shared_ptr<const CorvaneFile>> kept;
    // Taking a shared pointer by value marks the handler as one that keeps its items; the other
    // stream tests take a const reference.
    const auto served = runTask(ZTClientCallMixin::doClientStream(
        [&] { return openFiles(); }, QStringLiteral("findByParentId"),
        [&](std::shared_ptr<const CorvaneFile> f) { kept.push_back(std::move(f)); }));
    EXPECT_TRUE(served.isNothing());
    ASSERT_EQ(kept.size(), 3u);
    for (qint64 i = 0; i < 3; ++i)
        EXPECT_EQ(kept[size_t(i)]->id, i + 1);

    // Items are added and the source is closed before anyone listens, so the controller has to
    // hold them until then.
    ZTStreamController<CorvaneFile> source({.holdUntilListened = true});
    // Removes onShared before passing the handlers on, so this stream delivers through onData
    // alone and the wrapper has to make the shared object itself. The lambda refers to `source`,
    // which must outlive the stream.
    const ZTStream<CorvaneFile> plainOnly([&](ZTStreamHandlers<CorvaneFile> handlers) {
        handlers.onShared = nullptr;
        return source.stream().listen(std::move(handlers));
    });
    CorvaneFile record = CorvaneFile::fromJson(sampleEndpointResult("CorvaneFile"));
    // One record is reused with a new id each time. It keeps id 9 after the loop, which is the id
    // expected of the record added to `items` further down.
    for (qint64 id : {7, 8, 9}) {
        record.id = id;
        source.add(record);
    }
    source.close();
    // Typed from the connection's items, every keeping listener shares the one decoded record.
    ZTStreamController<std::any> items;
    const ZTStream<CorvaneFile> typed = streamItemsAs<CorvaneFile>(items.stream());
    std::shared_ptr<const CorvaneFile> first;
    std::shared_ptr<const CorvaneFile> second;
    // onData reports a failure when called: a listener that offers onShared must get the shared
    // object and not a plain delivery as well.
    const auto keeping = [](std::shared_ptr<const CorvaneFile> &into) {
        return ZTStreamHandlers<CorvaneFile>{
            .onData = [](const CorvaneFile &) { ADD_FAILURE() << "copied"; },
            .onShared = [&into](std::shared_ptr<const CorvaneFile> f) { into = std::move(f); }};
    };
    auto a = typed.listen(keeping(first));
    auto b = typed.listen(keeping(second));
    // Both listeners are attached before this single add, so one decoded record has to serve the
    // two of them.
    items.add(std::any(record));
    // Lets the pending delivery run before the pointers are read.
    drainMicrotasks();
    ASSERT_TRUE(first && second);
    // Compares addresses, not contents: two equal copies would not pass.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->id, 9);

    std::vector<qint64> copied;
    const auto result = runTask(ZTClientCallMixin::doClientStream(
        [&] { return plainOnly; }, QStringLiteral("copies"),
        [&](std::shared_ptr<const CorvaneFile> f) {
            // True when the record with id 9 arrives, after 7 and 8 were stored; the throw comes
            // before the push, so 9 is not kept.
            if (copied.size() == 2)
                throw std::runtime_error("the third record breaks the handler");
            copied.push_back(f->id.value_or(0));
        }));
    EXPECT_EQ(copied, (std::vector<qint64>{7, 8}));
    EXPECT_TRUE(result.isFailed());
}

// onData fails on the third item: two stay handled, the subscription is cancelled (the server
// sees the stream closed), and the failure is logged as unexpected.
TEST_F(ClientStreamTest, FailingHandlerCancelsTheStreamAndKeepsWhatWasHandled)
{
    // With StayOpen the server does not end the stream itself, so its disappearance at the end of
    // the test shows that the client cancelled it.
    serveFiles(files(5, StreamScript::End::StayOpen));
    testing::CapturedLog log(QStringLiteral("ZTClientCallMixin"));
    QList<qint64> handled;
    const auto result = runTask(ZTClientCallMixin::doClientStream(
        [&] { return openFiles(); }, QStringLiteral("findByParentId"),
        [&](const CorvaneFile &f) {
            if (handled.size() == 2)
                throw std::runtime_error("the third item breaks the handler");
            handled.append(*f.id);
        }));
    EXPECT_EQ(handled, (QList<qint64>{1, 2}));
    ASSERT_TRUE(result.isFailed());
    EXPECT_EQ(result.failure()->kind, CallFailureKind::unexpected);
    EXPECT_EQ(userMessage(log), QStringLiteral("ZTClientCallMixin.showUserMessage([UserMessage] An "
                                               "unexpected error occurred.)"));
    EXPECT_TRUE(log.records.front().message.contains(u"the third item breaks the handler"));
    // The server learns of the cancellation over the network, some time after the result is there,
    // so this is waited for rather than checked at once.
    EXPECT_TRUE(until([&] { return m_server.sockets().openStreams().isEmpty(); }));
}

// The server ends the stream with its typed error after two items; an asynchronous handler
// takes the items one at a time.
TEST_F(ClientStreamTest, ServerErrorAfterItemsEndsTheStreamAsAServerException)
{
    const CorvaneException gone(CorvaneExceptionEnum::folderNotFound, QStringLiteral("gone"));
    // The typed exception is wrapped with its class name, like the items, so that the client can
    // rebuild it and report a serverException.
    serveFiles(files(2, StreamScript::End::Exception,
                     Protocol::instance().wrapWithClassName(std::any(gone))));
    testing::CapturedLog log(QStringLiteral("ZTClientCallMixin"));
    QList<qint64> handled;
    int busy = 0;
    int mostBusy = 0;
    const auto result = runTask(ZTClientCallMixin::doClientStream(
        [&] { return openFiles(); }, QStringLiteral("findByParentId"),
        [&](const CorvaneFile &f) -> QCoro::Task<> {
            // Raised on entry and lowered after the pause. If item 2 were handed over while item 1
            // still waits, busy would reach 2 and mostBusy would keep that value.
            mostBusy = std::max(mostBusy, ++busy);
            ZTCompletion later;
            QTimer::singleShot(5, [later]() mutable { later.complete(); });
            co_await later;
            // Reads the item after the suspension, so the wrapper must keep it alive until the
            // handler's task ends. The server's error may not overtake the items either: both ids
            // are expected before the failure.
            handled.append(*f.id);
            --busy;
        }));
    EXPECT_EQ(handled, (QList<qint64>{1, 2}));
    EXPECT_EQ(mostBusy, 1);
    ASSERT_TRUE(result.isFailed());
    EXPECT_EQ(result.failure()->kind, CallFailureKind::serverException);
    EXPECT_EQ(userMessage(log),
              QStringLiteral("ZTClientCallMixin.showUserMessage([UserMessage] gone)"));
}

// A stream that ends without items is a success with nothing to tell: the handler is not run, and
// the description would be used only in a failure's record.
TEST_F(ClientStreamTest, EmptyStreamFinishesWithoutItemsOrRecords)
{
    serveFiles(files(0, StreamScript::End::Done));
    testing::CapturedLog log(QStringLiteral("ZTClientCallMixin"));
    int handled = 0;
    const auto result = runTask(ZTClientCallMixin::doClientStream(
        [&] { return openFiles(); }, QStringLiteral("x"), [&](const CorvaneFile &) { ++handled; }));
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(result.isNothing());
    EXPECT_TRUE(log.records.empty());
}

// An opening that throws, and one that the server refuses, are failures like any other.
TEST_F(ClientStreamTest, FailingOpenIsAFailure)
{
    testing::CapturedLog log(QStringLiteral("ZTClientCallMixin"));
    int handled = 0;
    // The return type is written out because a body that only throws would be deduced as void. The
    // exception comes before any stream exists, and must still end in a failed result.
    const auto thrown = runTask(ZTClientCallMixin::doClientStream(
        []() -> ZTStream<CorvaneFile> { throw std::runtime_error("no stream today"); },
        QStringLiteral("findByParentId"), [&](const CorvaneFile &) { ++handled; }));
    ASSERT_TRUE(thrown.isFailed());
    EXPECT_EQ(thrown.failure()->kind, CallFailureKind::unexpected);
    ASSERT_FALSE(log.records.empty());
    // Read before the second stream is opened, because both parts share one log and front() is
    // meant to be the record of the opening that threw.
    EXPECT_EQ(log.records.front().message,
              QStringLiteral("ZTClientCallMixin.logError([ServerCallFailed] findByParentId "
                             "\u2192 no stream today)"));

    // Holds no items, just a result that refuses the opening. `handled` runs through both parts,
    // so 0 at the end covers the thrown opening and the refused one.
    StreamScript refusal;
    refusal.result = QStringLiteral("endpointNotFound");
    serveFiles(refusal);
    const auto refused = runTask(ZTClientCallMixin::doClientStream(
        [&] { return openFiles(); }, QStringLiteral("findByParentId"),
        [&](const CorvaneFile &) { ++handled; }));
    EXPECT_TRUE(refused.isFailed());
    EXPECT_EQ(handled, 0);
}

} // namespace
} // namespace zt
