/*
 * Support for the canvas tests: painting into an image and sampling it, and fixtures that hold
 * either a bare canvas model or a whole canvas widget. The model fixture reads its document
 * directly; the widget fixture loads it through the bus and waits for the ready event. Bus
 * messages are delivered from microtasks, so the helpers drain those before looking at results. In
 * both fixtures the bus is declared before what uses it and so is destroyed after it.
 */
#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/models/canvas_model.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zt::penrova::testing {

// The fixtures' make and load expect a JSON object here; make dereferences the result at once.
inline JsonMapPtr objectOf(const char *json)
{
    return parseJson(QByteArrayView(json)).toMap();
}

// A picture of a painting in canvas units, `pixels` per unit, on white.
struct Drawn
{
    QImage image;
    double pixels = 4;

    static Drawn of(const QSizeF &size, const std::function<void(QPainter &)> &paint,
                    double pixels = 4, QPointF origin = {})
    {
        Drawn d;
        d.pixels = pixels;
        // The origin acts as a margin on both sides. A size of 10 x 5 with origin (2, 1) at 4
        // pixels per unit gives (10 + 4) * 4 = 56 by (5 + 2) * 4 = 28. Rounding up keeps a partly
        // covered last pixel.
        d.image = QImage(int(std::ceil((size.width() + 2 * origin.x()) * pixels)),
                         int(std::ceil((size.height() + 2 * origin.y()) * pixels)),
                         QImage::Format_ARGB32_Premultiplied);
        d.image.fill(Qt::white);
        QPainter p(&d.image);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling before translating keeps the origin in canvas units: with 4 pixels per unit an
        // origin of (2, 1) puts the point (0, 0) at pixel (8, 4).
        p.scale(pixels, pixels);
        p.translate(origin);
        paint(p);
        return d;
    }
    // The colour at a point in canvas units (the origin's shift included by the caller).
    QColor at(double x, double y) const
    {
        // At 4 pixels per unit (2.5, 1) reads pixel (10, 4). Points outside the picture are
        // clamped and give the colour of the nearest edge pixel.
        return image.pixelColor(std::clamp(int(x * pixels), 0, image.width() - 1),
                                std::clamp(int(y * pixels), 0, image.height() - 1));
    }
    // Not the opposite of white: an antialiased edge in light grey is neither dark nor white.
    bool dark(double x, double y) const { return at(x, y).lightness() < 128; }
    bool white(double x, double y) const { return at(x, y) == QColor(Qt::white); }
    // Compares exactly, so one faintly tinted pixel is enough to make the picture not blank.
    bool blank() const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != 0xFFFFFFFFu)
                    return false;
        return true;
    }
};

// A canvas model of its own with one document.
class CanvasModelFixture : public ::testing::Test
{
protected:
    // A failing ASSERT_TRUE leaves only this method, not the test that called it.
    void make(const char *json)
    {
        PenrovaEditorContext context;
        context.bus = &bus;
        canvas = std::make_unique<CanvasModel>(std::move(context));
        const PenrovaReadResult read = canvas->fromMap(*objectOf(json));
        ASSERT_TRUE(read.ok());
        drainMicrotasks();
    }
    // The id must be in the loaded document; a failed lookup is reported with the id.
    ElementModel &element(const QString &id)
    {
        ElementModel *m = canvas->elementById(id);
        EXPECT_TRUE(m) << qPrintable(id);
        return *m;
    }
    PenrovaEventBus bus;
    std::unique_ptr<CanvasModel> canvas;
};

} // namespace zt::penrova::testing

#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"

#include "zt_until.h"

