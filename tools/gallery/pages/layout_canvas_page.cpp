// The layout canvas over "Wobbler rond.pdf", its layout read as anna over the loopback test
// server at ZT_GALLERY_HOST with the program's client; the pictures come from the gallery's
// own drawings (a tulip picture for 503, the catalogue's pages for 816 with their media and
// trim boxes). Also the canvas with a selection, zoomed to 400 %, empty (the logo), with a
// text in editing, and three A4 pages flowing in 600 x 500.
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace layout_canvas_page {

// Loads layouts into a canvas and brings each page to one state worth a picture: fitted, zoomed,
// selected, in editing or in the middle of a drag. For a stored layout the prepare step signs in
// and caches the document; the build step then makes a CanvasPage, which loads it over an event
// bus of its own. Once the load is reported ready, a callback sets the zoom, the selection or a
// row of pointer steps, and settle() ends it. canvasShown() stays false until both have happened,
// so a page has to settle even when it has nothing to change.
constexpr qint64 kPorvelt = 2;
constexpr qint64 kWobbler = 3881;

// The gallery's pictures of the demo layouts: the tulips of 503 (1200 x 800) and the three
// pages of the catalogue 816 (2552 x 3579 pixels, media box 0, 0-216, 303 mm, trim box 3,
// 3-213, 300 mm, the bleed band tinted so the trim shows).
class GalleryLayoutImages final : public penrova::PenrovaImageProvider
{
public:
    // The last argument is not used: a picture comes in its one fixed size, and an id other than
    // these two gives no picture.
    QCoro::Task<std::optional<QImage>> getImage(QString imageId, int pageIndex, int) override
    {
        if (imageId == u"503")
            co_return tulips();
        if (imageId == u"816")
            co_return cataloguePage(pageIndex);
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<int>> getPageCount(QString imageId) override
    {
        co_return imageId == u"816" ? 3 : 1;
    }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString imageId, int) override
    {
        // The numbers are two corners in mm, so 3, 3, 213, 300 is a box of 210 x 297. Other ids
        // give a default rectangle, not nullopt.
        co_return imageId == u"816" ? PdfRect(3, 3, 213, 300) : PdfRect();
    }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString imageId, int) override
    {
        co_return imageId == u"816" ? PdfRect(0, 0, 216, 303) : PdfRect();
    }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString imageId) override
    {
        co_return imageId == u"816";
    }
    QCoro::Task<std::optional<QString>> browseImage(QString) override { co_return std::nullopt; }

    static QImage tulips()
    {
        QImage image(1200, 800, QImage::Format_RGB32);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 800);
        sky.setColorAt(0, QColor(0x9F, 0xD3, 0xF5));
        sky.setColorAt(1, QColor(0xE8, 0xF5, 0xE9));
        p.fillRect(image.rect(), sky);
        p.fillRect(QRect(0, 560, 1200, 240), QColor(0x4C, 0x8C, 0x3A));
        const QColor petals[] = {QColor(0xE5, 0x39, 0x35), QColor(0xFF, 0xC1, 0x07),
                                 QColor(0xD8, 0x1B, 0x60), QColor(0xFB, 0x8C, 0x00)};
        // Nine flowers 130 apart, from x = 80 to x = 1120, so that cups reaching 50 to either side
        // stay within the width of 1200. The tops go 300, 350, 400 and round again; the colours
        // repeat after four.
        for (int i = 0; i < 9; ++i) {
            const double x = 80 + i * 130;
            const double top = 300 + (i % 3) * 50;
            p.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 14));
            p.drawLine(QPointF(x, top + 60), QPointF(x, 620));
            p.setPen(Qt::NoPen);
            p.setBrush(petals[i % 4]);
            QPainterPath cup;
            cup.moveTo(x - 50, top);
            cup.quadTo(x - 55, top + 95, x, top + 100);
            cup.quadTo(x + 55, top + 95, x + 50, top);
            cup.lineTo(x + 25, top + 30);
            cup.lineTo(x, top - 10);
            cup.lineTo(x - 25, top + 30);
            cup.closeSubpath();
            p.drawPath(cup);
        }
        return image;
    }

    static QImage cataloguePage(int index)
    {
        QImage image(2552, 3579, QImage::Format_RGB32);
        // Pixels per mm, about 11.81: the 216 mm of the media box fill 2552 pixels, and 303 mm
        // come to 3579.9 against a height of 3579. What follows is laid out in mm times k, so the
        // picture agrees with the boxes given above.
        const double k = 2552.0 / 216.0;
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The bleed band outside the trim box.
        p.fillRect(image.rect(), QColor(0x00, 0xAE, 0xEF));
        const QRectF trim(3 * k, 3 * k, 210 * k, 297 * k);
        p.fillRect(trim, Qt::white);
        p.fillRect(QRectF(trim.left(), trim.top(), trim.width(), 60 * k), QColor(0x1A, 0x23, 0x7E));
        QFont title(QStringLiteral("Roboto"));
        title.setPixelSize(int(18 * k));
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(QRectF(trim.left() + 15 * k, trim.top(), trim.width(), 60 * k), Qt::AlignVCenter,
                   QStringLiteral("Catalogus  %1").arg(index + 1));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 2; ++col) {
                // In mm from the trim box the columns run from 15 to 100 and from 110 to 195,
                // which leaves 15 on the right as on the left. The rows start at 75, 147 and 219,
                // below the title band of 60, and the last ends at 281 of 297.
                const QRectF tile(trim.left() + (15 + col * 95) * k,
                                  trim.top() + (75 + row * 72) * k, 85 * k, 62 * k);
                p.fillRect(tile, QColor::fromHsv((row * 2 + col) * 50 % 360, 90, 235));
            }
        }
        return image;
    }
};

