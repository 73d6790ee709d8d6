#include "demo_client_fixture.h"

#include "protocol/records/entity_records.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/file_links.h"

#include <QImage>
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
    EXPECT_EQ(porvelt->metadataDefinitionIds, std::optional(QList<qint64>{307, 308, 309}));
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

} // namespace
} // namespace zt
