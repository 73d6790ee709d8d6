/*
 * Follows a file's images from the client's link, over a real HTTP GET, to the bytes drawn and the
 * download the server recorded. Thumbnails and preview pages are separate kinds, each with its own
 * origin, generator and change event. Tests that expect an event first subscribe and wait for an
 * open stream, then start the work and wait for the event to come in. The last test leaves images
 * aside and compares the two existence checks.
 */
#include "demo_client_fixture.h"

#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "test_server/file_images.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zt {
namespace {

class FileImagesTest : public DemoClientTest
{
protected:
    static constexpr qint64 kTulips = 503;     // hero-tulpen.jpg
    static constexpr qint64 kCatalogue = 816;  // three preview pages
    static constexpr qint64 kNewPoster = 817;  // images missing until generated
    static constexpr qint64 kUnreadable = 818; // never any image

    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(
            signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
        // Taken after the sign-in because the key belongs to that session; get() sends it and the
        // download records are compared with it.
        m_key = runTask(m_client->authorizationFor(m_server.address())).value();
    }

    // Asks the client for an address, for customer 2 throughout. The page counts for previews only
    // and is ignored for a thumbnail. An empty result means there is no such file or page, so
    // callers that dereference it at once must name one that exists.
    std::optional<QString> link(FileImageKind kind, qint64 fileId, qint64 page = 0)
    {
        const QString host = m_server.address().toString();
        return kind == FileImageKind::thumbnail
                   ? runTask(m_client->corvaneStorage.getThumbnailLink(host, 2, fileId, 1))
                   : runTask(m_client->corvaneStorage.getPreviewLink(host, StorageId::Persistent, 2,
                                                                     fileId, 1, page));
    }

