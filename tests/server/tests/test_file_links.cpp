#include "demo_client_fixture.h"

#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/file_links.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSvgRenderer>

namespace zt {
namespace {

using FileLinksTest = DemoClientTest;

// The demo customer's record names its logo and background, and their links serve images the
// server drew, on its own origin; each GET is recorded with its Authorization header and port.
TEST_F(FileLinksTest, TheDemoCustomersLogoAndBackgroundAreDrawnImages)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    const std::optional<CorvaneCustomer> porvelt =
        runTask(m_client->corvaneCustomerPersister.findById(2));
    ASSERT_TRUE(porvelt);
    // The logo, background and title, then the four colours of the editions' demo.
    EXPECT_EQ(porvelt->metadataDefinitionIds,
              std::optional(QList<qint64>{307, 308, 309, 3700, 3701, 3702, 3703}));
    EXPECT_EQ(porvelt->getInteger(QStringLiteral("customer_logo")), 507);
    EXPECT_EQ(porvelt->getInteger(QStringLiteral("customer_background")), 503);
    EXPECT_TRUE(porvelt->getBoolean(QStringLiteral("customer_display_title")));

    CorvaneFile svg = CorvaneFile::empty();
    svg.customerId = 2;
    svg.parentId = 405;
    svg.name = QStringLiteral("Logo.SVG");
    const qint64 svgId =
        m_served->records.write(QStringLiteral("CorvaneFile"), toWireValue(svg.toJson()).toMap());
    QNetworkAccessManager network;
    const QByteArray key = runTask(m_client->authorizationFor(m_server.address())).value();
    struct Case
    {
        qint64 fileId;
        QSize size;
    };
    for (const Case &c : {Case{507, {252, 84}}, Case{503, {640, 400}}, Case{svgId, {120, 40}}}) {
        SCOPED_TRACE(c.fileId);
        const std::optional<QString> link = runTask(
            m_client->corvaneStorage.getFileLink(m_server.address().toString(), 2, c.fileId, 1));
        ASSERT_TRUE(link);
        const QUrl url(*link);
        EXPECT_EQ(url.port(), m_server.port());
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", key);
        QNetworkReply *reply = network.get(request);
        ASSERT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        const QSize drawn =
            c.fileId == svgId ? QSvgRenderer(bytes).defaultSize() : QImage::fromData(bytes).size();
        EXPECT_EQ(drawn, c.size);
        const QList<FileLinkDownload> gets = m_served->fileLinks.downloads();
        ASSERT_FALSE(gets.isEmpty());
        EXPECT_EQ(gets.constLast().fileId, c.fileId);
        EXPECT_EQ(gets.constLast().authorization, key);
        EXPECT_EQ(gets.constLast().port, m_server.port());
    }
    // A file the customer does not have has no link.
    EXPECT_FALSE(
        runTask(m_client->corvaneStorage.getFileLink(m_server.address().toString(), 2, 999, 0)));
}

// The content viewers' demo files serve bytes of their kind: texts from the fixtures folder, a
// three-frame GIF, a text over 10 MB made when asked for, a picture on the storage host; the
// demo's "Fonts" answer their facts and their links.
TEST_F(FileLinksTest, TheViewersDemoFilesServeBytesOfTheirKind)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    QNetworkAccessManager network;
    const QByteArray key = runTask(m_client->authorizationFor(m_server.address())).value();
    const auto fetch = [&](qint64 fileId, quint16 &port) {
        const std::optional<QString> link = runTask(
            m_client->corvaneStorage.getFileLink(m_server.address().toString(), 2, fileId, 1));
        EXPECT_TRUE(link);
        QNetworkRequest request(QUrl(link.value_or(QString())));
        request.setRawHeader("Authorization", key);
        QNetworkReply *reply = network.get(request);
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 20000));
        port = quint16(QUrl(link.value_or(QString())).port());
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        return bytes;
    };
    quint16 port = 0;
    EXPECT_TRUE(fetch(1010, port).startsWith("Welkom in de map Documenten"));
    EXPECT_TRUE(fetch(1013, port).contains("<![CDATA["));
    QByteArray gif = fetch(1022, port);
    QBuffer buffer(&gif);
    QImageReader frames(&buffer, "gif");
    EXPECT_EQ(frames.imageCount(), 3);
    EXPECT_EQ(frames.read().size(), QSize(120, 80));
    EXPECT_EQ(fetch(1018, port).size(), 11'000'000);
    EXPECT_EQ(port, m_server.port());
    EXPECT_FALSE(QImage::fromData(fetch(1023, port)).isNull());
    EXPECT_NE(port, m_server.port()) << "zomeractie.jpg is on the storage host";

    const std::optional<CorvaneFontInfoResult> bold =
        runTask(m_client->corvaneFontInfo.getInfo(2, 406, 1050));
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->familyParsed, u"DejaVu Sans");
    EXPECT_EQ(bold->weightParsed, u"bold");
    EXPECT_EQ(runTask(m_client->corvaneFontInfo.getInfo(2, 406, 1051))->styleParsed, u"italic");
    // Every demo font answers its link (a failing one logged an error at each sign-in), and
    // the link serves the font's own bytes.
    for (const auto &[fileId, fileName] :
         {std::pair{1050, "DejaVuSans-Bold.ttf"}, std::pair{1051, "DejaVuSans-Oblique.ttf"},
          std::pair{1052, "DejaVuSerif.ttf"}}) {
        SCOPED_TRACE(fileId);
        const std::optional<QString> link =
            runTask(m_client->corvaneStorage.getFontLink(m_server.address().toString(), 2, fileId));
        ASSERT_TRUE(link);
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(*link)));
        ASSERT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 20000));
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, FontFiles::dejaVu(QString::fromLatin1(fileName)));
    }
}

} // namespace
} // namespace zt