// Anna's session and the stored layout of "Wobbler rond.pdf", read once.
JsonMapPtr &wobbler()
{
    // Null until a read has succeeded; a CanvasPage given the null pointer loads an empty layout.
    static JsonMapPtr document;
    return document;
}

QCoro::Task<> readWobbler()
{
    // Comes before the look at the cache, so each call signs in, also when the layout was already
    // read for an earlier page.
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    if (wobbler())
        co_return;
    const std::optional<CorvanePenrovaDefinition> definition =
        co_await signedInWorld().client->corvanePenrovaDefinitionPersister.findById(kPorvelt,
                                                                                    kWobbler);
    if (!definition) {
        failPage(QStringLiteral("the layout of Wobbler rond.pdf does not read"));
        co_return;
    }
    wobbler() = std::make_shared<JsonMap>(definition->definition.data());
}

// A canvas over a state of its own, loading a document; `then` runs once it is shown.
class CanvasPage final : public QWidget
{
public:
    // The load starts in the constructor, and `then` runs at most once, on the first ready event.
    // It has to lead to settle(), at once or later, or shown() stays false.
    CanvasPage(QWidget *parent, JsonMapPtr document, std::function<void(CanvasPage &)> then = {})
        : QWidget(parent)
        , m_then(std::move(then))
    {
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        context.imageProvider = std::make_shared<GalleryLayoutImages>();
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
        m_canvas = new penrova::PenrovaCanvas(*m_state, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_canvas);
        // Listens before the load is fired, so the ready event cannot be missed however soon it
        // comes. Once m_shown is set, a further ready event does not run `then` again.
        m_ready = m_bus.listen<penrova::CanvasLoadReadyEvent>([this](const auto &) {
            if (!m_shown && m_then)
                m_then(*this);
            m_shown = true;
        });
        // A null document becomes an empty map, so a page without a layout goes through the same
        // load.
        m_bus.fire(penrova::LoadAction{document ? document : makeJsonMap()});
    }
    ~CanvasPage() override
    {
        // The canvas was built on the state and, as a child widget, would otherwise be deleted by
        // ~QWidget, after the members are gone. So it goes first, then the state, which was given
        // a pointer to m_bus.
        delete m_canvas;
        m_state.reset();
    }

    bool shown() const { return m_shown && m_settled; }
    void settle() { m_settled = true; }
    penrova::PenrovaEventBus &bus() { return m_bus; }
    penrova::CanvasModel &model() { return m_state->model(); }
    penrova::PenrovaCanvas &canvas() { return *m_canvas; }

private:
    penrova::PenrovaEventBus m_bus;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    penrova::PenrovaCanvas *m_canvas = nullptr;
    ZTSubscription m_ready;
    std::function<void(CanvasPage &)> m_then;
    bool m_shown = false;
    bool m_settled = false;
};

