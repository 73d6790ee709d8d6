// The server's PDF of "Schapkaart actie.pdf" against the layout canvas: the layout read as anna
// through the program's client, shown in a canvas offscreen with its texts laid out and its
// picture loaded, its token tree sent to corvanePenrova.toPDF; page 1 of the stored PDF is
// rasterised by pdftoppm at 144 dpi and compared with the canvas painted at the same scale
// without grids, guide lines, registration marks or selection: pixel by pixel outside the
// texts and the picture, the texts by their ink boxes, the picture by its mean colour. On
// failure both pictures and their difference are kept in a folder the failure names.
#include "penrova_wobbler_canvas.h"

#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/elements/penrova_element_views.h"
#include "pkg_penrova_widgets/elements/penrova_scene_states.h"
#include "protocol/records/entity_records.h"
#include "test_server/token_painter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

namespace zt {
namespace {

using namespace testing;
using penrova::ElementModel;
using penrova::ElementType;

constexpr qint64 kShelfCard = 3930;
constexpr qint64 kActions = 3880;
constexpr double kDpi = 144;
constexpr double kPixelsPerMm = kDpi / 25.4;
constexpr double kMediaMarginMm = 10; // the page's trim box lies 10 mm inside its media box
constexpr int kLevels = 48;
constexpr double kInkToleranceMm = 1.5;

// A page as the renderer sees it: its fill, without guide lines and registration marks.
class PlainPageView final : public penrova::PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const penrova::PenrovaPaintContext &) const override
    {
        painter.fillRect(QRectF(QPointF(0, 0), e.properties().size),
                         penrova::PenrovaViewRules::tintedFill(e.properties()));
    }
};

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kLevels && std::abs(qGreen(a) - qGreen(b)) <= kLevels &&
           std::abs(qBlue(a) - qBlue(b)) <= kLevels;
}

// Whether a pixel of one picture has a pixel within the levels in the other's 3 x 3 around it.
bool matchesAround(const QImage &a, const QImage &b, int x, int y)
{
    const QRgb pixel = a.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int bx = x + dx;
            const int by = y + dy;
            if (bx >= 0 && by >= 0 && bx < b.width() && by < b.height() &&
                near(pixel, b.pixel(bx, by)))
                return true;
        }
    }
    return false;
}

// The box of the pixels inside the area that differ from white by more than the levels.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!near(image.pixel(x, y), qRgb(255, 255, 255)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

class PenrovaRenderComparison : public WobblerCanvasTest
{
protected:
    // Shows the shelf card with a price other than the stored one and waits until its texts
    // are laid out anew and its picture is loaded.
    void showShelfCard()
    {
        showLayout(kShelfCard, QSize(1280, 800),
                   JsonMap::create({{u"prijs"_qs, u"2,99"_qs},
                                    {u"actietekst"_qs, u"Nu twee halen, een betalen"_qs}}));
        const ElementModel *picture = element("schap-foto");
        const ElementModel *price = element("schap-prijs");
        ASSERT_TRUE(picture && price);
        ASSERT_TRUE(waitUntil([&] {
            return m_canvas->states().pictureState(*picture) ==
                       penrova::PenrovaSceneStates::PictureState::shown &&
                   !price->properties().textPdflib.isEmpty() &&
                   price->properties().textPdflib.constFirst().contains(u"2,99");
        }));
    }

    // Canvas units of the page to the pixels of its media box at 144 dpi.
    QTransform pageToPixels(const ElementModel &page) const
    {
        const QPointF origin = m_canvas->geometry().entry(&page)->world.map(QPointF(0, 0));
        const double margin = kMediaMarginMm * kPixelsPerMm;
        return QTransform::fromTranslate(-origin.x(), -origin.y()) *
               QTransform::fromScale(kPixelsPerMm, kPixelsPerMm) *
               QTransform::fromTranslate(margin, margin);
    }

