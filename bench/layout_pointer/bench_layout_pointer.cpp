// The layout canvas's pointer input over the shared page of a thousand shapes in a 1280 x 800
// window: one drag step (a 1 px mouse move on the selected rectangle, snapping on, until the
// canvas has repainted) at zoom 1 and at zoom 4, each against a bare widget that moves one of
// the same shapes by 1 px and repaints the same region (the shape's page, whose guides follow
// a selected element); the hit test of one position with one element selected (its handles
// first), the mean over 100 positions, and a hover move with its cursor, each against one
// whole repaint of the canvas at zoom 1.
#include "../common/bench_bare_shapes.h"
#include "../common/bench_canvas_world.h"
#include "../common/bench_summary.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/input/penrova_hit_test.h"
#include "pkg_penrova/input/penrova_pointer_input.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

using namespace zt;

namespace {

using bench::CanvasWorld;
using bench::flushPaints;
constexpr QSize kWindow = bench::kCanvasWindow;

// The canvas over the shapes page, at a zoom, with a rectangle selected.
class PointerWorld : public CanvasWorld
{
public:
    void zoomTo(double scale)
    {
        zoom(scale);
        settle();
        flushPaints(&canvas());
    }
    // The first unturned rectangle wholly in view, selected.
    penrova::ElementModel *selectRectangle()
    {
        const QRectF view(QPointF(0, 0), QSizeF(kWindow));
        for (penrova::ElementModel *e : model().pages().first()->children()) {
            if (e->type() != penrova::ElementType::rectangle || e->properties().angle != 0)
                continue;
            const QSizeF size = e->properties().size;
            if (!view.contains(onSurface(*e, {0, 0})) ||
                !view.contains(onSurface(*e, {size.width(), size.height()})))
                continue;
            bus().fire(penrova::SelectByIdAction{e->id()});
            settle();
            flushPaints(&canvas());
            return e;
        }
        return nullptr;
    }
    QPointF onSurface(const penrova::ElementModel &e, QPointF local)
    {
        const penrova::PenrovaSceneGeometry::Entry *entry = canvas().geometry().entry(&e);
        return (entry->world * canvas().canvasTransform()).map(local);
    }
};

void sendMouse(QWidget *surface, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
}

void canvasDragStep(benchmark::State &state, double scale)
{
    PointerWorld world;
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        return;
    }
    world.zoomTo(scale);
    penrova::ElementModel *rectangle = world.selectRectangle();
    if (!rectangle) {
        state.SkipWithError("no rectangle in view");
        return;
    }
    QWidget *surface = world.canvas().surface();
    const QSizeF size = rectangle->properties().size;
    const QPointF from = world.onSurface(*rectangle, {size.width() / 2, size.height() / 2});
    sendMouse(surface, QEvent::MouseButtonPress, from, Qt::LeftButton);
    const int before = world.canvas().wholePaints() + world.canvas().partPaints();
    double dx = 1;
    QPointF at = from;
    for (auto _ : state) {
        // Back and forth, so the rectangle stays where it was found.
        at += QPointF(dx, 0);
        dx = -dx;
        sendMouse(surface, QEvent::MouseMove, at, Qt::LeftButton);
        // What the step fired (the element's change and move events) is delivered too.
        drainMicrotasks();
        flushPaints(&world.canvas());
    }
    sendMouse(surface, QEvent::MouseButtonRelease, at, Qt::NoButton);
    if (world.canvas().wholePaints() + world.canvas().partPaints() == before)
        state.SkipWithError("nothing was painted");
}

void bareDragStep(benchmark::State &state, double scale)
{
    PointerWorld world;
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        return;
    }
    bench::BareShapes bare(world.model());
    bare.scale = scale;
    bare.resize(kWindow);
    bare.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    bare.paints = 0;
    double dx = 1 / scale;
    for (auto _ : state) {
        bare.shapes[0].offset += QPointF(dx, 0);
        dx = -dx;
        bare.update(bare.pageArea());
        flushPaints(&bare);
    }
    if (bare.paints == 0)
        state.SkipWithError("nothing was painted");
}

void BM_CanvasDragStepZoom1(benchmark::State &state)
{
    canvasDragStep(state, 1);
}
void BM_BareDragStepZoom1(benchmark::State &state)
{
    bareDragStep(state, 1);
}
void BM_CanvasDragStepZoom4(benchmark::State &state)
{
    canvasDragStep(state, 4);
}
void BM_BareDragStepZoom4(benchmark::State &state)
{
    bareDragStep(state, 4);
}

void BM_CanvasRepaintZoom1(benchmark::State &state)
{
    PointerWorld world;
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        return;
    }
    world.zoomTo(1);
    world.selectRectangle();
    QWidget *surface = world.canvas().surface();
    for (auto _ : state)
        surface->repaint();
}

// A hundred positions over the page, in a grid.
QList<QPointF> positions()
{
    QList<QPointF> list;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            list.append(QPointF(20 + x * 100, 20 + y * 68));
    return list;
}

void BM_HitTest(benchmark::State &state)
{
    PointerWorld world;
    if (!world.loaded() || !world.selectRectangle()) {
        state.SkipWithError("the page did not load");
        return;
    }
    const penrova::PenrovaHitTest test(world.model(), world.canvas().geometry());
    const QList<QPointF> at = positions();
    const QList<penrova::ElementModel *> pages = world.state().pagesInDrawingOrder();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(test.at(at[i], pages));
        i = (i + 1) % at.size();
    }
}

void BM_HoverMove(benchmark::State &state)
{
    PointerWorld world;
    if (!world.loaded() || !world.selectRectangle()) {
        state.SkipWithError("the page did not load");
        return;
    }
    QWidget *surface = world.canvas().surface();
    const QList<QPointF> at = positions();
    qsizetype i = 0;
    for (auto _ : state) {
        sendMouse(surface, QEvent::MouseMove, at[i], Qt::NoButton);
        benchmark::DoNotOptimize(surface->cursor().shape());
        i = (i + 1) % at.size();
    }
}

BENCHMARK(BM_CanvasDragStepZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDragStepZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasDragStepZoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDragStepZoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasRepaintZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverMove)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "drag step at zoom 1 / bare move and repaint",
                          "BM_CanvasDragStepZoom1", "BM_BareDragStepZoom1", "goal at most 2");
    zt::bench::printRatio(summary, "drag step at zoom 4 / bare move and repaint",
                          "BM_CanvasDragStepZoom4", "BM_BareDragStepZoom4", "goal at most 2");
    // Microseconds against milliseconds: the figures with their own unit, so they do not round
    // to nothing.
    const auto microseconds = [&](const char *label, const std::string &a, const char *goal) {
        const double *x = summary.seconds(a);
        const double *y = summary.seconds("BM_CanvasRepaintZoom1");
        if (x && y)
            zt::bench::printRatioIn(label, *x * 1e6, *y * 1e6, "us", goal);
    };
    microseconds("hit test of one position / canvas repaint at zoom 1", "BM_HitTest",
                 "goal at most 0.02");
    microseconds("hover move with its cursor / canvas repaint at zoom 1", "BM_HoverMove",
                 "goal at most 0.05");
    return 0;
}
