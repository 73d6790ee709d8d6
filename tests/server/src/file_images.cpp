/*
 * Serves thumbnails and previews of files, drawn on the fly or taken from pages a test supplies. A
 * link request ends in answerLink, which decides the image, offers it as a download and remembers
 * its address until dropLinks forgets it. The setters change what a file has to offer and, where
 * the image or its host is affected, drop the links so that the next request builds a new one.
 * Generating images also pushes a change notice to clients. The recorded addresses let downloads
 * tell which image each GET was for.
 */
#include "test_server/file_images.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace zt {

namespace {

const QString kImageFileClass = QStringLiteral("CorvaneFile");
const QString kImageNotifier = QStringLiteral("corvaneEntityNotifier");

// Selects the picture that drawThumbnail paints.
enum class FileMark { document, image, other };

// Lowers the name first, so "PHOTO.JPG" counts as an image. The suffixes include their dot, so a
// file named just "pdf" falls under other.
FileMark markOf(const JsonMap &file)
{
    const QString name = file.value(u"name").toString().toLower();
    for (const char *suffix : {".png", ".jpg", ".jpeg", ".tif", ".tiff", ".gif", ".svg"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return FileMark::image;
    }
    for (const char *suffix : {".pdf", ".doc", ".docx", ".txt", ".indd", ".xlsx"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return FileMark::document;
    }
    return FileMark::other;
}

// A colour that the name alone decides, light enough for a dark mark.
QColor colourOfName(const QString &name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // Scales the first hash byte from 0 to 255 onto the hues 0 to 359: a byte of 128 gives 128 *
    // 359 / 255 = 180. The cast to unsigned matters, since a negative char would give a negative
    // hue.
    return QColor::fromHsl(static_cast<unsigned char>(hash.at(0)) * 359 / 255, 150, 190);
}

// Gives "t:12" or "p:12" for file 12. The tables kept per kind use it as their key, and the link
// keys begin with it, which dropLinks relies on.
QString kindKey(FileImageKind kind, qint64 fileId)
{
    return (kind == FileImageKind::thumbnail ? u"t:"_qs : u"p:"_qs) + QString::number(fileId);
}

HttpReply jsonReply(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// The notice of new images of a file.
JsonMapPtr imageChangedNotice(const JsonMap &file)
{
    return JsonMap::create({
        {QStringLiteral("id"), file.value(u"id")},
        {QStringLiteral("version"), file.value(u"version")},
        {QStringLiteral("customerId"), file.value(u"customerId")},
        {QStringLiteral("className"), kImageFileClass},
    });
}

} // namespace

FileImages::FileImages(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// The server state is applied at the end through the same setters that tests use. The handlers
// capture this object, so it has to outlive their use.
void FileImages::serve()
{
    const QString storage = QStringLiteral("corvaneStorage");
    const QString files = RecordFixtures::persisterOf(kImageFileClass);
    m_server.setHandler(storage, QStringLiteral("getThumbnailLink"), [this](const auto &request) {
        return answerLink(request, FileImageKind::thumbnail);
    });
    m_server.setHandler(storage, QStringLiteral("getPreviewLink"), [this](const auto &request) {
        return answerLink(request, FileImageKind::preview);
    });
    m_server.setHandler(storage, QStringLiteral("existsById"),
                        [this](const auto &request) { return answerStorageExists(request); });
    m_server.setHandler(files, QStringLiteral("existsById"),
                        [this](const auto &request) { return answerFileExists(request); });
    m_server.setHandler(files, QStringLiteral("getPreviewCountById"),
                        [this](const auto &request) { return answerPageCount(request); });
    m_server.setHandler(
        QStringLiteral("corvaneThumbnailGenerator"), QStringLiteral("create"),
        [this](const auto &request) { return answerCreate(request, FileImageKind::thumbnail); });
    m_server.setHandler(
        QStringLiteral("corvanePreviewGenerator"), QStringLiteral("create"),
        [this](const auto &request) { return answerCreate(request, FileImageKind::preview); });
    m_server.setHandler(QStringLiteral("corvanePdflibBlocks"), QStringLiteral("toVolatilePDF"),
                        [this](const auto &request) { return answerVolatilePdf(request); });
    takeServerState();
}

// Goes back to files with one drawn page and stored content. The server state is not read again,
// so its settings are gone until takeServerState runs. Since m_paths is emptied too, downloads no
// longer recognises requests for earlier addresses.
void FileImages::clear()
{
    m_withoutContent.clear();
    m_untilGenerated.clear();
    m_generated.clear();
    m_withoutImages.clear();
    m_pages.clear();
    m_volatilePages.clear();
    m_pageOnStorageHost.clear();
    m_onStorageHost.clear();
    m_replies.clear();
    m_links.clear();
    m_paths.clear();
    m_rendered.clear();
}

void FileImages::takeServerState()
{
    const JsonMap &state = m_records.serverState();
    // A key that is absent or not a list gives no ids, so the parts of the state can be left out
    // one by one.
    const auto ids = [&state](QStringView key) {
        QList<qint64> found;
        if (const JsonList *list = state.value(key).listIf()) {
            for (const JsonValue &id : *list)
                found.append(id.toInt());
        }
        return found;
    };
    for (const qint64 id : ids(u"withoutStoredContent"))
        setStoredContent(id, false);
    for (const qint64 id : ids(u"imagesUntilGenerated"))
        setMissingUntilGenerated(id);
    for (const qint64 id : ids(u"withoutImages"))
        setWithoutImages(id);
    // Here the file ids are the keys of a map and therefore text, hence the conversion to a
    // number.
    if (const JsonMap *pages = state.value(u"previewPages").mapIf()) {
        for (const auto &[id, count] : *pages)
            setPreviewPages(id.toLongLong(), count.toInt());
    }
    for (const qint64 id : ids(u"previewOnStorageHost"))
        setOnStorageHost(id, FileImageKind::preview, true);
    if (const JsonMap *pages = state.value(u"previewPageOnStorageHost").mapIf()) {
        for (const auto &[id, page] : *pages)
            setPageOnStorageHost(id.toLongLong(), page.toInt());
    }
}

// Overrides the defaults in answerLink, where thumbnails are on the storage host and previews are
// not.
void FileImages::setOnStorageHost(qint64 fileId, FileImageKind kind, bool onStorageHost)
{
    m_onStorageHost.insert(kindKey(kind, fileId), onStorageHost);
    dropLinks(fileId, kind);
}

// Only the exceptions are stored: a file counts as having content unless it is in this set. Links
// do not depend on it, so none are dropped.
void FileImages::setStoredContent(qint64 fileId, bool stored)
{
    if (stored)
        m_withoutContent.remove(fileId);
    else
        m_withoutContent.insert(fileId);
}

// Images stay missing until they are generated, for each kind on its own: creating the thumbnail
// leaves the preview missing. Old marks in m_generated are removed, or an earlier creation would
// still count.
void FileImages::setMissingUntilGenerated(qint64 fileId)
{
    m_untilGenerated.insert(fileId);
    for (const FileImageKind kind : {FileImageKind::thumbnail, FileImageKind::preview}) {
        m_generated.remove(kindKey(kind, fileId));
        dropLinks(fileId, kind);
    }
}

// Stronger than setMissingUntilGenerated, since answerCreate does not lift it. It lasts until
// setRenderedPages supplies pages or clear is called.
void FileImages::setWithoutImages(qint64 fileId)
{
    m_withoutImages.insert(fileId);
    dropLinks(fileId, FileImageKind::thumbnail);
    dropLinks(fileId, FileImageKind::preview);
}

// A negative count is stored as 0, which leaves no valid page. Preview links are dropped because
// each drawn page shows the number of pages as dots.
void FileImages::setPreviewPages(qint64 fileId, qint64 pages)
{
    m_pages.insert(fileId, std::max<qint64>(0, pages));
    dropLinks(fileId, FileImageKind::preview);
}

// Sets a page count of its own for the volatile preview; without it pagesOf falls back to the
// persistent count.
void FileImages::setVolatilePreviewPages(qint64 fileId, qint64 pages)
{
    m_volatilePages.insert(fileId, std::max<qint64>(0, pages));
    dropLinks(fileId, FileImageKind::preview);
}

// Holds one page per file, so a second call moves the setting to the new page instead of adding
// it.
void FileImages::setPageOnStorageHost(qint64 fileId, qint64 page)
{
    m_pageOnStorageHost.insert(fileId, page);
    dropLinks(fileId, FileImageKind::preview);
}

// A reply set here beats missing, rendered and drawn images alike. The links must be dropped,
// because an existing one was offered with the reply chosen earlier.
void FileImages::setReply(qint64 fileId, FileImageKind kind, HttpReply reply)
{
    m_replies.insert(kindKey(kind, fileId), std::move(reply));
    dropLinks(fileId, kind);
}

void FileImages::dropLinks(qint64 fileId, FileImageKind kind)
{
    // The closing colon keeps ids apart: "p:1:" matches the links of file 1 but not "p:12:3:0" of
    // file 12.
    const QString prefix = kindKey(kind, fileId) + QLatin1Char(':');
    // m_paths keeps its entries, so downloads still recognises a GET for an address handed out
    // before.
    m_links.removeIf([&prefix](const auto &link) { return link.key().startsWith(prefix); });
}

// True for files without images at all, and for those waiting for generation whose image of this
// kind has not been created yet.
bool FileImages::isMissing(qint64 fileId, FileImageKind kind) const
{
    return m_withoutImages.contains(fileId) ||
           (m_untilGenerated.contains(fileId) && !m_generated.contains(kindKey(kind, fileId)));
}

// A missing preview has 0 pages whatever count was set; otherwise a file has 1 page unless told
// differently.
qint64 FileImages::pagesOf(qint64 fileId, bool fromVolatile) const
{
    if (isMissing(fileId, FileImageKind::preview))
        return 0;
    const qint64 persistent = m_pages.value(fileId, 1);
    return fromVolatile ? m_volatilePages.value(fileId, persistent) : persistent;
}

// Picks the image requests out of all those the server recorded, in their recorded order. The path
// is cut at the question mark, because m_paths holds addresses without their query.
QList<FileImageDownload> FileImages::downloads() const
{
    QList<FileImageDownload> gets;
    for (const RecordedRequest &request : m_server.requests()) {
        const auto path = m_paths.constFind(request.http.path.section(QLatin1Char('?'), 0, 0));
        if (request.http.verb == "GET" && path != m_paths.cend())
            gets.append(FileImageDownload{path->fileId, path->kind, path->page, path->fromVolatile,
                                          request.http.header("authorization"), request.port});
    }
    return gets;
}

// The image is chosen and drawn when the link is first asked for, not when it is downloaded. Later
// requests with the same key get the same address, so a setter that changes the outcome has to
// drop the link.
HttpReply FileImages::answerLink(const RecordedRequest &request, FileImageKind kind)
{
    HttpReply refusal;
    const JsonMapPtr file = m_records.requestedRecord(request, kImageFileClass, u"fileId", refusal);
    if (!file)
        return refusal;
    const qint64 fileId = request.argument(u"fileId").toInt();
    // Thumbnails have a single image and no volatile form, so index and storageId matter for
    // previews alone.
    const qint64 page = kind == FileImageKind::preview ? request.argument(u"index").toInt() : 0;
    const bool fromVolatile =
        kind == FileImageKind::preview && request.argument(u"storageId").toInt() == 1;
    // A missing image still has its address (which answers 404).
    const qint64 persistentPages = m_pages.value(fileId, 1);
    // Not taken from pagesOf, which gives 0 for a missing preview: the range check below would
    // then answer null instead of an address.
    const qint64 pages =
        fromVolatile ? m_volatilePages.value(fileId, persistentPages) : persistentPages;
    // With 3 pages the indexes 0 to 2 are valid and others get null. Files marked as without
    // images skip the check and get an address for whatever index is asked.
    if (kind == FileImageKind::preview && !m_withoutImages.contains(fileId) &&
        (page < 0 || page >= pages))
        return jsonReply(JsonValue());
    // Page 0 of file 12 at version 3 has the key "p:12:3:0", with ":v" added for the volatile
    // form. As the version is part of it, a changed file gets a new address.
    const QString key = kindKey(kind, fileId) + QLatin1Char(':') +
                        QString::number(file->value(u"version").toInt()) + QLatin1Char(':') +
                        QString::number(page) + (fromVolatile ? u":v"_qs : QString());
    auto link = m_links.constFind(key);
    if (link == m_links.cend()) {
        const auto hostPage = m_pageOnStorageHost.constFind(fileId);
        // A preview goes to the storage host if its page was singled out or if the whole kind was
        // set so.
        const bool onStorageHost =
            (kind == FileImageKind::preview && hostPage != m_pageOnStorageHost.cend() &&
             *hostPage == page) ||
            m_onStorageHost.value(kindKey(kind, fileId), kind == FileImageKind::thumbnail);
        // The first arg fills the lowest marker, so for previews the page comes before the file
        // id: page 2 of file 12 becomes preview-2-12.png. In the thumbnail name the only marker
        // takes the file id.
        const QString name =
            (kind == FileImageKind::thumbnail
                 ? u"thumbnail-%1.png"_qs
                 : (fromVolatile ? u"volatile-%1-%2.png"_qs : u"preview-%1-%2.png"_qs).arg(page))
                .arg(fileId);
        HttpReply reply;
        // The order of the branches is the precedence: a reply set by a test, then a missing
        // image, then rendered pages, then a drawing. Rendered pages are passed over for the
        // volatile form, which is drawn instead.
        if (const auto given = m_replies.constFind(kindKey(kind, fileId));
            given != m_replies.cend())
            reply = *given;
        else if (isMissing(fileId, kind))
            reply = HttpReply{404, QByteArrayLiteral("no image"), QByteArrayLiteral("text/plain")};
        else if (const auto rendered = m_rendered.constFind(fileId);
                 rendered != m_rendered.cend() && !fromVolatile && !rendered->isEmpty())
            reply = HttpReply{200,
                              kind == FileImageKind::thumbnail
                                  ? drawThumbnailOf(QImage::fromData(rendered->constFirst()))
                                  : rendered->value(page),
                              QByteArrayLiteral("image/png")};
        else
            reply = HttpReply{200,
                              kind == FileImageKind::thumbnail
                                  ? drawThumbnail(*file)
                                  : drawPage(*file, page, pages, fromVolatile),
                              QByteArrayLiteral("image/png")};
        const QUrl address = m_server.offerDownload(name, std::move(reply), onStorageHost);
        // Recorded when the link is made, since downloads can trace a GET back to its file and
        // page only through this entry.
        m_paths.insert(address.path(), Address{fileId, kind, page, fromVolatile});
        link = m_links.insert(key, address.toString());
    }
    return jsonReply(JsonValue(*link));
}

HttpReply FileImages::answerPageCount(const RecordedRequest &request) const
{
    HttpReply refusal;
    // No record together with a status of 200 means that the call is answered normally, here with
    // 0 pages; other refusals are passed on.
    if (!m_records.requestedRecord(request, kImageFileClass, u"fileId", refusal))
        return refusal.status == 200 ? jsonReply(JsonValue(qint64(0))) : refusal;
    return jsonReply(JsonValue(
        pagesOf(request.argument(u"fileId").toInt(), request.argument(u"storageId").toInt() == 1)));
}

HttpReply FileImages::answerStorageExists(const RecordedRequest &request) const
{
    HttpReply refusal;
    // As in answerPageCount, a refusal with status 200 turns into a regular answer, here false.
    if (!m_records.requestedRecord(request, kImageFileClass, u"fileId", refusal))
        return refusal.status == 200 ? jsonReply(JsonValue(false)) : refusal;
    return jsonReply(JsonValue(hasStoredContent(request.argument(u"fileId").toInt())));
}

// The file must lie in the given parent folder. Its stored content is considered only if
// withPhysicalFile asks for it.
HttpReply FileImages::answerFileExists(const RecordedRequest &request) const
{
    HttpReply refusal;
    const JsonMapPtr file = m_records.requestedRecord(request, kImageFileClass, u"id", refusal);
    if (!file)
        return refusal.status == 200 ? jsonReply(JsonValue(false)) : refusal;
    const bool inParent = file->value(u"parentId").toInt() == request.argument(u"parentId").toInt();
    const bool content = !request.argument(u"withPhysicalFile").toBool() ||
                         hasStoredContent(request.argument(u"id").toInt());
    return jsonReply(JsonValue(inParent && content));
}

HttpReply FileImages::answerCreate(const RecordedRequest &request, FileImageKind kind)
{
    HttpReply refusal;
    const JsonMapPtr file = m_records.requestedRecord(request, kImageFileClass, u"fileId", refusal);
    if (!file)
        return refusal;
    const qint64 fileId = request.argument(u"fileId").toInt();
    // Such a file gets the same null answer as a successful creation, but no notice is pushed and
    // nothing is marked as generated.
    if (m_withoutImages.contains(fileId))
        return jsonReply(JsonValue());
    // The mark and the dropped links come before the push, so that a client asking again upon the
    // notice gets a link to the new image and not the old 404.
    m_generated.insert(kindKey(kind, fileId));
    dropLinks(fileId, kind);
    m_server.sockets().pushNotification(kImageNotifier,
                                        m_records.wrapped(kind == FileImageKind::thumbnail
                                                              ? u"CorvaneThumbnailChanged"_qs
                                                              : u"CorvanePreviewChanged"_qs,
                                                          imageChangedNotice(*file)));
    return jsonReply(JsonValue());
}

// Works on the file as sent in the request instead of a stored record. It answers true at once,
// and the notice of the changed preview follows after m_renderDelay.
HttpReply FileImages::answerVolatilePdf(const RecordedRequest &request)
{
    const JsonMap *sent = request.argument(u"file").mapIf();
    if (!sent)
        return HttpReply{400, QByteArrayLiteral("no file")};
    // A copy is needed because sent points into the request, while the timer's lambda uses the
    // file after this call has returned.
    const JsonMap file = *sent;
    const qint64 fileId = file.value(u"id").toInt();
    dropLinks(fileId, FileImageKind::preview);
    QTimer::singleShot(m_renderDelay, &m_server, [this, file] {
        m_server.sockets().pushNotification(
            kImageNotifier,
            m_records.wrapped(u"CorvanePreviewChanged"_qs, imageChangedNotice(file)));
    });
    return jsonReply(JsonValue(true));
}

// Makes the given pages the file's preview and the first of them its thumbnail. Whatever would
// hide them is lifted: the without-images mark, waiting for generation and scripted replies. The
// volatile page count is left as it was.
void FileImages::setRenderedPages(const JsonMap &file, const QList<QImage> &pages)
{
    const qint64 fileId = file.value(u"id").toInt();
    QList<QByteArray> pngs;
    for (const QImage &page : pages)
        pngs.append(pngBytes(page));
    m_rendered.insert(fileId, pngs);
    m_pages.insert(fileId, pngs.size());
    m_withoutImages.remove(fileId);
    for (const FileImageKind kind : {FileImageKind::preview, FileImageKind::thumbnail}) {
        m_generated.insert(kindKey(kind, fileId));
        m_replies.remove(kindKey(kind, fileId));
        dropLinks(fileId, kind);
    }
    // Pushed only once the state of both kinds is complete, so a client that reacts to the first
    // notice finds both images in place.
    for (const QString &change : {u"CorvanePreviewChanged"_qs, u"CorvaneThumbnailChanged"_qs})
        m_server.sockets().pushNotification(kImageNotifier,
                                            m_records.wrapped(change, imageChangedNotice(file)));
}

// Gives tests the image to compare a download with. A page out of range or a missing preview
// yields a null image; rendered pages come before drawn ones, as in answerLink. Replies set
// through setReply are not considered.
QImage FileImages::previewImage(const JsonMap &file, qint64 page) const
{
    const qint64 fileId = file.value(u"id").toInt();
    const qint64 pages = pagesOf(fileId);
    if (page < 0 || page >= pages)
        return {};
    if (const auto rendered = m_rendered.constFind(fileId); rendered != m_rendered.cend())
        return QImage::fromData(rendered->value(page));
    return QImage::fromData(drawPage(file, page, pages));
}

// Fits the page into the thumbnail without distorting it and centres it on white. If the fitted
// width is half of kWidth, a quarter of kWidth stays free on either side. A null page leaves the
// thumbnail blank.
QByteArray FileImages::drawThumbnailOf(const QImage &page)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (!page.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF fitted =
            QSizeF(page.size()).scaled(QSizeF(kWidth, kHeight), Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(QPointF((kWidth - fitted.width()) / 2, (kHeight - fitted.height()) / 2), fitted),
            page);
    }
    return pngBytes(image);
}

// The picture depends on the file name alone: the name decides the background colour and its
// suffix the mark. Files with the same name therefore look the same.
QByteArray FileImages::drawThumbnail(const JsonMap &file)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(colourOfName(file.value(u"name").toString()));
    {
        // The inner block ends the painter before the image is encoded below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 40, 48));
        switch (markOf(file)) {
        case FileMark::document: // a page with lines of text
            painter.setBrush(Qt::white);
            painter.drawRect(50, 14, 60, 92);
            painter.setBrush(QColor(40, 40, 48));
            // Six bars start 12 apart, from y 26 to 86, and alternate between 44 and 34 wide, so
            // they stay within the page that spans y 14 to 106.
            for (int line = 0; line < 6; ++line)
                painter.drawRect(58, 26 + line * 12, line % 2 ? 34 : 44, 5);
            break;
        case FileMark::image: // a landscape: sun and hills
            painter.drawEllipse(QPoint(112, 36), 14, 14);
            painter.drawPolygon(QPolygon({QPoint(10, 104), QPoint(62, 48), QPoint(104, 104)}));
            painter.drawPolygon(QPolygon({QPoint(72, 104), QPoint(112, 66), QPoint(150, 104)}));
            break;
        case FileMark::other:
            painter.drawEllipse(QPoint(kWidth / 2, kHeight / 2), 30, 30);
            break;
        }
    }
    return pngBytes(image);
}

// The page number shows only in the dots, so two pages of one file differ in which dot is dark.
QByteArray FileImages::drawPage(const JsonMap &file, qint64 page, qint64 pages, bool fromVolatile)
{
    // A white page: a band in the colour of the name, lines of text and, at its foot, one dot
    // per page with the shown one filled (the server draws no text).
    QImage image(kPageWidth, kPageHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOfName(file.value(u"name").toString()));
    painter.drawRect(0, 0, kPageWidth, 120);
    painter.setBrush(QColor(60, 60, 70));
    // Every third bar is shorter, like the end of a paragraph; the last of the 14 starts at y 160
    // + 13 * 26 = 498.
    for (int line = 0; line < 14; ++line)
        painter.drawRect(40, 160 + line * 26, line % 3 == 2 ? 220 : 340, 9);
    for (qint64 dot = 0; dot < pages; ++dot) {
        // Centres the row of dots whatever their number: 3 pages give offsets of -24, 0 and 24,
        // and 2 pages give -12 and 12.
        const QPointF centre(kPageWidth / 2.0 + (dot - (pages - 1) / 2.0) * 24, kPageHeight - 40);
        painter.setBrush(dot == page ? QColor(40, 40, 48) : QColor(200, 200, 205));
        painter.drawEllipse(centre, 7, 7);
    }
    // A dark corner at the top right tells a volatile page from the persistent one, which is
    // otherwise drawn alike if the page counts agree.
    if (fromVolatile) {
        painter.setBrush(QColor(40, 40, 48));
        painter.drawPolygon(
            QPolygon({QPoint(kPageWidth - 80, 0), QPoint(kPageWidth, 0), QPoint(kPageWidth, 80)}));
    }
    // Painting has to end before the image is encoded, and the painter would otherwise live until
    // the function returns.
    painter.end();
    return pngBytes(image);
}

// Encodes into memory through a buffer that writes to png. The result of save is not looked at: a
// null image cannot be saved and gives an empty array.
QByteArray pngBytes(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace zt