    // The canvas's page painted as the renderer would see it, in a picture of that size.
    QImage paintedPage(const ElementModel &page, QSize size) const
    {
        penrova::PenrovaSceneViews views;
        views.setView(ElementType::grid, nullptr);
        views.setView(ElementType::page, std::make_shared<PlainPageView>());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const penrova::PenrovaPaintContext context{
            .canvas = m_state->model(),
            .geometry = m_canvas->geometry(),
            .states = &m_canvas->states(),
            .canvasTransform = pageToPixels(page),
            .exposed = QRectF(-1e6, -1e6, 2e6, 2e6),
            .scale = kPixelsPerMm,
        };
        views.paintPages(painter, {const_cast<ElementModel *>(&page)}, context);
        painter.end();
        return image;
    }

    // An element's box in the page's pixels.
    QRect pixelBox(const ElementModel &page, const ElementModel &e) const
    {
        const QTransform t = m_canvas->geometry().entry(&e)->world * pageToPixels(page);
        return t.mapRect(QRectF(QPointF(0, 0), e.properties().size)).toAlignedRect();
    }
};

TEST_F(PenrovaRenderComparison, TheServersPdfOfTheShelfCardLooksLikeTheCanvas)
{
    const QString pdftoppm = QStandardPaths::findExecutable(u"pdftoppm"_qs);
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils, scripts/install-deps.sh)";
    showShelfCard();
    const penrova::PdflibPrimitives::PdflibTree tree =
        m_state->toPdflib({u"Roboto-Regular.ttf"_qs, u"Roboto-Bold.ttf"_qs});
    const QByteArray tokens = tree.root->toCompactJson();
    ASSERT_TRUE(runTask(m_client->corvanePenrova.toPDF(
        kPorvelt, kActions, kShelfCard, JsonBlob::fromString(QByteArrayView(tokens)))));
    const LayoutRenders::Render &render = m_served->renders.renders().constLast();
    ASSERT_FALSE(render.pdf.isEmpty());
    EXPECT_TRUE(render.missingFonts.isEmpty()) << render.missingFonts.join(u", "_qs).toStdString();
    const QStringList drawn = TokenPainter::drawnTextsOf(*tree.root->toJson());
    EXPECT_TRUE(drawn.contains(u"Actie 2,99"_qs)) << drawn.join(u" | "_qs).toStdString();

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    {
        QFile pdf(work.filePath(u"schapkaart.pdf"_qs));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(render.pdf);
    }
    QProcess raster;
    raster.start(pdftoppm, {u"-r"_qs, u"144"_qs, u"-f"_qs, u"1"_qs, u"-l"_qs, u"1"_qs, u"-png"_qs,
                            u"-singlefile"_qs, work.filePath(u"schapkaart.pdf"_qs),
                            work.filePath(u"pdf"_qs)});
    ASSERT_TRUE(raster.waitForFinished(60000));
    ASSERT_EQ(raster.exitCode(), 0) << raster.readAllStandardError().toStdString();
    const QImage fromPdf =
        QImage(work.filePath(u"pdf.png"_qs)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(fromPdf.isNull());

    const ElementModel *page = element("schap-a5");
    ASSERT_TRUE(page);
    const QImage fromCanvas = paintedPage(*page, fromPdf.size());
    const QRect trim = pixelBox(*page, *page).intersected(fromPdf.rect());
    const double tolerance = kInkToleranceMm * kPixelsPerMm;
    QList<QRect> texts;
    for (const ElementModel *e : m_state->model().elements()) {
        if (e->type() == ElementType::text)
            texts.append(
                pixelBox(*page, *e).adjusted(-tolerance, -tolerance, tolerance, tolerance));
    }
    ASSERT_EQ(texts.size(), 2);
    // The picture is a bitmap that the canvas draws from the size it last showed it at (coarse
    // at the canvas's own zoom, finer before that one is made) and the PDF from its file: its
    // box is compared by its mean colour, its pixels are left out like the texts'.
    const QRect picture = pixelBox(*page, *element("schap-foto")).intersected(trim);
    const auto meanOf = [&picture](const QImage &image) {
        qint64 r = 0, g = 0, b = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y) {
            for (int x = picture.left(); x <= picture.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
        }
        const qint64 n = std::max<qint64>(1, qint64(picture.width()) * picture.height());
        return qRgb(int(r / n), int(g / n), int(b / n));
    };
    const QRgb pdfMean = meanOf(fromPdf);
    const QRgb canvasMean = meanOf(fromCanvas);
    EXPECT_TRUE(std::abs(qRed(pdfMean) - qRed(canvasMean)) <= 16 &&
                std::abs(qGreen(pdfMean) - qGreen(canvasMean)) <= 16 &&
                std::abs(qBlue(pdfMean) - qBlue(canvasMean)) <= 16)
        << "the picture's mean colour: " << QColor(pdfMean).name().toStdString() << " in the PDF, "
        << QColor(canvasMean).name().toStdString() << " on the canvas";
    const auto leftOut = [&](int x, int y) {
        return picture.contains(x, y) ||
               std::any_of(texts.cbegin(), texts.cend(),
                           [&](const QRect &r) { return r.contains(x, y); });
    };

    qint64 compared = 0;
    qint64 matching = 0;
    QImage differences(fromPdf.size(), QImage::Format_RGB32);
    differences.fill(Qt::white);
    for (int y = trim.top(); y <= trim.bottom(); ++y) {
        for (int x = trim.left(); x <= trim.right(); ++x) {
            if (leftOut(x, y))
                continue;
            ++compared;
            if (matchesAround(fromPdf, fromCanvas, x, y) &&
                matchesAround(fromCanvas, fromPdf, x, y))
                ++matching;
            else
                differences.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    const double share = compared ? double(matching) / double(compared) : 0;
    RecordProperty("matchingShare", QString::number(share, 'f', 4).toStdString());
    bool failed = share < 0.99;
    EXPECT_GE(share, 0.99) << "of the trim box's pixels outside the texts and the picture";

    for (const QRect &area : texts) {
        const QRect region =
            area.adjusted(-tolerance, -tolerance, tolerance, tolerance).intersected(trim);
        const QRect inPdf = inkBox(fromPdf, region);
        const QRect onCanvas = inkBox(fromCanvas, region);
        ASSERT_FALSE(onCanvas.isEmpty());
        const bool close = !inPdf.isEmpty() &&
                           std::abs(inPdf.left() - onCanvas.left()) <= tolerance &&
                           std::abs(inPdf.top() - onCanvas.top()) <= tolerance &&
                           std::abs(inPdf.right() - onCanvas.right()) <= tolerance &&
                           std::abs(inPdf.bottom() - onCanvas.bottom()) <= tolerance;
        failed = failed || !close;
        EXPECT_TRUE(close) << "text ink in the PDF at (" << inPdf.left() << ", " << inPdf.top()
                           << ")-(" << inPdf.right() << ", " << inPdf.bottom()
                           << "), on the canvas at (" << onCanvas.left() << ", " << onCanvas.top()
                           << ")-(" << onCanvas.right() << ", " << onCanvas.bottom() << ")";
    }
    if (failed) {
        const QString kept = QDir::temp().filePath(
            u"zt-render-comparison-"_qs + QString::number(QCoreApplication::applicationPid()));
        QDir().mkpath(kept);
        fromPdf.save(QDir(kept).filePath(u"pdf.png"_qs));
        fromCanvas.save(QDir(kept).filePath(u"canvas.png"_qs));
        differences.save(QDir(kept).filePath(u"differences.png"_qs));
        QFile::copy(work.filePath(u"schapkaart.pdf"_qs), QDir(kept).filePath(u"schapkaart.pdf"_qs));
        QFile sent(QDir(kept).filePath(u"tokens.json"_qs));
        if (sent.open(QIODevice::WriteOnly))
            sent.write(tokens);
        ADD_FAILURE() << "the pictures are kept in " << kept.toStdString();
    }
}

} // namespace
} // namespace zt
