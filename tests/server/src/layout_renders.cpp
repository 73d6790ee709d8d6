/*
 * Answers the toPDF call of corvanePenrova by drawing the token tree in the request with
 * TokenPainter. answer() draws at once but puts the publishing of the results, to uploads, links
 * and page images, into a store function that runs just before the answer leaves. The control
 * handler sets whether layouts succeed and whether answers are held or delayed; releaseHeld() lets
 * the held ones go in the order they came.
 */
#include "test_server/layout_renders.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "test_server/file_images.h"
#include "test_server/file_links.h"
#include "test_server/font_files.h"
#include "test_server/token_painter.h"
#include "test_server/upload_storage.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zt {

namespace {

const QString kFileClass = QStringLiteral("CorvaneFile");
// The previews are drawn at this many pixels per point.
constexpr double kPreviewScale = 1.0;
constexpr double kLargestPreviewSide = 2000;

// The corners are PDF coordinates with y going up, so top() of the result is the lower edge on the
// page and bottom() the upper one. Normalizing puts swapped corners right. A value that is no map
// gives an empty rectangle.
QRectF boxOf(const JsonValue &value)
{
    const JsonMap *box = value.mapIf();
    if (!box)
        return {};
    return QRectF(QPointF(box->value(u"llx").toDouble(), box->value(u"lly").toDouble()),
                  QPointF(box->value(u"urx").toDouble(), box->value(u"ury").toDouble()))
        .normalized();
}

// The part of a page picture inside the trim box, where the server state knows the boxes.
QImage cutToTrimbox(const QImage &picture, const JsonMap *info)
{
    if (!info)
        return picture;
    const QRectF media = boxOf(info->value(u"mediabox"));
    const QRectF trim = boxOf(info->value(u"trimbox"));
    if (media.isEmpty() || trim.isEmpty())
        return picture;
    // Scales from points to pixels, then flips y, because pixels count from the top. With a
    // picture of 620 x 860 for a media box of the same size and a trim box from (10, 10) to (610,
    // 840), the cut starts at x = 10 and y = 860 - 840 = 20 and measures 600 x 830.
    const double sx = picture.width() / media.width();
    const double sy = picture.height() / media.height();
    const QRect cut(int(std::lround((trim.left() - media.left()) * sx)),
                    int(std::lround((media.bottom() - trim.bottom()) * sy)),
                    int(std::lround(trim.width() * sx)), int(std::lround(trim.height() * sy)));
    return picture.copy(cut);
}

} // namespace

LayoutRenders::LayoutRenders(LoopbackServer &server, RecordFixtures &records, Parts parts)
    : m_server(server)
    , m_records(records)
    , m_parts(parts)
{}

// Held answers are let go and not dropped, so their callers still get a reply.
void LayoutRenders::clear()
{
    m_renders.clear();
    releaseHeld();
}

int LayoutRenders::releaseHeld()
{
    // Taken out first, so an answer held during the sends joins a new list.
    QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const auto &send : held)
        send();
    return int(held.size());
}

void LayoutRenders::serve()
{
    m_server.setHandler(QStringLiteral("corvanePenrova"), QStringLiteral("toPDF"),
                        [this](const RecordedRequest &request) { return answer(request); });
    m_server.setControlHandler(QStringLiteral("render"), [this](const RecordedRequest &request) {
        const JsonMapPtr body = request.bodyMap();
        if (!body)
            return HttpReply{400, QByteArrayLiteral("{\"answer\", \"hold\", \"delayMs\"} expected"),
                             QByteArrayLiteral("text/plain")};
        // Each member is applied just when it has the right type, so a body may set one and leave
        // the others.
        if (const JsonValue answer = body->value(u"answer"); answer.isBool())
            rendered = answer.toBool();
        if (const JsonValue delay = body->value(u"delayMs"); delay.isNumber())
            delayMs = std::max(0, int(delay.toDouble()));
        if (const JsonValue held = body->value(u"hold"); held.isBool()) {
            hold = held.toBool();
            // Switching hold off releases what waits, before the reply below counts what is still
            // held.
            if (!hold)
                releaseHeld();
        }
        return HttpReply{200, writeJson(JsonValue(JsonMap::create({
                                  {QStringLiteral("answer"), rendered},
                                  {QStringLiteral("hold"), hold},
                                  {QStringLiteral("delayMs"), qint64(delayMs)},
                                  {QStringLiteral("held"), qint64(m_held.size())},
                              })))};
    });
}

