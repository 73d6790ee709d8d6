/*
 * Answers the getThumbnailLink call with a link to a small PNG drawn from a file's record alone,
 * not from the file's contents. The handler that serve() registers looks the record up, has the
 * picture painted by draw(), and offers the bytes as a download on the same server. Links are kept
 * by file and version, so a repeated request gets the earlier link back.
 */
#include "test_server/file_thumbnails.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

namespace zt {

namespace {

enum class FileKind { Document, Image, Other };

FileKind kindOf(const JsonMap &file)
{
    // Lowering the name first lets "Plan.PDF" match ".pdf". A name with none of the listed
    // suffixes, the empty one included, ends as Other.
    const QString name = file.value(u"name").toString().toLower();
    for (const char *suffix : {".png", ".jpg", ".jpeg", ".tif", ".tiff", ".gif", ".svg"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return FileKind::Image;
    }
    for (const char *suffix : {".pdf", ".doc", ".docx", ".txt", ".indd", ".xlsx"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return FileKind::Document;
    }
    return FileKind::Other;
}

// A colour that the name alone decides, light enough for a dark mark.
QColor colourOf(const QString &name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // Where char is signed, a byte above 127 would give a negative hue without the cast.
    // Multiplying before dividing spreads bytes 0 to 255 over hues 0 to 359; byte 128 gives 45952
    // / 255 = 180.
    return QColor::fromHsl(static_cast<unsigned char>(hash.at(0)) * 359 / 255, 150, 190);
}

} // namespace

FileThumbnails::FileThumbnails(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

void FileThumbnails::serve()
{
    m_server.setHandler(QStringLiteral("corvaneStorage"), QStringLiteral("getThumbnailLink"),
                        [this](const RecordedRequest &request) { return answer(request); });
}

QByteArray FileThumbnails::draw(const JsonMap &file)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(colourOf(file.value(u"name").toString()));
    {
        // The painter has its own block so that painting has ended before the image is encoded
        // below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 40, 48));
        switch (kindOf(file)) {
        case FileKind::Document: // a page with lines of text
            painter.setBrush(Qt::white);
            painter.drawRect(50, 14, 60, 92);
            painter.setBrush(QColor(40, 40, 48));
            for (int line = 0; line < 6; ++line)
                painter.drawRect(58, 26 + line * 12, line % 2 ? 34 : 44, 5);
            break;
        case FileKind::Image: // a landscape: sun and hills
            painter.drawEllipse(QPoint(112, 36), 14, 14);
            painter.drawPolygon(QPolygon({QPoint(10, 104), QPoint(62, 48), QPoint(104, 104)}));
            painter.drawPolygon(QPolygon({QPoint(72, 104), QPoint(112, 66), QPoint(150, 104)}));
            break;
        case FileKind::Other:
            painter.drawEllipse(QPoint(kWidth / 2, kHeight / 2), 30, 30);
            break;
        }
    }
    return pngBytes(image);
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

HttpReply FileThumbnails::answer(const RecordedRequest &request)
{
    HttpReply refusal;
    const JsonMapPtr file =
        m_records.requestedRecord(request, QStringLiteral("CorvaneFile"), u"fileId", refusal);
    if (!file)
        return refusal;
    const qint64 fileId = request.argument(u"fileId").toInt();
    // File 12 at version 3 has the key "12:3". Version 4 misses it and gets a new drawing and
    // link, while the old entry stays.
    const QString key = QString::number(fileId) + QLatin1Char(':') +
                        QString::number(file->value(u"version").toInt());
    auto link = m_links.constFind(key);
    if (link == m_links.cend()) {
        const QString name = QStringLiteral("thumbnail-%1.png").arg(fileId);
        link = m_links.insert(key, m_server.offerDownload(name, draw(*file)).toString());
    }
    return HttpReply{200, writeJson(JsonValue(*link))};
}

} // namespace zt
