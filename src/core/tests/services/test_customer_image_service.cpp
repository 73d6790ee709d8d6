/*
 * Follows an image from resolve() to its signals: the service looks up the file, asks for its
 * link, reports linked, fetches the bytes and ends with loaded or failed. The tests watch those
 * signals with spies and compare them with the requests and downloads the server recorded. The
 * replies, the host they come from and the moment the service is ended are varied, to pin down the
 * size limit, the use of the session key and what a newer or ended resolution leaves undone.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/services/customer_image_service.h"
#include "core/services/file_download_service.h"

#include <QSignalSpy>

#include <optional>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// Signed in as Porvelt's anna; the demo customer Porvelt (2) has its logo 507 and its
// background 503.
class CustomerImageServiceTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPorvelt = 2;
    static constexpr qint64 kLogo = 507;
    static constexpr qint64 kBackground = 503;

    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        // The key must not be empty: the downloads from the storage host are expected to carry an
        // empty authorization, and an empty key could not be told from that.
        m_key = runTask(m_client->authorizationFor(m_server.address())).value_or(QByteArray());
        ASSERT_FALSE(m_key.isEmpty());
        // An optional, because the download service needs the client, which is ready only once
        // SetUp has run this far.
        m_downloads.emplace(*m_client);
    }

    // The bytes the server draws for a stored file, for comparison with what was loaded. The
    // record must exist, since it is dereferenced unchecked.
    QByteArray drawn(qint64 fileId) const
    {
        return FileLinks::draw(*m_served->records.record(QStringLiteral("CorvaneFile"), fileId));
    }

    QByteArray m_key;
    std::optional<FileDownloadService> m_downloads;
};

TEST_F(CustomerImageServiceTest, LoadsTheImageAndCarriesTheKeyOnlyToTheServersOwnOrigin)
{
    constexpr qint64 kLimit = 4096;
    struct Case
    {
        const char *what;
        HttpReply reply;
        bool onStorageHost;
        // Empty when the image should load, otherwise the exact text that failed must carry.
        std::optional<QString> failure;
    };
    const QByteArray logo = drawn(kLogo);
    // The first two rows send the real logo under this limit; a larger one would make them fail
    // for its size.
    ASSERT_LE(logo.size(), kLimit);
    const Case cases[] = {
        {"own origin", HttpReply{200, logo, "image/png"}, false, std::nullopt},
        {"storage host", HttpReply{200, logo, "image/png"}, true, std::nullopt},
        {"at the limit", HttpReply{200, QByteArray(kLimit, 'x'), "image/png"}, false, std::nullopt},
        {"one byte over the limit", HttpReply{200, QByteArray(kLimit + 1, 'x'), "image/png"}, false,
         u"the image is larger than 4096 bytes"_s},
        {"not found", HttpReply{404, {}, {}}, false, u"the download failed (status 404)"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_served->fileLinks.setContent(kLogo, c.reply, c.onStorageHost);
        // The server's list of downloads is not cleared between rows, so each row counts from
        // here.
        const qsizetype before = m_served->fileLinks.downloads().size();
        CustomerImageService service(u"customer logo"_s, {.maxBytes = kLimit}, nullptr);
        // The spies are connected before resolve(), so no signal can slip by.
        QSignalSpy linked(&service, &CustomerImageService::linked);
        QSignalSpy loaded(&service, &CustomerImageService::loaded);
        QSignalSpy failed(&service, &CustomerImageService::failed);
        service.resolve(&*m_downloads, kPorvelt, kLogo);
        // Ends on either outcome, so a wrong one shows up in the checks below and not as a
        // time-out.
        ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty() || !failed.isEmpty(); }));
        ASSERT_EQ(linked.size(), 1);
        // Holds for the failing rows too: the link was found, and only the fetch that followed
        // went wrong.
        EXPECT_TRUE(linked.first().first().value<std::optional<QString>>().has_value());
        if (c.failure) {
            EXPECT_TRUE(loaded.isEmpty());
            ASSERT_EQ(failed.size(), 1);
            EXPECT_EQ(failed.first().first().toString(), *c.failure);
        } else {
            EXPECT_TRUE(failed.isEmpty());
            ASSERT_EQ(loaded.size(), 1);
            EXPECT_EQ(loaded.first().first().toByteArray(), c.reply.body);
        }
        const QList<FileLinkDownload> gets = m_served->fileLinks.downloads();
        ASSERT_EQ(gets.size(), before + 1);
        // The port tells which of the two hosts was really asked.
        EXPECT_EQ(gets.last().port,
                  c.onStorageHost ? m_server.storageAddress().port() : m_server.port());
        EXPECT_EQ(gets.last().authorization, c.onStorageHost ? QByteArray() : m_key);
    }
}

// A second resolution before the first has answered wins; a service that is gone, or was
// cancelled, gives nothing more and loads nothing.
TEST_F(CustomerImageServiceTest, TheLatestResolutionWinsAndNothingComesAfterTheEnd)
{
    {
        CustomerImageService service(u"customer logo"_s, {}, nullptr);
        QSignalSpy linked(&service, &CustomerImageService::linked);
        QSignalSpy loaded(&service, &CustomerImageService::loaded);
        service.resolve(&*m_downloads, kPorvelt, kLogo);
        // No events run between the two calls, so the first resolution is still open when the
        // second replaces it.
        service.resolve(&*m_downloads, kPorvelt, kBackground);
        ASSERT_TRUE(waitUntil([&] { return !loaded.isEmpty(); }));
        // Leaves time for a late answer to the first resolution, which would raise the counts
        // below.
        runEventsFor(100);
        ASSERT_EQ(linked.size(), 1);
        EXPECT_EQ(loaded.size(), 1);
        EXPECT_EQ(loaded.first().first().toByteArray(), drawn(kBackground));
        const QList<FileLinkDownload> gets = m_served->fileLinks.downloads();
        // The logo's bytes were not even fetched: the one download is the background's.
        ASSERT_EQ(gets.size(), 1);
        EXPECT_EQ(gets.first().fileId, kBackground);
    }
    for (const bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "cancelled");
        // Forgets the requests of the round before, since the wait below looks for this round's
        // findById.
        m_server.clearRequests();
        const qsizetype before = m_served->fileLinks.downloads().size();
        auto service = std::make_unique<CustomerImageService>(
            u"customer logo"_s, CustomerImageService::Options{}, nullptr);
        // The spy outlives the service in the first round and keeps what it has recorded.
        QSignalSpy linked(service.get(), &CustomerImageService::linked);
        service->resolve(&*m_downloads, kPorvelt, kLogo);
        if (destroyed)
            service.reset();
        else
            service->cancel();
        // The lookup already under way still reaches the server. The end takes effect after it:
        // neither the link nor the content is asked for.
        ASSERT_TRUE(waitUntil(
            [&] { return !m_server.calls(u"corvaneFilePersister"_s, u"findById"_s).isEmpty(); }));
        runEventsFor(200);
        EXPECT_TRUE(linked.isEmpty());
        EXPECT_TRUE(m_server.calls(u"corvaneStorage"_s, u"getFileLink"_s).isEmpty());
        EXPECT_EQ(m_served->fileLinks.downloads().size(), before);
    }
}

} // namespace
} // namespace zt