    // The status and body of a GET, with the session key as the client sends it to any origin.
    std::pair<int, QByteArray> get(const QString &address)
    {
        QNetworkRequest request{QUrl(address)};
        request.setRawHeader("Authorization", m_key);
        QNetworkReply *reply = m_network.get(request);
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and this function
        // has to return one. If the wait runs out, the missing status attribute reads as 0, which
        // matches none of the expected codes.
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        // Deletion waits for the event loop, so the status and body can still be read from the
        // reply in the return statement.
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

    // A member, so that it outlives the replies it creates, which are its children.
    QNetworkAccessManager m_network;
    QByteArray m_key;
};

// Thumbnails are drawn on the storage host, preview pages on the server's own origin, each
// origin movable per file; the page count and the pages beyond it; every GET is recorded with
// its kind, page, Authorization and port.
TEST_F(FileImagesTest, ThumbnailsAndPreviewPagesAreDrawnPerFileOnTheirOrigins)
{
    struct Row
    {
        const char *what;
        FileImageKind kind;
        qint64 page;
        // The origin the link must point to: both origins are told apart by port alone.
        int port;
        QSize size;
    };
    // Pages count from zero. The catalogue has three, so page 2 is the last one.
    const Row rows[] = {
        {"thumbnail",
         FileImageKind::thumbnail,
         0,
         m_server.storageAddress().port(),
         {FileImages::kWidth, FileImages::kHeight}},
        {"first page",
         FileImageKind::preview,
         0,
         int(m_server.port()),
         {FileImages::kPageWidth, FileImages::kPageHeight}},
        {"last page",
         FileImageKind::preview,
         2,
         int(m_server.port()),
         {FileImages::kPageWidth, FileImages::kPageHeight}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const std::optional<QString> address = link(row.kind, kCatalogue, row.page);
        ASSERT_TRUE(address);
        EXPECT_EQ(QUrl(*address).port(), row.port);
        EXPECT_EQ(link(row.kind, kCatalogue, row.page), address) << "one address per page";
        const auto [status, body] = get(*address);
        EXPECT_EQ(status, 200);
        // Bytes that are no image decode to a null QImage of size 0 by 0, so this checks the
        // format as well as the size.
        EXPECT_EQ(QImage::fromData(body).size(), row.size);
        // The GET above has finished, so its record is the newest in the list.
        const FileImageDownload last = m_served->images.downloads().constLast();
        EXPECT_EQ(last.fileId, kCatalogue);
        EXPECT_EQ(last.kind, row.kind);
        EXPECT_EQ(last.page, row.page);
        EXPECT_EQ(last.authorization, m_key);
        EXPECT_EQ(last.port, quint16(row.port));
    }
    EXPECT_EQ(runTask(m_client->corvaneFilePersister.getPreviewCountById(2, kCatalogue,
                                                                         StorageId::Persistent)),
              3);
    // One past the last page: the link is empty, with no exception.
    EXPECT_EQ(link(FileImageKind::preview, kCatalogue, 3), std::nullopt);
    EXPECT_EQ(link(FileImageKind::thumbnail, 9999), std::nullopt) << "no such file";
    // Customer 1 is asked for while anna's session works with customer 2. That throws, unlike an
    // unknown file, which only gives an empty link.
    EXPECT_ANY_THROW(runTask(m_client->corvaneStorage.getThumbnailLink(u"h"_qs, 1, kTulips, 1)));

    // Swaps both origins for this one file: the thumbnail moves to the server's own port and the
    // preview to the storage host, the reverse of the rows above.
    m_served->images.setOnStorageHost(kTulips, FileImageKind::thumbnail, false);
    m_served->images.setOnStorageHost(kTulips, FileImageKind::preview, true);
    EXPECT_EQ(QUrl(*link(FileImageKind::thumbnail, kTulips)).port(), m_server.port());
    EXPECT_EQ(QUrl(*link(FileImageKind::preview, kTulips)).port(),
              m_server.storageAddress().port());
}

// An image missing until generated answers 404 until its own generator is asked; the generator
// makes it and pushes its changed event. A file without images stays without.
TEST_F(FileImagesTest, AGeneratorMakesTheMissingImageAndPushesItsEvent)
{
    QList<QString> pushed;
    // Declared after the list, so it is destroyed before the list its handler refers to.
    const ZTStreamSubscription listening = m_client->corvaneEntityNotifier.notifications().listen(
        ZTStreamHandlers<std::any>{.onData = [&pushed](const std::any &item) {
            // The pointer form of any_cast gives null for another type, so other notifications are
            // passed over without an exception.
            if (const auto *t = std::any_cast<CorvaneThumbnailChanged>(&item))
                pushed.append(u"thumbnail "_qs + QString::number(t->id));
            else if (const auto *p = std::any_cast<CorvanePreviewChanged>(&item))
                pushed.append(u"preview "_qs + QString::number(p->id));
        }});
    // The event is pushed over the stream, so nothing may be generated before one is open, or the
    // push could be missed.
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
    const auto count = [this](qint64 fileId) {
        return runTask(
            m_client->corvaneFilePersister.getPreviewCountById(2, fileId, StorageId::Persistent));
    };

    // The link exists before the image does; only the GET shows that it is missing.
    EXPECT_EQ(get(*link(FileImageKind::thumbnail, kNewPoster)).first, 404);
    EXPECT_EQ(get(*link(FileImageKind::preview, kNewPoster)).first, 404);
    EXPECT_EQ(count(kNewPoster), 0);
    runTask(m_client->corvaneThumbnailGenerator.create(2, 403, kNewPoster));
    ASSERT_TRUE(waitUntil([&] { return !pushed.isEmpty(); }));
    // Compares the whole list, so a preview event sent along with the thumbnail's would fail here.
    EXPECT_EQ(pushed, QList<QString>{u"thumbnail 817"_qs});
    EXPECT_EQ(get(*link(FileImageKind::thumbnail, kNewPoster)).first, 200);
    EXPECT_EQ(get(*link(FileImageKind::preview, kNewPoster)).first, 404) << "its own generator";
    runTask(m_client->corvanePreviewGenerator.create(2, 403, kNewPoster, false));
    ASSERT_TRUE(waitUntil([&] { return pushed.size() == 2; }));
    EXPECT_EQ(pushed.constLast(), u"preview 817"_qs);
    EXPECT_EQ(get(*link(FileImageKind::preview, kNewPoster)).first, 200);
    // Generating the preview also raises the page count, from 0 to 1.
    EXPECT_EQ(count(kNewPoster), 1);

    // Asking for an image that cannot be made is no error: the call returns normally and the GET
    // still answers 404.
    runTask(m_client->corvaneThumbnailGenerator.create(2, 403, kUnreadable));
    EXPECT_EQ(get(*link(FileImageKind::thumbnail, kUnreadable)).first, 404);
    EXPECT_EQ(count(kUnreadable), 0);
    EXPECT_EQ(pushed.size(), 2) << "nothing made, nothing pushed";
}

// Rendering a form as a volatile PDF answers at once and announces the file's pages after the
// render delay; the volatile storage counts its own pages.
TEST_F(FileImagesTest, AVolatilePdfIsAnnouncedAfterTheRenderDelay)
{
    QList<qint64> pushed;
    const ZTStreamSubscription listening = m_client->corvaneEntityNotifier.notifications().listen(
        ZTStreamHandlers<std::any>{.onData = [&pushed](const std::any &item) {
            if (const auto *p = std::any_cast<CorvanePreviewChanged>(&item))
                pushed.append(p->id);
        }});
    ASSERT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
    m_served->images.setRenderDelay(std::chrono::milliseconds(20));
    // Two pages here against three in the persistent storage, so a count taken from the wrong
    // storage would show.
    m_served->images.setVolatilePreviewPages(kCatalogue, 2);
    // The call wants a whole file record, so it is built from the server's stored one.
    const CorvaneFile file =
        CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, kCatalogue)));
    EXPECT_TRUE(runTask(m_client->corvanePdflibBlocks.toVolatilePDF(2, 801, file)));
    // The call has already answered true by now; the event comes separately, once the render delay
    // has passed.
    ASSERT_TRUE(waitUntil([&] { return !pushed.isEmpty(); }));
    EXPECT_EQ(pushed, QList<qint64>{kCatalogue});
    for (const auto &[storage, pages] :
         {std::pair{StorageId::Persistent, 3}, std::pair{StorageId::Volatile, 2}})
        EXPECT_EQ(
            runTask(m_client->corvaneFilePersister.getPreviewCountById(2, kCatalogue, storage)),
            pages);
}

// Both existence checks read the file's stored-content flag; the record check also wants the
// file in that folder.
TEST_F(FileImagesTest, StoredContentFlagAnswersBothExistenceChecks)
{
    struct Row
    {
        const char *what;
        qint64 fileId;
        qint64 parentId;
        bool exists; // the record in that folder, with its content
        bool stored; // the content, wherever the record is
    };
    // File 504 lies in folder 403. Asked for in 402, the record check says no while the storage
    // check, which takes no folder, still says yes.
    const Row rows[] = {
        {"a stored file", 504, 403, true, true},
        {"a file without its content", 812, 403, false, false},
        {"another folder", 504, 402, false, true},
        {"no such file", 9999, 403, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(runTask(m_client->corvaneFilePersister.existsById(2, row.parentId, row.fileId)),
                  row.exists);
        EXPECT_EQ(
            runTask(m_client->corvaneStorage.existsById(StorageId::Persistent, 2, row.fileId)),
            row.stored);
    }
    // Only the flag changes for 812, which the table found absent in the same folder, so the flag
    // alone turns the answer.
    m_served->images.setStoredContent(812, true);
    EXPECT_TRUE(runTask(m_client->corvaneFilePersister.existsById(2, 403, 812)));
}

} // namespace
} // namespace zt
