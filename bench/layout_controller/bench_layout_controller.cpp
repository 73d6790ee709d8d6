// The canvas controller's structural edits on the shared page of a thousand shapes, headless:
// adding a circle beside a selected element and wrapping a second selected element into the
// multi-selection container, each from the command to CanvasLoadReadyEvent (the reload cycle:
// serialise with state, edit the map, copy it through JSON text, read it as a new document,
// the after-load pass), against writing the same document as JSON text and reading it back
// with the project's writer and reader. Prints the time ratios.
#include "../common/bench_layout_document.h"
#include "../common/bench_summary.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace zt;

namespace {

const JsonMapPtr &shapesDocument()
{
    static const JsonMapPtr document = bench::LayoutDocumentMaker(11).shapesPage(1000);
    return document;
}

// A canvas state on its own bus, frames in the next microtask as without a widget.
class Canvas
{
public:
    Canvas()
        : m_ready(m_bus.listen<penrova::CanvasLoadReadyEvent>(
              [this](const penrova::CanvasLoadReadyEvent &) { ++m_readies; }))
    {
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
    }

    // Fires the message and runs what it starts until the canvas reports the document shown.
    template <class M>
    bool untilReady(M message)
    {
        const int before = m_readies;
        m_bus.fire(std::move(message));
        drainMicrotasks();
        // The generation the load replaced goes, as it would between two frames.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_readies > before;
    }
    template <class M>
    void run(M message)
    {
        m_bus.fire(std::move(message));
        drainMicrotasks();
    }
    penrova::CanvasModel &model() { return m_state->model(); }
    QString shape(int index) { return model().pages().first()->children()[index]->id(); }
    // The shared page again with the shape selected.
    bool reset(int selected)
    {
        if (!untilReady(penrova::LoadAction{shapesDocument()}))
            return false;
        run(penrova::SelectByIdAction{shape(selected)});
        return model().selected().size() == 1;
    }

private:
    penrova::PenrovaEventBus m_bus;
    int m_readies = 0;
    ZTSubscription m_ready;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
};

void BM_PlainJson(benchmark::State &state)
{
    Canvas canvas;
    if (!canvas.reset(0))
        state.SkipWithError("the page did not load");
    const JsonValue document(canvas.model().toMap(true));
    for (auto _ : state) {
        const QByteArray text = writeJson(document);
        const JsonValue read = parseJson(QByteArrayView(text));
        benchmark::DoNotOptimize(read.toMap()->size());
    }
    state.counters["elements"] = double(canvas.model().elements().size());
}

void BM_AddCircle(benchmark::State &state)
{
    Canvas canvas;
    for (auto _ : state) {
        state.PauseTiming();
        if (!canvas.reset(500))
            state.SkipWithError("the page did not load");
        state.ResumeTiming();
        if (!canvas.untilReady(penrova::AddCircleAction{}))
            state.SkipWithError("no load came");
    }
    state.counters["elements"] = double(canvas.model().elements().size());
}

void BM_WrapSecondSelected(benchmark::State &state)
{
    Canvas canvas;
    for (auto _ : state) {
        state.PauseTiming();
        if (!canvas.reset(500))
            state.SkipWithError("the page did not load");
        const QString second = canvas.shape(501);
        state.ResumeTiming();
        if (!canvas.untilReady(penrova::SelectByIdAction{second}))
            state.SkipWithError("no load came");
    }
    if (!canvas.model().elementById(QStringLiteral("container")))
        state.SkipWithError("nothing was wrapped");
}

BENCHMARK(BM_PlainJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapSecondSelected)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The level the program runs at (initLogging): no document dump is encoded.
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    std::printf("figure: shapes page: %lld bytes\n",
                static_cast<long long>(writeJson(JsonValue(shapesDocument())).size()));
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "add circle, command to ready / JSON write and read",
                          "BM_AddCircle", "BM_PlainJson", "goal at most 4");
    zt::bench::printRatio(summary, "wrap a second selected element / JSON write and read",
                          "BM_WrapSecondSelected", "BM_PlainJson", "goal at most 4");
    return 0;
}
