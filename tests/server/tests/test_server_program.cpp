/*
 * Runs the test server as a separate process and talks to it over HTTP, so its switches, printed
 * lines and answers are checked from outside. Each test starts the program, takes the address from
 * its first line of output and resolves relative paths against it. exchange() carries every
 * request and blocks until the reply has finished; tests that sign in turn the answer into a
 * header with authorizationOf(). The server keeps state between requests, so the calls within a
 * test depend on their order, while each test has a process of its own.
 */
#include "pkg_core/json_value.h"
#include "test_server/served_fixtures.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace zt {
namespace {

// One request on a local event loop; the status and the body.
std::pair<int, QByteArray> exchange(QNetworkAccessManager &network, const QUrl &url,
                                    const QByteArray &body, const QByteArray &authorization = {})
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Without an authorization the header is left out altogether, which is how a test asks as a
    // caller who is not signed in.
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    // A null body means GET and anything else POST: QByteArray() fetches a control list, while
    // "{}" is posted. An empty but non-null array would be posted too.
    QNetworkReply *reply = body.isNull() ? network.get(request) : network.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The reply emits finished from the event loop, so connecting after sending loses nothing. The
    // wait has no time limit of its own: it ends when the reply does, with an answer or an error.
    loop.exec();
    // deleteLater() leaves the deletion to a later turn of the event loop, so the reply can still
    // be read below. If no HTTP answer came, the status attribute is invalid and toInt() gives 0,
    // which no test expects.
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// The Authorization header of the key in a sign-in's answer.
QByteArray authorizationOf(const JsonMap &session)
{
    // HTTP Basic form with the key id as the user and the key as the password: id 17 and key "abc"
    // give "17:abc", sent as "Basic MTc6YWJj".
    const QString key = QString::number(session.value(u"keyId").toInt()) + QLatin1Char(':') +
                        session.value(u"key").toString();
    return "Basic " + key.toUtf8().toBase64();
}

// Goes through the sources an answer can come from: a fixture file, a sample made from the result
// type, and a script set while the server runs. The reset near the end then shows which of them
// remain.
TEST(TestServerProgram, ServesFixturesAndItsControlInterface)
{
    QTemporaryDir fixtures;
    ASSERT_TRUE(fixtures.isValid());
    // The file name is the endpoint and the method joined by a dot, and the content is the
    // answer's body as it stands.
    QFile fixture(QDir(fixtures.path()).filePath(QStringLiteral("corvanePublicApi.isEmpty.json")));
    ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
    fixture.write("true");
    // The text has to be on disk before the program is started on this folder.
    fixture.close();

    QProcess program;
    // Port 0 lets the system pick a free port, so the real one is known only from the address the
    // program prints.
    program.start(QStringLiteral(ZT_TEST_SERVER_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--fixtures"),
                   fixtures.path()});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForReadyRead());
    // trimmed() takes off the line's newline before the text becomes a URL.
    const QUrl address(QString::fromUtf8(program.readLine().trimmed()));
    ASSERT_EQ(address.host(), u"127.0.0.1");

    QNetworkAccessManager network;
    const auto [status, body] =
        exchange(network, address.resolved(QUrl(QStringLiteral("corvanePublicApi"))),
                 R"({"method":"isEmpty"})");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "true");

    // A method without a fixture answers a sample of its result type.
    const auto [sampleStatus, sample] =
        exchange(network, address.resolved(QUrl(QStringLiteral("corvaneFolderPersister"))),
                 R"({"customerId":7,"parentId":null,"withRecursion":false,)"
                 R"("method":"findIdsByParentId"})");
    EXPECT_EQ(sampleStatus, 200);
    // The result is a list of ids, so the sample is a list with one made-up id.
    EXPECT_EQ(sample, "[42]");

    EXPECT_EQ(exchange(network, address.resolved(QUrl(QStringLiteral("_control/script"))),
                       R"({"endpoint":"corvaneStorage","method":"get","status":502,"body":"down"})")
                  .first,
              200);
    // The scripted status and body must both come through unchanged.
    const auto [failedStatus, failedBody] = exchange(
        network, address.resolved(QUrl(QStringLiteral("corvaneStorage"))), R"({"method":"get"})");
    EXPECT_EQ(failedStatus, 502);
    EXPECT_EQ(failedBody, "down");

    const auto [listStatus, list] = exchange(
        network, address.resolved(QUrl(QStringLiteral("_control/requests"))), QByteArray());
    EXPECT_EQ(listStatus, 200);
    const JsonValue requests = parseJson(QByteArrayView(list));
    ASSERT_TRUE(requests.isList());
    // Five requests have been sent by now, two of them to "_control" paths. The list holds just
    // the other three, in order of arrival, so index 2 is the corvaneStorage call. The size is
    // asserted first because at(2) relies on it.
    ASSERT_EQ(requests.listIf()->size(), 3u);
    EXPECT_EQ(requests.listIf()->at(2).toMap()->value(u"endpoint").toString(), u"corvaneStorage");

    // A reset drops the scripts; the samples and fixtures come back, the script does not.
    EXPECT_EQ(
        exchange(network, address.resolved(QUrl(QStringLiteral("_control/reset"))), "{}").first,
        200);
    EXPECT_EQ(exchange(network, address.resolved(QUrl(QStringLiteral("corvanePublicApi"))),
                       R"({"method":"isEmpty"})")
                  .second,
              "true");
    EXPECT_EQ(exchange(network, address.resolved(QUrl(QStringLiteral("corvaneStorage"))),
                       R"({"method":"get"})")
                  .first,
              404); // no such method in the table: only the script answered it
    // The side channel survives the reset: a push reaches no stream, the chat refuses a caller
    // without an account.
    EXPECT_EQ(exchange(network, address.resolved(QUrl(QStringLiteral("_control/push"))),
                       R"({"className":"CorvaneMailQueue","data":{"count":2}})"),
              std::make_pair(200, QByteArray("0")));
    EXPECT_EQ(exchange(network, address.resolved(QUrl(QStringLiteral("corvaneChat"))),
                       R"({"customerId":3,"userId":20,"method":"enter"})")
                  .first,
              403);

    // kill() ends the program at once and waitForFinished() waits until it is gone. When a failed
    // assertion leaves the test earlier, the destructor of QProcess kills the process instead.
    program.kill();
    program.waitForFinished();
}