HttpReply LayoutRenders::answer(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const qint64 fileId = request.argument(u"fileId").toInt();
    const JsonValue tokens = request.argument(u"pdflibTokens");
    Render render;
    render.customerId = customerId;
    render.parentId = request.argument(u"parentId").toInt();
    render.fileId = fileId;
    render.pdflibTokens = writeJson(tokens);

    const JsonMapPtr file = m_records.record(kFileClass, fileId);
    const JsonMap *tree = tokens.mapIf();
    // The file has to exist and belong to the customer, and the tree has to be of type Pdflib.
    // Otherwise nothing is drawn and the answer is false.
    const bool drawable = file && file->value(u"customerId").toInt() == customerId && tree &&
                          tree->value(u"type").toString() == u"Pdflib";
    // Stays empty when nothing was drawn, which is why it is tested before each call.
    std::function<void()> store;
    // Fonts and PDF pages need the GUI application (zt-test-server and the tests have one).
    const bool canDraw = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (rendered && drawable && draws && !canDraw)
        qWarning("zt-test-server: no GUI application, layouts are answered without drawing");
    if (rendered && drawable && draws && canDraw) {
        const JsonMap *pdfInfo = m_records.serverState().value(u"pdfInfo").mapIf();
        TokenPainter::Sources sources;
        sources.picture = [this, customerId, pdfInfo](const JsonMap &reference, bool trimbox) {
            const JsonValue id = reference.value(u"imageId");
            // The id may come as text or as a number. Text that does not parse gives 0 and so no
            // picture.
            const qint64 imageId = id.isString() ? id.toString().toLongLong() : id.toInt();
            const JsonMapPtr picture =
                imageId > 0 ? m_records.record(kFileClass, imageId) : nullptr;
            // A picture of another customer is treated like a missing one: the painter gets a null
            // image.
            if (!picture || picture->value(u"customerId").toInt() != customerId)
                return QImage();
            const QImage page =
                m_parts.images.previewImage(*picture, reference.value(u"pageIndex").toInt());
            return trimbox ? cutToTrimbox(page,
                                          pdfInfo ? pdfInfo->value(QString::number(imageId)).mapIf()
                                                  : nullptr)
                           : page;
        };
        sources.font = [this, customerId](const QString &fileName) {
            return m_parts.fonts.bytesOf(customerId, fileName);
        };
        QList<QImage> pages;
        try {
            const TokenPainter painter(*tree, std::move(sources));
            render.pdf = painter.toPdf();
            for (int page = 0; page < painter.pageSizes().size(); ++page) {
                // A point a pixel, a large page smaller: a preview is no print.
                const QSizeF size = painter.pageSizes()[page];
                // The longer side is held to 2000 pixels: a page of 1000 x 4000 points gets a
                // scale of 0.5, while 600 x 800 would allow 2.5 and stays at 1.
                const double scale = std::min(
                    kPreviewScale, kLargestPreviewSide / std::max(size.width(), size.height()));
                pages.append(painter.toImage(page, scale));
            }
            render.missingFonts = painter.missingFonts();
        } catch (const std::exception &error) {
            // A tree the painter cannot draw (TokenPaintError) or one it cannot even read.
            const QString message = QString::fromUtf8(error.what());
            qWarning("zt-test-server: the layout of file %lld does not draw: %s",
                     static_cast<long long>(fileId), qPrintable(message));
            // Returns before the render is recorded, so a layout that fails to draw leaves no
            // entry in m_renders.
            return answers::serverException(
                CorvaneException(CorvaneExceptionEnum::unknown, message));
        }
        for (const QString &font : std::as_const(render.missingFonts))
            qInfo("zt-test-server: no file for the font %s of file %lld, drawn in DejaVu Sans",
                  qPrintable(font), static_cast<long long>(fileId));
        // Copies, because store may run long after this function and its local values are gone.
        const JsonMap stored = *file;
        const QByteArray pdf = render.pdf;
        store = [this, stored, pdf, pages, fileId] {
            // The record is looked up again, since it may have changed or vanished while the
            // answer waited. Without it the upload is skipped, but the link and the page images
            // are still set.
            if (const JsonMapPtr current = m_records.record(kFileClass, fileId))
                m_parts.uploads.setObject(m_parts.uploads.filePath(*current), pdf);
            m_parts.links.setContent(fileId,
                                     HttpReply{200, pdf, QByteArrayLiteral("application/pdf")});
            m_parts.images.setRenderedPages(stored, pages);
        };
    }
    // Does not depend on a drawing having been made: with draws off or no GUI application a
    // drawable layout still answers true.
    render.answer = rendered && drawable;
    m_renders.append(render);

    HttpReply reply{200, render.answer ? QByteArrayLiteral("true") : QByteArrayLiteral("false")};
    if (!hold && delayMs == 0) {
        if (store)
            store();
        return reply;
    }
    // Copied now, as the control handler may change both before the hold function is called.
    const bool held = hold;
    const int delay = delayMs;
    reply.hold = [this, held, delay, store](std::function<void()> send) {
        // Storing comes before sending, so a client that acts on the answer finds the new PDF and
        // pages in place.
        auto go = [store, send = std::move(send)] {
            if (store)
                store();
            send();
        };
        // With both hold and a delay, the delay starts at the release and not at the request: at
        // 200 ms the answer leaves 200 ms after releaseHeld().
        if (held)
            m_held.append(delay > 0 ? std::function<void()>([this, delay, go] {
                QTimer::singleShot(delay, &m_server, go);
            })
                                    : std::function<void()>(go));
        else
            QTimer::singleShot(delay, &m_server, go);
    };
    return reply;
}

} // namespace zt
