#include "client/client_fixture.h"

#include "pkg_core/not_implemented_exception.h"
#include "pkg_server_utils/errors.h"
#include "protocol/endpoints/endpoint_call.h"
#include "protocol/results/results.h"
#include "protocol/upload/file_uploader.h"

#include <QElapsedTimer>
#include <QTcpServer>

namespace zt {
namespace {

using namespace std::chrono_literals;

struct Report
{
    int percent;
    qint64 sent;
    qint64 total;
};

QString binaryDescription(const QUrl &url)
{
    return QString::fromUtf8(writeJson(JsonValue(JsonMap::create({
        {QStringLiteral("type"), QStringLiteral("binary")},
        {QStringLiteral("url"), url.toString()},
    }))));
}

QByteArray patternBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
    return bytes;
}

// The upload's own headers as the server saw them, in arrival order; the ones the network
// stack adds by itself (host, user agent, encodings) are left out.
QList<std::pair<QByteArray, QByteArray>> uploadHeaders(const HttpRequest &http)
{
    static const QList<QByteArray> own{"content-length", "content-type", "accept", "connection",
                                       "authorization"};
    QList<std::pair<QByteArray, QByteArray>> found;
    for (const auto &header : http.headers) {
        if (own.contains(header.first))
            found.append(header);
    }
    return found;
}

class FileUploaderTest : public ClientTest
{
protected:
    static constexpr UploadTimeouts kTimeouts{5s, 5s, 5s};

    bool upload(const QUrl &url, const QByteArray &bytes, QList<Report> *reports = nullptr,
                UploadTimeouts timeouts = kTimeouts)
    {
        CorvaneFileUploader uploader(binaryDescription(url), timeouts);
        ProgressCallback progress;
        if (reports) {
            progress = [reports](int percent, qint64 sent, qint64 total) {
                reports->append({percent, sent, total});
            };
        }
        return runTask(uploader.upload(*m_client, bytes, progress));
    }

    // The one request that reached the upload address.
    HttpRequest uploadRequest() const
    {
        QList<HttpRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.http.path.startsWith(u"/files/upload/"))
                found.append(request.http);
        }
        EXPECT_EQ(found.size(), 1);
        return found.value(0);
    }
};

TEST_F(FileUploaderTest, SendsTheBytesUnchangedWithItsHeadersInOrderAndReportsProgress)
{
    const QByteArray bytes = patternBytes(6 * 1024 * 1024 + 7);
    QList<Report> reports;
    EXPECT_TRUE(upload(m_server.offerUpload(QStringLiteral("big.bin"), false), bytes, &reports));
    EXPECT_EQ(m_server.uploaded(QStringLiteral("big.bin")), bytes);

    const HttpRequest http = uploadRequest();
    EXPECT_EQ(http.verb, "POST");
    const QList<std::pair<QByteArray, QByteArray>> expected{
        {"content-length", QByteArray::number(bytes.size())},
        {"content-type", "application/octet-stream"},
        {"accept", "*/*"},
        {"connection", "Keep-Alive"},
        {"authorization", ""},
    };
    EXPECT_EQ(uploadHeaders(http), expected);

    ASSERT_FALSE(reports.isEmpty());
    for (qsizetype i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i].total, bytes.size());
        EXPECT_EQ(reports[i].percent, uploadPercent(reports[i].sent, reports[i].total));
        if (i > 0) {
            EXPECT_GE(reports[i].sent, reports[i - 1].sent);
            EXPECT_GE(reports[i].percent, reports[i - 1].percent);
        }
    }
    EXPECT_EQ(reports.last().percent, 100);
    EXPECT_EQ(reports.last().sent, bytes.size());
}

TEST_F(FileUploaderTest, PercentDropsTheFraction)
{
    struct Row
    {
        qint64 sent, total;
        int percent;
    };
    const Row rows[] = {
        {0, 10, 0},
        {1, 3, 33},
        {2, 3, 66},
        {50, 100, 50},
        {5'000'000, 10'000'001, 49},
        {10, 10, 100},
        {0, 0, 100} /* an empty file */,
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.sent) + "/" + std::to_string(row.total));
        EXPECT_EQ(uploadPercent(row.sent, row.total), row.percent);
    }
}

TEST_F(FileUploaderTest, EmptyFileReportsOneHundredOnce)
{
    QList<Report> reports;
    EXPECT_TRUE(upload(m_server.offerUpload(QStringLiteral("empty.txt")), {}, &reports));
    EXPECT_EQ(m_server.uploaded(QStringLiteral("empty.txt")), QByteArray());
    EXPECT_EQ(uploadRequest().header("content-length"), "0");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].percent, 100);
    EXPECT_EQ(reports[0].sent, 0);
    EXPECT_EQ(reports[0].total, 0);
}