// The program with the demo tenant: its switches through the control interface, and the
// user-setting records it serves to a signed-in demo account.
TEST(TestServerProgram, DemoTenantAndItsSwitches)
{
    QProcess program;
    // The run mode given here is what the first step reads back, before any control call changes
    // it.
    program.start(QStringLiteral(ZT_TEST_SERVER_PROGRAM),
                  {QStringLiteral("--fixtures"), zt::ServedFixtures::demoFolder(),
                   QStringLiteral("--run-mode"), QStringLiteral("staging")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForReadyRead());
    const QUrl address(QString::fromUtf8(program.readLine().trimmed()));
    QNetworkAccessManager network;

    const auto [signInStatus, signIn] = exchange(
        network, address.resolved(QUrl(QStringLiteral("auth.email"))),
        R"({"email":"anna@porvelt.example","password":"demo-anna-102","method":"authenticate"})");
    ASSERT_EQ(signInStatus, 200);
    const JsonMapPtr session = parseJson(QByteArrayView(signIn)).toMap();
    // The pointer is tested before its value, and the test stops here on failure, because the next
    // line dereferences it.
    ASSERT_TRUE(session && session->value(u"success").toBool());
    const QByteArray authorization = authorizationOf(*session);

    // In order: each step's path, body, and the status and body it must be answered with.
    struct Step
    {
        // Relative to the printed address; paths under "_control" steer the server, the others are
        // calls a client makes.
        const char *path;
        const char *body;
        int status;
        // An empty string means that the body is not compared, only the status.
        const char *answer;
    };
    // The steps share one server, so a step may rest on an earlier one. The setting "theme.mode"
    // is null at first, is inserted as 4041, and is null again after the reset, whereas the run
    // mode "production" outlives that same reset. Moving a step can change what a later one must
    // answer.
    const Step steps[] = {
        {"corvaneApplication", R"({"method":"runMode"})", 200, R"("staging")"},
        {"_control/runMode", R"({"runMode":"production"})", 200, ""},
        {"_control/runMode", R"({"runMode":3})", 400, ""},
        {"_control/runMode", "{}", 400, ""},
        // Null: the call fails with the server's error until a mode is given again.
        {"_control/runMode", R"({"runMode":null})", 200, ""},
        {"corvaneApplication", R"({"method":"runMode"})", 500, ""},
        {"_control/runMode", R"({"runMode":"production"})", 200, ""},
        {"corvaneApplication", R"({"method":"runMode"})", 200, R"("production")"},
        {"_control/maintenance", R"({"maintenance":true})", 200, ""},
        {"corvanePublicApi", R"({"method":"getMaintenanceMode"})", 200, "true"},
        // The JSON importer fails every import until told otherwise.
        {"_control/jsonImporter", R"({"fail":true})", 200, ""},
        {"corvaneJsonImporter",
         R"({"method":"import","customerId":2,"targetId":0,"talkbackAddress":"a"})", 500, ""},
        {"_control/jsonImporter", R"({"fail":false})", 200, ""},
        {"_control/jsonImporter", "[]", 400, ""},
        // A failure for the next call only, then the demo tenant's own answer.
        {"_control/script",
         R"({"endpoint":"corvanePublicApi","method":"isEmpty","status":503,"once":true})", 200, ""},
        {"corvanePublicApi", R"({"method":"isEmpty"})", 503, ""},
        {"corvanePublicApi", R"({"method":"isEmpty"})", 200, "false"},
        // User settings of the signed-in account (Anna: user 702 of customer 2).
        {"corvaneUserSettingPersister",
         R"({"customerId":2,"userId":702,"name":"theme.mode","method":"findByName"})", 200, "null"},
        {"corvaneUserSettingPersister",
         R"({"userSetting":{"customerId":2,"userId":702,"name":"theme.mode","setting":"dark"},)"
         R"("method":"insert"})",
         200, "4041"}, // one past the demo's highest record id (the workbench's demo image 4040)
        {"corvaneUserSettingPersister",
         R"({"customerId":1,"userId":701,"name":"theme.mode","method":"findByName"})", 403, ""},
        // Pushes on a named group: none listens here; a group without streams is refused.
        {"_control/push",
         R"({"endpoint":"corvaneAdmin","className":"CorvaneEntityChanged","data":{"id":1}})", 200,
         "0"},
        {"_control/push",
         R"({"endpoint":"corvaneApplication","className":"CorvaneEntityChanged","data":{}})", 400,
         ""},
        {"_control/drop", "{}", 200, ""},
        // A reset brings the records back and keeps the switches.
        {"_control/reset", "{}", 200, ""},
        {"corvaneApplication", R"({"method":"runMode"})", 200, R"("production")"},
        {"corvaneUserSettingPersister",
         R"({"customerId":2,"userId":702,"name":"theme.mode","method":"findByName"})", 200, "null"},
    };
    for (const Step &step : steps) {
        // The steps share the same EXPECT lines, so the trace adds the path and body to a failure
        // message to tell which step failed.
        SCOPED_TRACE(std::string(step.path) + " " + step.body);
        // step.body is never a null pointer, so each step is a POST, and all of them carry the
        // account's header, the control calls included.
        const auto [status, answer] =
            exchange(network, address.resolved(QUrl(QString::fromLatin1(step.path))),
                     QByteArray(step.body), authorization);
        EXPECT_EQ(status, step.status);
        if (*step.answer) {
            EXPECT_EQ(answer, QByteArray(step.answer));
        }
    }
    // The same request was answered with 200 in the last step; only the header is missing now, so
    // the 403 comes from the missing sign-in.
    const auto [foundStatus, found] =
        exchange(network, address.resolved(QUrl(QStringLiteral("corvaneUserSettingPersister"))),
                 R"({"customerId":2,"userId":702,"name":"theme.mode","method":"findByName"})", {});
    EXPECT_EQ(foundStatus, 403) << "no session, no settings";

    program.kill();
    program.waitForFinished();
}

// The large folder: the switch gives "Groot archief" its files, the control call changes how
// many (0 removes them), and a wrong count is refused.
TEST(TestServerProgram, LargeFolderSwitchAndControl)
{
    QProcess program;
    // The switch takes the number of files to start with, here 3.
    program.start(QStringLiteral(ZT_TEST_SERVER_PROGRAM),
                  {QStringLiteral("--fixtures"), zt::ServedFixtures::demoFolder(),
                   QStringLiteral("--large-folder"), QStringLiteral("3")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForReadyRead());
    const QUrl address(QString::fromUtf8(program.readLine().trimmed()));
    QNetworkAccessManager network;
    const auto [signInStatus, signIn] = exchange(
        network, address.resolved(QUrl(QStringLiteral("auth.email"))),
        R"({"email":"anna@porvelt.example","password":"demo-anna-102","method":"authenticate"})");
    ASSERT_EQ(signInStatus, 200);
    const JsonMapPtr session = parseJson(QByteArrayView(signIn)).toMap();
    ASSERT_TRUE(session);
    const QByteArray authorization = authorizationOf(*session);
    // Counts the ids the server lists under parent 1100 of customer 2. An answer that is not a
    // list gives -1, so it cannot be mistaken for an empty folder, which gives 0.
    const auto filesIn = [&] {
        const auto [status, answer] = exchange(
            network, address.resolved(QUrl(QStringLiteral("corvaneFilePersister"))),
            R"({"customerId":2,"parentId":1100,"method":"findIdsByParentId"})", authorization);
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not
        // compile in a lambda that returns a number.
        EXPECT_EQ(status, 200);
        const JsonValue parsed = parseJson(QByteArrayView(answer));
        const JsonList *ids = parsed.listIf();
        return ids ? qsizetype(ids->size()) : qsizetype(-1);
    };
    EXPECT_EQ(filesIn(), 3);
    // Returns only the status; the effect on the folder is read back through filesIn().
    const auto control = [&](const char *body) {
        return exchange(network, address.resolved(QUrl(QStringLiteral("_control/large-folder"))),
                        QByteArray(body))
            .first;
    };
    EXPECT_EQ(control(R"({"files":5})"), 200);
    // The count replaces the old one and is not added to it: 3 files and then a call with 5 give
    // 5, not 8.
    EXPECT_EQ(filesIn(), 5);
    EXPECT_EQ(control(R"({"files":-1})"), 400);
    // A missing count is refused like a negative one and is not read as 0, which is a valid count
    // that empties the folder.
    EXPECT_EQ(control("{}"), 400);
    EXPECT_EQ(control(R"({"files":0})"), 200);
    EXPECT_EQ(filesIn(), 0);
    program.kill();
    program.waitForFinished();
}

// The program without fixtures, as "scripts/run.sh --empty" starts it: no customers, and an
// account is asked for, confirmed with the code from the console (also listed at
// "/_control/mails"), signed in, and makes the first customer.
TEST(TestServerProgram, EmptyServerTakesANewAccountByItsMailedCode)
{
    QProcess program;
    program.start(QStringLiteral(ZT_TEST_SERVER_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForReadyRead());
    const QUrl address(QString::fromUtf8(program.readLine().trimmed()));
    QNetworkAccessManager network;
    // The header is empty unless given, so the steps up to the sign-in are sent without one.
    const auto post = [&](const char *path, const QByteArray &body,
                          const QByteArray &authorization = {}) {
        return exchange(network, address.resolved(QUrl(QString::fromLatin1(path))), body,
                        authorization);
    };

    EXPECT_EQ(post("corvanePublicApi", R"({"method":"isEmpty"})"),
              std::make_pair(200, QByteArray("true")));
    // The name and password are sent only here. createAccount below gives just the address and the
    // code, so the server has to hold on to these until then.
    EXPECT_EQ(post("auth.email", R"({"userName":"Eve","email":"eve@maker.example",)"
                                 R"("password":"Eerste-W8woord","method":"createAccountRequest"})"),
              std::make_pair(200, QByteArray("true")));
    QByteArray line;
    // Skips other output until the mail line. canReadLine() comes first so that lines already
    // buffered are used before waiting for more; waitForReadyRead() returns false on a timeout or
    // when the program has ended, which stops the loop.
    while (!line.startsWith("Mail to") && (program.canReadLine() || program.waitForReadyRead()))
        line = program.readLine().trimmed();
    // Section -1 is the text after the last space: a line ending in "code 123456" gives "123456".
    const QString code = QString::fromUtf8(line).section(QLatin1Char(' '), -1);
    EXPECT_EQ(line, "Mail to eve@maker.example: createAccount code " + code.toUtf8());
    // A missing mail line would most likely fail here, before the code is used in the requests
    // below.
    ASSERT_EQ(code.size(), 6);

    const auto [listStatus, list] =
        exchange(network, address.resolved(QUrl(QStringLiteral("_control/mails"))), QByteArray());
    EXPECT_EQ(listStatus, 200);
    // The whole body is compared as text, so there must be exactly one mail and its fields must
    // come in this order.
    EXPECT_EQ(list, R"([{"recipient":"eve@maker.example","kind":"createAccount","code":")" +
                        code.toUtf8() + R"("}])");

    const auto [createdStatus, created] =
        post("auth.email", R"({"email":"eve@maker.example","verificationCode":")" + code.toUtf8() +
                               R"(","method":"createAccount"})");
    EXPECT_EQ(createdStatus, 200);
    const JsonMapPtr account = parseJson(QByteArrayView(created)).toMap();
    ASSERT_TRUE(account);
    // The name comes from the earlier request, as createAccount did not send it.
    EXPECT_EQ(account->value(u"userName").toString(), u"Eve");

    const auto [signInStatus, signIn] =
        post("auth.email", R"({"email":"eve@maker.example","password":"Eerste-W8woord",)"
                           R"("method":"authenticate"})");
    ASSERT_EQ(signInStatus, 200);
    const JsonMapPtr session = parseJson(QByteArrayView(signIn)).toMap();
    ASSERT_TRUE(session && session->value(u"success").toBool());
    const QByteArray authorization = authorizationOf(*session);
    // This call needs the new account's header, and the insert is what makes isEmpty change from
    // true to false below.
    EXPECT_EQ(post("corvaneCustomerPersister",
                   R"({"customer":{"name":"ZelmoTarrowin","emailDomain":"maker.example"},)"
                   R"("method":"insert"})",
                   authorization)
                  .first,
              200);
    EXPECT_EQ(post("corvanePublicApi", R"({"method":"isEmpty"})"),
              std::make_pair(200, QByteArray("false")));

    program.kill();
    program.waitForFinished();
}

} // namespace
} // namespace zt
