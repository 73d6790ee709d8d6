/*
 * Hands out download links for file records and picks the bytes behind them. serve() registers
 * answer(), which offers the content on the loopback server once per file and version and
 * remembers the link. Content given by setContent() goes first, then generated text, then a file
 * from the loaded folder, and last something made to suit the record's name. load() fills the
 * folder side and clear() empties the rest, so the two can be reset apart. downloads() finds the
 * GETs on those links again through the paths that answer() noted.
 */
#include "test_server/file_links.h"

#include "test_server/file_images.h"
#include "test_server/temp_file_downloads.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zt {

namespace {

const QString kLinkedFileClass = QStringLiteral("CorvaneFile");

// A wide mark in the demo customer's colours: three rising bars beside a disc.
QImage drawLogo()
{
    QImage image(252, 84, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE6, 0x5C, 0x00));
    painter.drawEllipse(QRectF(4, 4, 76, 76));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(26, 26, 32, 32));
    const QColor bars[] = {QColor(0x1F, 0x4E, 0x79), QColor(0x2E, 0x75, 0xB6),
                           QColor(0x9D, 0xC3, 0xE6)};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(bars[i]);
        // Heights of 28, 50 and 72 with tops at 52, 30 and 8, so the three bars share a baseline
        // at y = 80.
        const double height = 28 + i * 22;
        painter.drawRoundedRect(QRectF(100 + i * 50, 80 - height, 38, height), 6, 6);
    }
    return image;
}

// A calm field under a sky, large enough to stand behind the tabs.
QImage drawLandscape()
{
    QImage image(640, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 260);
    sky.setColorAt(0, QColor(0x8E, 0xC5, 0xFC));
    sky.setColorAt(1, QColor(0xE0, 0xF0, 0xFF));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xD5, 0x4F));
    painter.drawEllipse(QPointF(510, 90), 44, 44);
    QPainterPath hills;
    // The outline runs from the bottom left corner up to the horizon, along the curve and down the
    // right side, so that the fill reaches the lower edge.
    hills.moveTo(0, 400);
    hills.lineTo(0, 260);
    hills.cubicTo(160, 200, 300, 300, 640, 230);
    hills.lineTo(640, 400);
    hills.closeSubpath();
    painter.setBrush(QColor(0x6A, 0xA8, 0x4F));
    painter.drawPath(hills);
    const QColor rows[] = {QColor(0xE5, 0x39, 0x35), QColor(0xFD, 0xD8, 0x35),
                           QColor(0xD8, 0x1B, 0x60)};
    for (int row = 0; row < 3; ++row) {
        painter.setBrush(rows[row]);
        // The rows start at 10, 22 and 34, which staggers the pattern of 36 pixels.
        for (int x = 10 + row * 12; x < 640; x += 36)
            painter.drawEllipse(QPointF(x, 310 + row * 30), 9, 12);
    }
    return image;
}

QByteArray drawSvg()
{
    return QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"40\" "
        "viewBox=\"0 0 120 40\"><rect width=\"120\" height=\"40\" rx=\"8\" fill=\"#1f4e79\"/>"
        "<circle cx=\"20\" cy=\"20\" r=\"12\" fill=\"#e65c00\"/>"
        "<rect x=\"40\" y=\"14\" width=\"70\" height=\"12\" rx=\"6\" fill=\"#9dc3e6\"/></svg>");
}

// Three frames of a disc rolling over a field.
QList<QImage> drawAnimation()
{
    QList<QImage> frames;
    for (int frame = 0; frame < 3; ++frame) {
        // Painted without antialiasing, so a frame holds three flat colours and no blended shades
        // that would compete for the four palette entries in gifBytes().
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(QColor(0x1F, 0x4E, 0x79));
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x9D, 0xC3, 0xE6));
        painter.drawRect(0, 60, 120, 20);
        painter.setBrush(QColor(0xE6, 0x5C, 0x00));
        painter.drawRect(10 + frame * 35, 25, 30, 30);
        frames.append(image);
    }
    return frames;
}

// A text of that many bytes, line after line.
QByteArray generatedText(qint64 length)
{
    QByteArray text;
    text.reserve(length);
    // Adds whole lines until the length is reached; the cut afterwards may fall inside the last
    // one. The first line is 31 bytes, so a length of 40 takes two lines and keeps 9 bytes of the
    // second.
    for (qint64 line = 1; text.size() < length; ++line)
        text += "Regel " + QByteArray::number(line) + " van het grote logboek.\n";
    text.truncate(length);
    return text;
}

} // namespace