// Fitted: every page with its band in view. A new zoom flows the pages again in the new
// width, so the fit is taken twice.
void fit(CanvasPage &page)
{
    penrova::CanvasModel &model = page.model();
    const QSizeF view = QSizeF(page.canvas().surface()->size());
    for (int pass = 0; pass < 2; ++pass) {
        QRectF pages;
        for (const penrova::ElementModel *p : model.pages()) {
            const QRectF box(p->properties().offset,
                             p->properties().size + QSizeF(2 * 10.0, 2 * 10.0));
            pages = pages.isNull() ? box : pages.united(box);
        }
        // Without pages there is no extent to fit, and the zoom stays as it was.
        if (pages.isEmpty())
            return;
        // The smaller ratio wins, so that both directions fit. With pages reaching to 230 x 317 in
        // a view of 1280 x 800, the width allows 1280 / 240 = 5.33 and the height 800 / 327 =
        // 2.45, so the scale becomes 2.45.
        const double scale =
            std::min(view.width() / (pages.right() + 10), view.height() / (pages.bottom() + 10));
        model.setScale(scale);
        model.setOffset(QPointF(0, 0));
    }
}

// Takes the page itself or a widget that holds it. The first CanvasPage found decides, and finding
// none means not ready.
bool canvasShown(QWidget *widget)
{
    if (!widget)
        return false;
    // The page has no meta-object of its own: found by its type.
    if (auto *page = dynamic_cast<CanvasPage *>(widget))
        return page->shown();
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (auto *page = dynamic_cast<CanvasPage *>(child))
            return page->shown();
    }
    return false;
}

QWidget *wobblerPage(QWidget *parent, std::function<void(CanvasPage &)> then)
{
    // The order counts: `then` may overrule the fitted zoom, so it runs after fit(), and settle()
    // comes last, when this callback has nothing more to change.
    return new CanvasPage(parent, wobbler(), [then](CanvasPage &page) {
        fit(page);
        if (then)
            then(page);
        page.settle();
    });
}

// Three equal pages without elements. The page that loads them does not call fit(), so they are
// seen at the zoom the model has after loading.
const char *kThreeA4 = R"({"type": "penrova", "children": [
  {"type": "page", "id": "a", "fillColors": ["FFFFFFFF"], "size": {"width": 210.0, "height": 297.0}},
  {"type": "page", "id": "b", "fillColors": ["FFFFFFFF"], "size": {"width": 210.0, "height": 297.0}},
  {"type": "page", "id": "c", "fillColors": ["FFFFFFFF"], "size": {"width": 210.0, "height": 297.0}}]})";

const PageRegistration layoutCanvas{
    {.name = QStringLiteral("layout-canvas"),
     .title = QStringLiteral("The layout canvas over Wobbler rond.pdf, fitted"),
     .build = [](QWidget *parent) { return wobblerPage(parent, {}); },
     .size = {1280, 800},
     .prepare = &readWobbler,
     .settleMs = 500,
     .ready = &canvasShown}};

const PageRegistration layoutCanvasSelected{
    {.name = QStringLiteral("layout-canvas-selected"),
     .title = QStringLiteral("The layout canvas with the rectangle selected"),
     .build =
         [](QWidget *parent) {
             return wobblerPage(parent, [](CanvasPage &page) {
                 page.bus().fire(penrova::SelectByIdAction{QStringLiteral("wobbler-vlak")});
             });
         },
     .size = {1280, 800},
     .prepare = &readWobbler,
     .settleMs = 500,
     .ready = &canvasShown}};

const PageRegistration layoutCanvasZoom{{.name = QStringLiteral("layout-canvas-zoom-400"),
                                         .title = QStringLiteral("The layout canvas at 400 %"),
                                         .build =
                                             [](QWidget *parent) {
                                                 return wobblerPage(parent, [](CanvasPage &page) {
                                                     page.model().setScale(4);
                                                     page.model().setOffset(QPointF(-200, -600));
                                                 });
                                             },
                                         .size = {1280, 800},
                                         .prepare = &readWobbler,
                                         .settleMs = 500,
                                         .ready = &canvasShown}};

const PageRegistration layoutCanvasEmpty{
    {.name = QStringLiteral("layout-canvas-empty"),
     .title = QStringLiteral("The layout canvas without pages: the logo"),
     .build =
         [](QWidget *parent) {
             return new CanvasPage(parent, {}, [](CanvasPage &page) { page.settle(); });
         },
     .size = {1280, 800},
     .ready = &canvasShown}};

const PageRegistration layoutCanvasTextEdit{
    {.name = QStringLiteral("layout-canvas-text-edit"),
     .title = QStringLiteral("The layout canvas editing the title text"),
     .build =
         [](QWidget *parent) {
             return wobblerPage(parent, [](CanvasPage &page) {
                 page.model().setScale(3);
                 page.model().setOffset(QPointF(-20, -600));
                 // A layout without this id still settles and is shown, with no text in editing.
                 if (penrova::ElementModel *title =
                         page.model().elementById(QStringLiteral("wobbler-titel")))
                     title->setEditing(true);
             });
         },
     .size = {1280, 800},
     .prepare = &readWobbler,
     .settleMs = 500,
     .ready = &canvasShown}};

