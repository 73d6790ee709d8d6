#include "pkg_core/json_value.h"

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
                                    const QByteArray &body)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = body.isNull() ? network.get(request) : network.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

TEST(TestServerProgram, ServesFixturesAndItsControlInterface)
{
    QTemporaryDir fixtures;
    ASSERT_TRUE(fixtures.isValid());
    QFile fixture(QDir(fixtures.path()).filePath(QStringLiteral("corvanePublicApi.isEmpty.json")));
    ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
    fixture.write("true");
    fixture.close();

    QProcess program;
    program.start(QStringLiteral(ZT_TEST_SERVER_PROGRAM),
                  {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--fixtures"),
                   fixtures.path()});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(program.waitForReadyRead());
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
    EXPECT_EQ(sample, "[42]");

    EXPECT_EQ(exchange(network, address.resolved(QUrl(QStringLiteral("_control/script"))),
                       R"({"endpoint":"corvaneStorage","method":"get","status":502,"body":"down"})")
                  .first,
              200);
    const auto [failedStatus, failedBody] = exchange(
        network, address.resolved(QUrl(QStringLiteral("corvaneStorage"))), R"({"method":"get"})");
    EXPECT_EQ(failedStatus, 502);
    EXPECT_EQ(failedBody, "down");

    const auto [listStatus, list] = exchange(
        network, address.resolved(QUrl(QStringLiteral("_control/requests"))), QByteArray());
    EXPECT_EQ(listStatus, 200);
    const JsonValue requests = parseJson(QByteArrayView(list));
    ASSERT_TRUE(requests.isList());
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

    program.kill();
    program.waitForFinished();
}

} // namespace
} // namespace zt