// Writes an animated GIF in the size of the first frame, or gives an empty array when there are no
// frames. A colour that found no place in the palette comes out as entry 0.
QByteArray FileLinks::gifBytes(const QList<QImage> &frames, int delayMs)
{
    if (frames.isEmpty())
        return {};
    const QSize size = frames.first().size();
    // The palette: the first four colours met, in order.
    QList<QRgb> palette;
    for (const QImage &frame : frames)
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // Alpha is forced to opaque here and again when the pixels are coded; the two must
                // match, or indexOf() would miss the colour.
                const QRgb colour = frame.pixel(x, y) | 0xFF000000;
                if (palette.size() < 4 && !palette.contains(colour))
                    palette.append(colour);
            }
    // The header byte 0x91 announces four entries (its low three bits are 1, and 2 to the power 1
    // + 1 is 4), so a shorter palette has to be filled up.
    while (palette.size() < 4)
        palette.append(0xFF000000);
    QByteArray out("GIF89a");
    // Low byte first: 300 is written as 2C 01.
    const auto word = [&out](int value) {
        out += char(value & 0xFF);
        out += char((value >> 8) & 0xFF);
    };
    word(size.width());
    word(size.height());
    out += char(0x91); // a global table of 4 colours, 2 bits of colour resolution
    out += char(0);
    out += char(0);
    for (const QRgb colour : palette) {
        out += char(qRed(colour));
        out += char(qGreen(colour));
        out += char(qBlue(colour));
    }
    for (const QImage &frame : frames) {
        out += QByteArray::fromHex("21F904");
        out += char(0x04); // keep the frame
        // GIF counts delays in hundredths of a second: 250 ms is written as 25, and less than 10
        // ms becomes 0.
        word(delayMs / 10);
        out += char(0);
        out += char(0);
        out += char(0x2C);
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        out += char(0);
        out += char(2); // codes of 3 bits: 0-3 colours, 4 clear, 5 end
        // A clear code before every second pixel keeps the codes at 3 bits: no compression,
        // every decoder reads it.
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        // Codes are packed from the lowest bit up. A clear code followed by colours 0 and 1 gives
        // 4 | 0 << 3 | 1 << 6 = 0x44 as the first byte, with the ninth bit waiting for the next
        // code.
        const auto code = [&](int value) {
            bits |= quint32(value) << count;
            count += 3;
            while (count >= 8) {
                data += char(bits & 0xFF);
                bits >>= 8;
                count -= 8;
            }
        };
        int written = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // After a clear code the second pixel makes a decoder add table entry 6. A third
                // would add 7, the last that 3 bits can name, and the decoder would go on to read
                // codes of 4 bits.
                if (written % 2 == 0)
                    code(4);
                const QRgb colour =
                    (x < frame.width() && y < frame.height() ? frame.pixel(x, y) : 0xFF000000) |
                    0xFF000000;
                code(int(std::max<qsizetype>(palette.indexOf(colour), 0)));
                ++written;
            }
        code(5);
        if (count > 0)
            data += char(bits & 0xFF);
        // The length must fit one byte, and a zero length ends the frame. A frame of 120 by 80
        // takes 14401 codes, or 5401 bytes: 21 full blocks and one of 46.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            out += char(block.size());
            out += block;
        }
        out += char(0);
    }
    out += char(0x3B);
    return out;
}