const PageRegistration layoutPageFlow{
    {.name = QStringLiteral("layout-page-flow"),
     .title = QStringLiteral("Three A4 pages flowing in 600 x 500"),
     .build =
         [](QWidget *parent) {
             return new CanvasPage(parent, parseJson(QByteArrayView(kThreeA4)).toMap(),
                                   [](CanvasPage &page) { page.settle(); });
         },
     .size = {600, 500},
     .ready = &canvasShown}};

// The pointer pages: Qt Test's mouse over the fitted canvas, each step once the one before it
// has been taken in (its commands delivered), the press of the last step held for the picture
// where the page shows a drag under way.
struct PointerStep
{
    // Left empty, the step runs as soon as its turn comes; otherwise it is asked again about every
    // 10 ms until it returns true.
    std::function<bool(CanvasPage &)> ready;
    std::function<void(CanvasPage &)> act;
};

void runSteps(CanvasPage &page, std::vector<PointerStep> steps, size_t next = 0)
{
    if (next == steps.size()) {
        page.settle();
        return;
    }
    // A step runs from the event loop and not from inside the one before, which leaves room for
    // queued commands to be delivered. With a click and a drag, one timer clicks, later ones ask
    // for the selection until it holds and then drag, and next == 2 settles the page. The page is
    // the timer's context, so destroying it also cancels the pending step.
    QTimer::singleShot(10, &page, [&page, steps = std::move(steps), next]() mutable {
        if (!steps[next].ready || steps[next].ready(page)) {
            steps[next].act(page);
            ++next;
        }
        runSteps(page, std::move(steps), next);
    });
}

// A point of an element's own frame on the surface.
QPoint onSurface(CanvasPage &page, const QString &id, QPointF local)
{
    const penrova::ElementModel *e = page.model().elementById(id);
    const penrova::PenrovaSceneGeometry::Entry *entry =
        e ? page.canvas().geometry().entry(e) : nullptr;
    if (!entry) {
        failPage(QStringLiteral("no element ") + id);
        return {};
    }
    // QTransform applies the left factor first: from the element's frame to the scene, then from
    // the scene to the surface. The element's own turn is part of the mapping, so a corner of a
    // turned element is found where it is drawn.
    return (entry->world * page.canvas().canvasTransform()).map(local).toPoint();
}

QPoint centreOf(CanvasPage &page, const QString &id)
{
    const QSizeF size = page.model().elementById(id)->properties().size;
    return onSurface(page, id, {size.width() / 2, size.height() / 2});
}

bool onlySelected(CanvasPage &page, const QString &id)
{
    const QList<penrova::ElementModel *> selection = page.model().selected();
    return selection.size() == 1 && selection.first()->id() == id;
}

PointerStep clickOn(const QString &id, Qt::KeyboardModifiers modifiers = {})
{
    return {{}, [id, modifiers](CanvasPage &page) {
                QTest::mouseClick(page.canvas().surface(), Qt::LeftButton, modifiers,
                                  centreOf(page, id));
            }};
}

// Pressed at `from`, moved by `by` in steps; released only when asked.
void dragOn(CanvasPage &page, QPoint from, QPoint by, bool release)
{
    QWidget *surface = page.canvas().surface();
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    // Multiplied before it is divided, so the sixth move ends exactly at from + by. For by = (30,
    // 20) the first move is (5, 3), rounded from 3.33, and the last (30, 20).
    for (int i = 1; i <= 6; ++i)
        QTest::mouseMove(surface, from + by * i / 6);
    if (release)
        QTest::mouseRelease(surface, Qt::LeftButton, {}, from + by);
}

// A page of the fitted canvas over "Wobbler rond.pdf" that runs its steps once shown.
GalleryPage pointerPage(const char *name, const char *title, std::vector<PointerStep> steps)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [steps](QWidget *parent) -> QWidget * {
                // wobbler() is read here, when the page is built, because it is still null when
                // the pages are registered. The steps are copied for each build, so a page built
                // again starts at its first step.
                return new CanvasPage(parent, wobbler(), [steps](CanvasPage &page) {
                    fit(page);
                    runSteps(page, steps);
                });
            },
            .size = {1280, 800},
            .prepare = &readWobbler,
            .settleMs = 500,
            .ready = &canvasShown};
}

