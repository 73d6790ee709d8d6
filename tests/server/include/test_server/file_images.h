#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>

class QImage;

namespace zt {

// A picture the server drew, as the PNG bytes it serves.
QByteArray pngBytes(const QImage &image);

enum class FileImageKind { thumbnail, preview };

// A GET of a thumbnail or preview address as the server saw it.
struct FileImageDownload
{
    qint64 fileId = 0;
    FileImageKind kind = FileImageKind::thumbnail;
    qint64 page = 0;
    bool fromVolatile = false; // a page of the volatile storage
    QByteArray authorization;  // empty when none was sent
    quint16 port = 0;          // the listener that took it: the server's or the storage host's
};

// The images the server renders of the CorvaneFile records of a RecordFixtures, and whether a
// file's stored content exists:
// - corvaneStorage.getThumbnailLink (host, storageId, customerId, fileId, version): the address
//   of a PNG the server draws per file and version (a tile in a colour of the name with a mark
//   of its kind), on the storage host unless a test moves it;
// - corvaneStorage.getPreviewLink (..., version, index): the address of one page, drawn per
//   file, version and page on the server's own origin unless a test moves it; null for a page
//   beyond the file's pages; corvaneFilePersister.getPreviewCountById: the number of pages;
//   both per storage ("storageId" 0 persistent, 1 volatile: the pages of a form rendered on
//   the server, drawn with a dark corner, as many as the persistent ones unless set);
// - corvaneStorage.existsById (storageId, customerId, fileId) and corvaneFilePersister.existsById
//   (customerId, parentId, id, withPhysicalFile): from each file's stored-content flag (set
//   unless the file is listed without content);
// - corvaneThumbnailGenerator.create and corvanePreviewGenerator.create: the image of a file
//   listed as missing until generated is made, then CorvaneThumbnailChanged or
//   CorvanePreviewChanged is pushed on the entity notifier's streams; a file listed without
//   images stays without (its addresses answer 404, it has no preview pages).
// - corvanePdflibBlocks.toVolatilePDF (customerId, parentId, file): answers true, then after the
//   render delay pushes CorvanePreviewChanged of the file (a script of the method answers in
//   its place and pushes nothing: a server that stays silent).
// Every call needs a session that may read the customer (403 otherwise); a file the customer
// does not have has no link (null) and does not exist (false).
//
// The records' "serverState" sets the switches of the demo: "withoutStoredContent": [ids],
// "imagesUntilGenerated": [ids], "withoutImages": [ids], "previewPages": {"<id>": pages},
// "previewPageOnStorageHost": {"<id>": page} (that one page's address on the storage host),
// "previewOnStorageHost": [ids] (every preview page of those files there).
//
// A file whose PDF the server rendered (setRenderedPages) serves those pages as its previews,
// its page count and, scaled down, its thumbnail.
class FileImages final
{
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr int kPageWidth = 420;
    static constexpr int kPageHeight = 594;

    FileImages(LoopbackServer &server, RecordFixtures &records);

    // Installs the answers and takes the switches of the records' server state.
    void serve();
    // Forgets the links, the switches and what was generated.
    void clear();

    // Switches of one file.
    void setOnStorageHost(qint64 fileId, FileImageKind kind, bool onStorageHost);
    void setStoredContent(qint64 fileId, bool stored);
    void setMissingUntilGenerated(qint64 fileId);
    void setWithoutImages(qint64 fileId);
    void setPreviewPages(qint64 fileId, qint64 pages);
    void setVolatilePreviewPages(qint64 fileId, qint64 pages);
    // One preview page of the file on the storage host (another origin), the others not.
    void setPageOnStorageHost(qint64 fileId, qint64 page);
    // What a GET of the file's image answers from now on (an error status, a stall, a body of
    // any length), in place of the drawn picture.
    void setReply(qint64 fileId, FileImageKind kind, HttpReply reply);
    // The pages the server rendered of a file's PDF become its previews (their number its page
    // count) and the first, scaled into the tile, its thumbnail; then CorvanePreviewChanged
    // and CorvaneThumbnailChanged of the file are pushed.
    void setRenderedPages(const JsonMap &file, const QList<QImage> &pages);
    // What the file's preview page shows (its rendered page, else the drawn one); a null image
    // for a file without images or a page beyond its pages.
    QImage previewImage(const JsonMap &file, qint64 page) const;
    // How long the server renders a volatile PDF before it announces the pages.
    void setRenderDelay(std::chrono::milliseconds delay) { m_renderDelay = delay; }

    bool hasStoredContent(qint64 fileId) const { return !m_withoutContent.contains(fileId); }
    // Every GET of an image address so far, in arrival order.
    QList<FileImageDownload> downloads() const;

    // The pictures as the server draws them.
    static QByteArray drawThumbnail(const JsonMap &file);
    static QByteArray drawPage(const JsonMap &file, qint64 page, qint64 pages,
                               bool fromVolatile = false);
    // A rendered page scaled into the thumbnail's tile, on white.
    static QByteArray drawThumbnailOf(const QImage &page);

private:
    struct Address
    {
        qint64 fileId = 0;
        FileImageKind kind = FileImageKind::thumbnail;
        qint64 page = 0;
        bool fromVolatile = false;
    };

    HttpReply answerLink(const RecordedRequest &request, FileImageKind kind);
    HttpReply answerPageCount(const RecordedRequest &request) const;
    HttpReply answerStorageExists(const RecordedRequest &request) const;
    HttpReply answerFileExists(const RecordedRequest &request) const;
    HttpReply answerCreate(const RecordedRequest &request, FileImageKind kind);
    HttpReply answerVolatilePdf(const RecordedRequest &request);
    qint64 pagesOf(qint64 fileId, bool fromVolatile = false) const;
    bool isMissing(qint64 fileId, FileImageKind kind) const;
    void dropLinks(qint64 fileId, FileImageKind kind);
    void takeServerState();

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QSet<qint64> m_withoutContent;
    QSet<qint64> m_untilGenerated;
    QSet<QString> m_generated; // "<kind>:<fileId>"
    QSet<qint64> m_withoutImages;
    QHash<qint64, qint64> m_pages;
    QHash<qint64, qint64> m_volatilePages;
    QHash<qint64, qint64> m_pageOnStorageHost;
    QHash<QString, bool> m_onStorageHost; // "<kind>:<fileId>"
    QHash<QString, HttpReply> m_replies;  // "<kind>:<fileId>"
    QHash<QString, QString> m_links;      // "<kind>:<fileId>:<version>:<page>[:v]" -> address
    QHash<QString, Address> m_paths;      // an address's path
    QHash<qint64, QList<QByteArray>> m_rendered; // a file's rendered pages as PNG
    std::chrono::milliseconds m_renderDelay{200};
};

} // namespace zt
