// Draws the customer editions' logos, login illustrations and desktop backgrounds, and the
// company-page button's icon (the program's own mark), into the assets folder it is given.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <QTextStream>

#include <array>

namespace {

using namespace Qt::StringLiterals;

// The name is drawn as it stands, and in logo() its length also picks the letter size. The folder
// is one path component below images/ and appears in no picture.
struct Edition
{
    QString folder;
    QString name;
    QColor dark;
    QColor light;
};

// The size is in pixels and loses its fraction. Nothing shrinks or wraps the text, so the caller
// picks a size that fits the box. The painter keeps this font and pen afterwards, so shapes drawn
// later would get an outline unless the pen is reset.
void drawName(QPainter &painter, const QRectF &box, const QString &text, const QColor &color,
              double size)
{
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    font.setPixelSize(int(size));
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
}

QImage logo(const Edition &edition)
{
    QImage image(480, 480, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the corners outside the rounded square must be
    // cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(edition.dark);
    painter.drawRoundedRect(QRectF(24, 24, 432, 432), 72, 72);
    painter.setBrush(edition.light);
    painter.drawEllipse(QRectF(300, 60, 120, 120));
    // Two steps of letter size instead of measuring: "RQ" has 2 characters and gets 180 pixels,
    // "Porvelt" has 7 and gets 96.
    drawName(painter, QRectF(24, 24, 432, 432), edition.name, Qt::white,
             edition.name.size() > 3 ? 96 : 180);
    return image;
}

// Soft overlapping circles on a diagonal gradient; the same seed gives the same picture.
QImage shapes(const QSize &size, const Edition &edition, quint32 seed, const QString &caption)
{
    // No alpha channel, so unfilteredPng() stores three bytes a pixel. The gradient covers the
    // whole image, which is why no fill comes before it.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, edition.dark);
    gradient.setColorAt(1, edition.light);
    painter.fillRect(image.rect(), gradient);
    // All circles draw from this one generator, four numbers each, so adding or removing a draw
    // changes every circle after it.
    QRandomGenerator random(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        // Even circles are a darkened edition colour and odd ones white, seven of each.
        QColor color = i % 2 ? QColor(Qt::white) : edition.dark.darker(130);
        color.setAlphaF(0.08 + 0.1 * random.generateDouble());
        painter.setBrush(color);
        // Between 8% and 33% of the width: 76.8 to 316.8 pixels at a width of 960. A centre may
        // lie near an edge, where the image cuts the circle off.
        const double radius = size.width() * (0.08 + 0.25 * random.generateDouble());
        painter.drawEllipse(QPointF(size.width() * random.generateDouble(),
                                    size.height() * random.generateDouble()),
                            radius, radius);
    }
    // Drawn last so that the circles do not cover it. At a height of 800 the letters are 100
    // pixels.
    if (!caption.isEmpty()) {
        QColor color(Qt::white);
        color.setAlphaF(0.35);
        drawName(painter, QRectF(QPointF(0, 0), QSizeF(size)), caption, color, size.height() / 8.0);
    }
    return image;
}

// The argument is the path of an SVG file, not its markup. The mark's 112 pixels and a margin of
// 28 on both sides make up the 168 of the image.
QImage ownMark(const QString &svg)
{
    QImage image(168, 168, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF1E3A5F));
    painter.drawRoundedRect(QRectF(4, 4, 160, 160), 28, 28);
    QSvgRenderer mark(svg);
    mark.render(&painter, QRectF(28, 28, 112, 112));
    return image;
}

// The checksum PNG asks for behind each chunk. The table is built once, on the first call, and
// holds the remainder of every byte value, so the loop below takes a byte per step instead of a
// bit.
quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores its integers with the highest byte first, whatever the machine's own order: 480
// becomes 00 00 01 E0.
void appendBigEndian(QByteArray &out, quint32 value)
{
    for (const int shift : {24, 16, 8, 0})
        out.append(char((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data. A 13-byte header thus
// becomes 4 + 4 + 13 + 4 = 25 bytes. The type must be exactly four letters, as nothing here checks
// it.
void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

// A PNG whose rows are stored unfiltered: the sign-in page decodes its pictures before its first
// paint, and undoing the row filters the toolkit's writer picks takes half of that decode. These
// smooth shapes compress smaller unfiltered too. Eight bits a channel, straight alpha as PNG
// has it; the pixels read back are those the toolkit's writer stores.
QByteArray unfilteredPng(const QImage &image)
{
    const bool alpha = image.hasAlphaChannel();
    // Converting to RGBA8888 also divides the premultiplied colours by their alpha, which gives
    // the straight alpha PNG needs.
    const QImage rows =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // Counts pixels only. QImage pads its scan lines to four bytes, so rows are copied one at a
    // time to keep that padding out of the file. A logo row is 480 * 4 = 1920 bytes, plus one for
    // the filter.
    const qsizetype rowBytes = qsizetype(rows.width()) * (alpha ? 4 : 3);
    QByteArray raw;
    raw.reserve((rowBytes + 1) * rows.height());
    for (int y = 0; y < rows.height(); ++y) {
        raw.append('\0'); // filter type None
        raw.append(reinterpret_cast<const char *>(rows.constScanLine(y)), rowBytes);
    }
    QByteArray header;
    appendBigEndian(header, quint32(rows.width()));
    appendBigEndian(header, quint32(rows.height()));
    // Bit depth 8; colour type RGBA (6) or RGB (2); deflate, adaptive filtering, no interlace.
    for (const int byte : {8, alpha ? 6 : 2, 0, 0, 0})
        header.append(char(byte));
    QByteArray density;
    appendBigEndian(density, quint32(image.dotsPerMeterX()));
    appendBigEndian(density, quint32(image.dotsPerMeterY()));
    density.append(char(1)); // per metre
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The order matters: IHDR comes first, pHYs must precede IDAT, and IEND closes the file.
    appendChunk(png, "IHDR", header);
    appendChunk(png, "pHYs", density);
    // qCompress gives a zlib stream behind the four bytes of its length.
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4));
    appendChunk(png, "IEND", {});
    return png;
}

// Creates missing folders and reports a failure on stderr, leaving it to the caller whether to go
// on. Any ending other than a lower-case ".jpg" gets PNG bytes.
bool save(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool written = false;
    if (path.endsWith(u".jpg"_s)) {
        written = image.save(path, "JPG", 85);
    } else {
        QFile file(path);
        // The flush brings out errors of buffered data while they can still be returned; closing
        // the file would come too late.
        written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(unfilteredPng(image)) >= 0 && file.flush();
    }
    if (!written)
        QTextStream(stderr) << "Cannot write " << path << '\n';
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object exists, which reads it. Drawing text needs that
    // object, but with this platform no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: zt-edition-assets <assets folder>\n";
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const Edition rq{u"rq"_s, u"RQ"_s, QColor(0xFFB3122E), QColor(0xFFF06449)};
    const Edition porvelt{u"porvelt"_s, u"Porvelt"_s, QColor(0xFF0F4D32), QColor(0xFF6FB98F)};
    const Edition tovani{u"tovani"_s, u"Tovani"_s, QColor(0xFF243B6B), QColor(0xFF7FA7D9)};
    const Edition zelmo{u"zelmo_tarrowin"_s, u"Zelmo Tarrowin"_s, QColor(0xFF2D2A4A),
                        QColor(0xFF9C8CD9)};
    bool written = true;
    for (const Edition &edition : {rq, porvelt}) {
        const QString folder = root + u"/images/"_s + edition.folder + u'/';
        // The &= evaluates its right side even after a failure, so one unwritable file does not
        // keep the others from being drawn.
        written &= save(logo(edition), folder + u"logo.png"_s);
        // Both editions share the seed, so their circles lie alike and only the colours differ.
        written &= save(shapes({960, 1080}, edition, 7, {}), folder + u"login_illustration.png"_s);
    }
    for (const Edition &edition : {tovani, zelmo}) {
        written &= save(shapes({1280, 800}, edition, 11, edition.name),
                        root + u"/images/"_s + edition.folder + u"/desktop-background.jpg"_s);
    }
    // Reads its SVG from the folder it writes to, so the assets folder must already hold
    // icons/zmm.svg.
    written &= save(ownMark(root + u"/icons/zmm.svg"_s), root + u"/icons/linkedin.png"_s);
    return written ? 0 : 1;
}