// A click on the element, then, once it alone is selected, `then`.
std::vector<PointerStep> afterSelecting(const QString &id, std::function<void(CanvasPage &)> then)
{
    // The condition on the second step keeps `then` from acting before the click's selection has
    // reached the model.
    return {clickOn(id),
            {[id](CanvasPage &page) { return onlySelected(page, id); }, std::move(then)}};
}

QSizeF sizeOf(CanvasPage &page, const QString &id)
{
    return page.model().elementById(id)->properties().size;
}

// These ids stand above the registrations that pass them: globals of one file are initialised in
// the order of their definitions, and afterSelecting() copies the id at that moment.
const QString kRectangle = QStringLiteral("wobbler-vlak");
const QString kSticker = QStringLiteral("wobbler-sticker");

const PageRegistration layoutDragSnap{pointerPage(
    "layout-drag-snap", "The rectangle dragged 3 mm, snapped back onto its guides",
    afterSelecting(kRectangle, [](CanvasPage &page) {
        const double s = page.model().scale();
        // The scale turns mm into pixels: at 2.4, 3 mm are 7.2, rounded to 7 pixels down. The
        // button stays pressed, so the drag is still under way in the picture.
        dragOn(page, centreOf(page, kRectangle), QPoint(0, int(std::lround(3 * s))), false);
    }))};

const PageRegistration layoutResizeRotated{pointerPage(
    "layout-resize-rotated", "The turned sticker resized by its bottom-right handle",
    afterSelecting(kSticker, [](CanvasPage &page) {
        const double s = page.model().scale();
        const QSizeF size = sizeOf(page, kSticker);
        // Takes hold 3 pixels beyond the corner along both of the sticker's own axes; dividing by
        // the scale turns pixels into the element's units. Released here, so the picture shows the
        // finished resize.
        dragOn(page, onSurface(page, kSticker, {size.width() + 3 / s, size.height() + 3 / s}),
               QPoint(30, 20), true);
    }))};

const PageRegistration layoutRotating{pointerPage(
    "layout-rotating", "The rectangle turned by its knob to 23 degrees",
    afterSelecting(kRectangle, [](CanvasPage &page) {
        const double s = page.model().scale();
        const QSizeF size = sizeOf(page, kRectangle);
        // Takes hold 18 pixels inside the right edge at half height, whatever the zoom. The pull
        // goes straight down and grows with the square of the scale: at 2 it is 23 * 2 * 2 = 92
        // pixels.
        dragOn(page, onSurface(page, kRectangle, {size.width() - 18 / s, size.height() / 2}),
               QPoint(0, int(std::lround(23 * s * s))), false);
    }))};

std::vector<PointerStep> shiftClickingTheEllipse()
{
    std::vector<PointerStep> steps =
        afterSelecting(QStringLiteral("wobbler-rond"), [](CanvasPage &page) {
            QTest::mouseClick(page.canvas().surface(), Qt::LeftButton, Qt::ShiftModifier,
                              centreOf(page, QStringLiteral("wobbler-ovaal")));
        });
    // A step that does nothing itself: it holds back settle() until the selection has become the
    // single element `container` in place of the clicked circle.
    steps.push_back(
        {[](CanvasPage &page) { return onlySelected(page, QStringLiteral("container")); },
         [](CanvasPage &) {}});
    return steps;
}

const PageRegistration layoutMultiSelection{
    pointerPage("layout-multi-selection", "The circle and the ellipse selected by a Shift-click",
                shiftClickingTheEllipse())};

// The A5 page selected by a click on its empty part, then dragged over the A4.
std::vector<PointerStep> draggingTheA5()
{
    const QString a5 = QStringLiteral("wobbler-a5");
    return {{{},
             [a5](CanvasPage &page) {
                 QTest::mouseClick(page.canvas().surface(), Qt::LeftButton, {},
                                   onSurface(page, a5, {115, 120}));
             }},
            {[a5](CanvasPage &page) { return onlySelected(page, a5); },
             [a5](CanvasPage &page) {
                 // The same point as in the click, worked out again for this step. Moving by `over
                 // - from` ends the drag at (170, 120) in the A4's own frame, with the button
                 // still down.
                 const QPoint from = onSurface(page, a5, {115, 120});
                 const QPoint over = onSurface(page, QStringLiteral("wobbler-a4"), {170, 120});
                 dragOn(page, from, over - from, false);
             }}};
}

const PageRegistration layoutPageDrag{pointerPage(
    "layout-page-drag", "The A5 page dragged over the A4, which makes room", draggingTheA5())};

} // namespace layout_canvas_page
} // namespace zt::gallery