namespace zt::penrova::testing {

// Pictures by image id, each request counted by its key; an id in `broken` throws.
class TablePictures final : public PenrovaImageProvider
{
public:
    QCoro::Task<std::optional<QImage>> getImage(QString imageId, int pageIndex, int) override
    {
        // Noted before the outcome is decided, so broken and unknown ids are counted too. Page 0
        // of "p1" is noted as "p1:0"; the last argument is not part of the key.
        requests << imageId + u':' + QString::number(pageIndex);
        if (broken.contains(imageId))
            throw std::runtime_error("no such picture");
        // An unknown id is no error: it answers nullopt, unlike the exception for a broken one.
        co_return pictures.contains(imageId) ? std::optional<QImage>(pictures.value(imageId))
                                             : std::nullopt;
    }
    QCoro::Task<std::optional<int>> getPageCount(QString) override { co_return 1; }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString) override { co_return false; }
    QCoro::Task<std::optional<QString>> browseImage(QString) override { co_return std::nullopt; }

    QHash<QString, QImage> pictures;
    QStringList broken;
    QStringList requests;
};

// Heard on a bus, in firing order.
template <class M>
struct Heard
{
    // The listener holds this, so a Heard must stay where it was built and not be copied or moved.
    explicit Heard(PenrovaEventBus &bus)
        : subscription(bus.listen<M>([this](const M &m) { messages.push_back(m); }))
    {}
    // Declared before the subscription, so the list exists before the first message and is
    // destroyed only after listening has ended.
    std::vector<M> messages;
    ZTSubscription subscription;
};

// A canvas widget over a canvas state of its own, 400 x 300 unless resized.
class CanvasWidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override { make(); }
    void make(bool shown = true)
    {
        // The canvas was built on a reference to the state, so it goes first. A test may call make
        // again for a fresh pair on the same bus and the same pictures.
        canvas.reset();
        state.reset();
        PenrovaEditorContext context;
        context.bus = &bus;
        context.imageProvider = pictures;
        state = std::make_unique<PenrovaCanvasState>(std::move(context));
        canvas = std::make_unique<PenrovaCanvas>(*state);
        canvas->resize(400, 300);
        if (shown)
            canvas->show();
    }
    void TearDown() override
    {
        canvas.reset();
        state.reset();
        // Runs what is still queued while the bus and the pictures exist; they are members and
        // outlive TearDown.
        drainMicrotasks();
    }
    // Loads a document through the bus and waits for its ready event.
    void load(const char *json)
    {
        // Waiting for more than the earlier count keeps the ready event of a previous load from
        // satisfying this one.
        const size_t before = ready.messages.size();
        bus.fire(LoadAction{objectOf(json)});
        drainMicrotasks();
        ASSERT_TRUE(waitUntil([&] { return ready.messages.size() > before; }))
            << "ready after the load";
    }
    ElementModel &element(const QString &id)
    {
        ElementModel *m = state->model().elementById(id);
        EXPECT_TRUE(m) << qPrintable(id);
        return *m;
    }
    // The surface as drawn now.
    QImage drawn() const { return canvas->surface()->grab().toImage(); }
    // A point of an element's box (0..1 of its width and height) on the surface.
    QPoint at(const QString &id, double fx, double fy)
    {
        const ElementModel &e = element(id);
        const PenrovaSceneGeometry::Entry *entry = canvas->geometry().entry(&e);
        EXPECT_TRUE(entry) << qPrintable(id);
        const QPointF local(e.properties().size.width() * fx, e.properties().size.height() * fy);
        // The left matrix applies first: element to canvas, then canvas to surface. For a 40 x 20
        // element, at(id, 0.5, 0.5) starts from the local point (20, 10), so rotation and zoom are
        // both taken into account.
        return (entry->world * canvas->canvasTransform()).map(local).toPoint();
    }

    PenrovaEventBus bus;
    // Shared with each state that make creates, so pictures and counted requests carry over when a
    // test builds the canvas again.
    std::shared_ptr<TablePictures> pictures = std::make_shared<TablePictures>();
    Heard<CanvasLoadReadyEvent> ready{bus};
    std::unique_ptr<PenrovaCanvasState> state;
    std::unique_ptr<PenrovaCanvas> canvas;
};

} // namespace zt::penrova::testing