TEST_F(FileUploaderTest, AnythingButStatus200AnswersFalse)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl nobody(
        QStringLiteral("http://127.0.0.1:%1/files/upload/x").arg(closed.serverPort()));
    closed.close();

    struct Row
    {
        const char *what;
        std::function<QUrl()> address;
    };
    const Row rows[] = {
        {"201",
         [&] {
             return m_server.offerUpload(QStringLiteral("a"), true, HttpReply{201, {}, {}});
         }},
        {"500",
         [&] {
             return m_server.offerUpload(QStringLiteral("a"), true, HttpReply{500, "x"});
         }},
        {"404 of an address never offered",
         [&] {
             return m_server.storageAddress().resolved(QUrl(QStringLiteral("files/upload/none")));
         }},
        {"nothing listens", [&] { return nobody; }},
        {"a redirect, which is not followed",
         [&] {
             const QUrl moved = m_server.offerUpload(QStringLiteral("moved"));
             HttpReply redirect{307, {}, {}};
             redirect.headers = {{"Location", moved.toEncoded()}};
             return m_server.offerUpload(QStringLiteral("a"), true, redirect);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(upload(row.address(), QByteArrayLiteral("data")));
    }
    EXPECT_EQ(m_server.uploaded(QStringLiteral("moved")), std::nullopt);
}

TEST_F(FileUploaderTest, StalledAnswerTimesOutAsFalse)
{
    HttpReply stalled;
    stalled.stall = true;
    const QUrl address = m_server.offerUpload(QStringLiteral("slow.bin"), true, stalled);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(upload(address, QByteArrayLiteral("data"), nullptr, {300ms, 300ms, 300ms}));
    // Ended by the short limit, well before the 30 s default.
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(m_server.uploaded(QStringLiteral("slow.bin")), QByteArrayLiteral("data"));
}

TEST_F(FileUploaderTest, SessionKeyGoesOnlyToTheServersOwnOrigin)
{
    const QString key = QStringLiteral("17:s3cr\u00e9t");
    const QByteArray basic = "Basic " + key.toUtf8().toBase64();
    struct Row
    {
        const char *what;
        bool signedIn;
        bool onStorageHost;
        std::optional<QByteArray> authorization; // none: the header is left out
    };
    const Row rows[] = {
        {"signed out, own origin", false, false, QByteArray("")},
        {"signed out, storage host", false, true, std::nullopt},
        {"signed in, storage host of another origin", true, true, std::nullopt},
        {"signed in, own origin", true, false, basic},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        m_server.clearRequests();
        if (row.signedIn)
            runTask(m_store->put(key));
        else
            runTask(m_store->remove());
        EXPECT_TRUE(upload(m_server.offerUpload(QStringLiteral("f"), row.onStorageHost), "x"));
        const HttpRequest http = uploadRequest();
        EXPECT_EQ(http.hasHeader("authorization"), row.authorization.has_value());
        if (row.authorization) {
            EXPECT_EQ(http.header("authorization"), *row.authorization);
        }
    }
}

TEST_F(FileUploaderTest, SecondUploadFailsWhateverTheFirstAnswered)
{
    for (int status : {200, 500}) {
        SCOPED_TRACE(status);
        CorvaneFileUploader uploader(binaryDescription(
            m_server.offerUpload(QStringLiteral("once"), true, HttpReply{status, {}, {}})));
        EXPECT_EQ(runTask(uploader.upload(*m_client, "1")), status == 200);
        const qsizetype seen = m_server.requests().size();
        try {
            runTask(uploader.upload(*m_client, "2"));
            ADD_FAILURE() << "a second upload went through";
        } catch (const UploaderAlreadyUsedError &error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Data has already been uploaded using this FileUploader."));
        }
        EXPECT_EQ(m_server.requests().size(), seen);
        EXPECT_EQ(m_server.uploaded(QStringLiteral("once")), QByteArrayLiteral("1"));
    }
}

TEST_F(FileUploaderTest, MultipartIsAcceptedButNotSent)
{
    const QUrl address = m_server.offerUpload(QStringLiteral("m"));
    CorvaneFileUploader uploader(
        QStringLiteral(R"({"type":"multipart","url":"%1","field":"file","file-name":"a.pdf",)"
                       R"("request-fields":{"key":"v"}})")
            .arg(address.toString()));
    EXPECT_EQ(uploader.description().type, UploadType::multipart);
    EXPECT_EQ(uploader.description().url, address);
    try {
        runTask(uploader.upload(*m_client, "x"));
        ADD_FAILURE() << "a multipart upload was sent";
    } catch (const NotImplementedException &error) {
        EXPECT_TRUE(error.message().isEmpty());
    }
    EXPECT_TRUE(uploader.isUsed());
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_THROW(runTask(uploader.upload(*m_client, "x")), UploaderAlreadyUsedError);
}

enum class Kind { format, type };

TEST(UploadDescriptionTest, BadDescriptionsFailWithTheirKindAndText)
{
    const QString missingType = QStringLiteral("Missing type, can be binary or multipart");
    struct Row
    {
        const char *text;
        Kind kind;
        QString message; // empty: the parser's own text
    };
    const Row rows[] = {
        {"not json", Kind::format, {}},
        {"", Kind::format, {}},
        {R"(["binary"])", Kind::type, {}},
        {R"("binary")", Kind::type, {}},
        {R"({"url":"http://h/x"})", Kind::format, missingType},
        {R"({"type":null,"url":"http://h/x"})", Kind::format, missingType},
        {R"({"type":"Binary","url":"http://h/x"})", Kind::format, missingType},
        {R"({"type":"ftp","url":"http://h/x"})", Kind::format, missingType},
        {R"({"type":1,"url":"http://h/x"})", Kind::format, missingType},
        {R"({"type":"binary"})", Kind::type, {}},
        {R"({"type":"binary","url":null})", Kind::type, {}},
        {R"({"type":"binary","url":7})", Kind::type, {}},
        {R"({"type":"binary","url":"files/upload/x"})", Kind::format, {}},
        {R"({"type":"binary","url":"http://exa mple/x"})", Kind::format, {}},
        {R"({"type":"binary","url":"http:///x"})", Kind::format, {}},
        {R"({"type":"binary","url":"file:///etc/passwd"})", Kind::format, {}},
        {R"({"type":"binary","url":"ftp://h/x"})", Kind::format, {}},
        {R"({"type":"multipart","url":"http://h/x"})", Kind::type, {}},
        {R"({"type":"multipart","url":"http://h/x","request-fields":[]})", Kind::type, {}},
        {R"({"type":"multipart","url":"http://h/x","field":3,"request-fields":{}})",
         Kind::type,
         {}},
        {R"({"type":"multipart","url":"http://h/x","file-name":true,"request-fields":{}})",
         Kind::type,
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        try {
            CorvaneFileUploader uploader(QString::fromUtf8(row.text));
            ADD_FAILURE() << "accepted";
        } catch (const FormatException &error) {
            EXPECT_EQ(row.kind, Kind::format);
            if (!row.message.isEmpty()) {
                EXPECT_EQ(QString::fromUtf8(error.what()), row.message);
            }
        } catch (const TypeException &) {
            EXPECT_EQ(row.kind, Kind::type);
        }
    }
}

TEST(UploadDescriptionTest, GoodDescriptionsKeepTypeAndAddress)
{
    struct Row
    {
        const char *text;
        UploadType type;
        const char *url;
    };
    const Row rows[] = {
        {R"({"type":"binary","url":"https://store.example/up/1?sig=a%2Fb"})", UploadType::binary,
         "https://store.example/up/1?sig=a%2Fb"},
        {R"({"type":"binary","url":"HTTP://h:8080/x","field":3})", UploadType::binary,
         "http://h:8080/x"},
        {R"({"type":"multipart","url":"http://h/x","field":null,"request-fields":{}})",
         UploadType::multipart, "http://h/x"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const UploadDescription description = UploadDescription::parse(QString::fromUtf8(row.text));
        EXPECT_EQ(description.type, row.type);
        EXPECT_EQ(description.url.toString(QUrl::FullyEncoded), QString::fromLatin1(row.url));
    }
}

// The caller's outcome is the verification's answer, not the upload's.
TEST_F(FileUploaderTest, DescribeUploadAndVerifyThroughTheStorageGroup)
{
    CorvaneStorageDescriptionResult offered;
    offered.name = QStringLiteral("report.pdf");
    offered.customerId = 7;
    offered.folderId = 8;
    offered.pathFragment = QStringLiteral("7/8/report.pdf");
    offered.fileSize = 5;
    offered.uploadDescriptionData =
        binaryDescription(m_server.offerUpload(QStringLiteral("report.pdf")));
    m_server.setResult(QStringLiteral("corvaneStorage"), QStringLiteral("getUploadDescription"),
                       offered.toJson());
    m_server.setResult(QStringLiteral("corvaneStorage"), QStringLiteral("verifyUpload"), false);

    const std::optional<CorvaneStorageDescriptionResult> described =
        runTask(m_client->corvaneStorage.getUploadDescription(StorageId::Volatile, 7, 8,
                                                              QStringLiteral("report.pdf")));
    ASSERT_TRUE(described.has_value());

    CorvaneFileUploader uploader(described->uploadDescriptionData, kTimeouts);
    EXPECT_TRUE(runTask(uploader.upload(*m_client, "%PDF-")));
    EXPECT_EQ(m_server.uploaded(QStringLiteral("report.pdf")), QByteArrayLiteral("%PDF-"));

    const bool verified = runTask(m_client->corvaneStorage.verifyUpload(described->pathFragment));
    EXPECT_FALSE(verified);
    const QList<RecordedRequest> checks =
        m_server.calls(QStringLiteral("corvaneStorage"), QStringLiteral("verifyUpload"));
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].http.body,
              R"({"storageId":0,"path":"7/8/report.pdf","method":"verifyUpload"})");
}

} // namespace
} // namespace zt
