// The layout canvas painting the shared page of a thousand shapes in a 1280 x 800 window: a
// whole repaint at zoom 1 (the whole page in view) and at zoom 4, each against a bare widget
// painting the same shapes with the same fills, tints, strokes and turns and nothing culled;
// and one pan step of 10 pixels at zoom 1 against the canvas's whole repaint. Each paint is
// asked and then delivered at once, as the window system would.
#include "../common/bench_bare_shapes.h"
#include "../common/bench_layout_document.h"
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

constexpr QSize kWindow(1280, 800);

const JsonMapPtr &shapesDocument()
{
    static const JsonMapPtr document = bench::LayoutDocumentMaker(11).shapesPage(1000);
    return document;
}

// Delivers the paints the window has asked for.
void flushPaints(QWidget *window)
{
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

class CanvasWorld
{
public:
    CanvasWorld()
    {
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
        m_canvas = std::make_unique<penrova::PenrovaCanvas>(*m_state);
        m_canvas->resize(kWindow);
        m_canvas->show();
        m_ready = m_bus.listen<penrova::CanvasLoadReadyEvent>(
            [this](const penrova::CanvasLoadReadyEvent &) { ++m_readies; });
        m_bus.fire(penrova::LoadAction{shapesDocument()});
        for (int i = 0; i < 100 && m_readies == 0; ++i) {
            QCoreApplication::processEvents();
            drainMicrotasks();
        }
        flushPaints(m_canvas.get());
    }
    bool loaded() const { return m_readies > 0 && !m_state->model().pages().isEmpty(); }
    penrova::CanvasModel &model() { return m_state->model(); }
    penrova::PenrovaCanvas &canvas() { return *m_canvas; }
    // The page in view from the top left: at zoom 1 all of it.
    void zoom(double scale)
    {
        model().setScale(scale);
        model().setOffset(QPointF(0, 0));
        flushPaints(m_canvas.get());
    }

private:
    penrova::PenrovaEventBus m_bus;
    int m_readies = 0;
    ZTSubscription m_ready;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    std::unique_ptr<penrova::PenrovaCanvas> m_canvas;
};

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
