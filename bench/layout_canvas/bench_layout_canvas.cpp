// The layout canvas painting the shared page of a thousand shapes in a 1280 x 800 window: a
// whole repaint at zoom 1 (the whole page in view) and at zoom 4, each against a bare widget
// painting the same shapes with the same fills, tints, strokes and turns and nothing culled;
// and one pan step of 10 pixels at zoom 1 against the canvas's whole repaint. Each paint is
// asked and then delivered at once, as the window system would.
#include "../common/bench_bare_shapes.h"
#include "../common/bench_canvas_world.h"
#include "../common/bench_summary.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_penrova_widgets/painters/penrova_painters.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace zt;

namespace {

using bench::CanvasWorld;
using bench::flushPaints;
constexpr QSize kWindow = bench::kCanvasWindow;

void canvasRepaint(benchmark::State &state, double scale)
{
    CanvasWorld world;
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        return;
    }
    world.zoom(scale);
    QWidget *surface = world.canvas().surface();
    const int before = world.canvas().wholePaints();
    for (auto _ : state)
        surface->repaint();
    if (world.canvas().wholePaints() == before)
        state.SkipWithError("nothing was painted");
}

void bareRepaint(benchmark::State &state, double scale)
{
    CanvasWorld world;
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        return;
    }
    bench::BareShapes bare(world.model());
    bare.scale = scale;
    bare.resize(kWindow);
    bare.show();
    // Exposed, as the canvas's window is by its load.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    bare.paints = 0;
    for (auto _ : state)
        bare.repaint();
    if (bare.paints == 0)
        state.SkipWithError("nothing was painted");
}

void BM_CanvasZoom1(benchmark::State &state)
{
    canvasRepaint(state, 1);
}
void BM_BareZoom1(benchmark::State &state)
{
    bareRepaint(state, 1);
}
void BM_CanvasZoom4(benchmark::State &state)
{
    canvasRepaint(state, 4);
}
void BM_BareZoom4(benchmark::State &state)
{
    bareRepaint(state, 4);
}

void BM_CanvasPanStep(benchmark::State &state)
{
    CanvasWorld world;
    if (!world.loaded()) {
        state.SkipWithError("the page did not load");
        return;
    }
    world.zoom(1);
    double dx = 10;
    for (auto _ : state) {
        // Back and forth, so the page stays in view.
        world.model().setOffset(world.model().offset() + QPointF(dx, 0));
        dx = -dx;
        flushPaints(&world.canvas());
    }
}

BENCHMARK(BM_CanvasZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareZoom1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasZoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareZoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasPanStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "canvas repaint at zoom 1 / bare painting", "BM_CanvasZoom1",
                          "BM_BareZoom1", "goal at most 2");
    zt::bench::printRatio(summary, "canvas repaint at zoom 4 / bare painting", "BM_CanvasZoom4",
                          "BM_BareZoom4", "goal at most 2");
    zt::bench::printRatio(summary, "pan step of 10 px / canvas repaint at zoom 1",
                          "BM_CanvasPanStep", "BM_CanvasZoom1", "goal at most 0.5");
    return 0;
}