// A folder without "content" gives true with nothing loaded. False means a file that could not be
// opened or a links.json that is not a map; what was read before it stays. Links already handed
// out keep their old content until clear().
bool FileLinks::load(const QString &folder)
{
    m_folderContent.clear();
    m_generated.clear();
    m_onStorageHost.clear();
    const QDir content(QDir(folder).filePath(QStringLiteral("content")));
    if (!content.exists())
        return true;
    for (const QString &name : content.entryList(QDir::Files)) {
        QFile file(content.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        if (name == u"links.json") {
            const JsonMapPtr links = parseJson(QByteArrayView(file.readAll())).toMap();
            if (!links)
                return false;
            if (const JsonListPtr hosted = links->value(u"storageHost").toList())
                for (const JsonValue &id : *hosted)
                    m_onStorageHost.insert(id.toInt());
            if (const JsonMapPtr generated = links->value(u"generated").toMap())
                for (const auto &[id, length] : *generated)
                    m_generated.insert(id.toLongLong(), length.toInt());
            continue;
        }
        bool isId = false;
        // The id is the part before the first dot: "5012.tar.gz" is file 5012, and "readme.txt" is
        // skipped. If two names share an id, the one read last stays.
        const qint64 id = name.section(u'.', 0, 0).toLongLong(&isId);
        if (isId)
            m_folderContent.insert(id, file.readAll());
    }
    return true;
}

FileLinks::FileLinks(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// The handler holds a plain pointer to this object, which must live as long as requests can come
// in.
void FileLinks::serve()
{
    m_server.setHandler(QStringLiteral("corvaneStorage"), QStringLiteral("getFileLink"),
                        [this](const RecordedRequest &request) { return answer(request); });
}

// What load() read stays. With the paths gone, downloads() no longer reports GETs on links handed
// out earlier.
void FileLinks::clear()
{
    m_contents.clear();
    m_links.clear();
    m_paths.clear();
}

void FileLinks::setContent(qint64 fileId, HttpReply reply, bool onStorageHost)
{
    m_contents.insert(fileId, Content{std::move(reply), onStorageHost});
    // The next request gets a link to the new content.
    for (auto link = m_links.begin(); link != m_links.end();) {
        // The colon keeps file 12 from also dropping the link "123:1". The old path stays in
        // m_paths, so downloads() still reports a GET on the old link.
        if (link.key().startsWith(QString::number(fileId) + QLatin1Char(':')))
            link = m_links.erase(link);
        else
            ++link;
    }
}

void FileLinks::setContent(qint64 fileId, const QByteArray &bytes, bool onStorageHost)
{
    setContent(fileId, HttpReply{200, bytes, QByteArrayLiteral("application/octet-stream")},
               onStorageHost);
}

QList<FileLinkDownload> FileLinks::downloads() const
{
    QList<FileLinkDownload> gets;
    for (const RecordedRequest &request : m_server.requests()) {
        const auto path = m_paths.constFind(request.http.path);
        if (request.http.verb == "GET" && path != m_paths.cend())
            gets.append(
                FileLinkDownload{*path, request.http.header("authorization"), request.port});
    }
    return gets;
}

// Names are compared in lower case, so "LOGO.PNG" gets the logo too. Other types fall back to
// contentOf(), whose length FileSystemJobs::bytesOf() also falls back to.
QByteArray FileLinks::draw(const JsonMap &file)
{
    const QString name = file.value(u"name").toString().toLower();
    if (name.endsWith(u".svg"))
        return drawSvg();
    if (name.endsWith(u".gif"))
        return gifBytes(drawAnimation());
    for (const char *suffix : {".png", ".jpg", ".jpeg"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return pngBytes(name.startsWith(u"logo") ? drawLogo() : drawLandscape());
    }
    return TempFileDownloads::contentOf(file);
}

HttpReply FileLinks::answer(const RecordedRequest &request)
{
    HttpReply refusal;
    const JsonMapPtr file =
        m_records.requestedRecord(request, kLinkedFileClass, u"fileId", refusal);
    if (!file)
        return refusal;
    const qint64 fileId = request.argument(u"fileId").toInt();
    const QString key = QString::number(fileId) + QLatin1Char(':') +
                        QString::number(request.argument(u"version").toInt());
    auto link = m_links.constFind(key);
    // Asking again for the same version gives the same link; another version of the file gets an
    // offer of its own.
    if (link == m_links.cend()) {
        const QString name = file->value(u"name").toString();
        const auto given = m_contents.constFind(fileId);
        const bool storageHost = m_onStorageHost.contains(fileId);
        QUrl address;
        // Content from setContent() brings its own choice of host, which overrides the list in
        // links.json. In the last case draw() runs even if the folder has the file, because it is
        // evaluated as the default argument.
        if (given != m_contents.cend())
            address = m_server.offerDownload(name, given->reply, given->onStorageHost);
        else if (m_generated.contains(fileId))
            address =
                m_server.offerDownload(name, generatedText(m_generated.value(fileId)), storageHost);
        else
            address = m_server.offerDownload(name, m_folderContent.value(fileId, draw(*file)),
                                             storageHost);
        m_paths.insert(address.path(), fileId);
        link = m_links.insert(key, address.toString());
    }
    return HttpReply{200, writeJson(JsonValue(*link))};
}

} // namespace zt
