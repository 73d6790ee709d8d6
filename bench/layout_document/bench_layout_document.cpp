// The layout editor's reload cycle: a 500-element document (5 pages; texts with their metrics
// and text flow, images, shapes, groups three deep) read from its text into the canvas model
// and written back with its state to text, against parsing and writing the same text as plain
// JSON. Prints the time ratio.
#include "../common/bench_layout_document.h"
#include "../common/bench_summary.h"
#include "pkg_penrova/models/canvas_model.h"

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace zt;

namespace {

// The document as the editor stores it.
const QByteArray &documentText()
{
    static const QByteArray text = [] {
        penrova::CanvasModel canvas({});
        if (!canvas.fromMap(*bench::LayoutDocumentMaker(7).document(500, 5)).ok())
            std::abort();
        return writeJson(JsonValue(canvas.toMap()));
    }();
    return text;
}

void BM_PlainJson(benchmark::State &state)
{
    const QByteArray &text = documentText();
    for (auto _ : state) {
        const JsonValue value = parseJson(QByteArrayView(text));
        const QByteArray written = writeJson(value);
        benchmark::DoNotOptimize(written.size());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_CanvasReload(benchmark::State &state)
{
    const QByteArray &text = documentText();
    penrova::CanvasModel canvas({});
    for (auto _ : state) {
        const JsonValue value = parseJson(QByteArrayView(text));
        if (!canvas.fromMap(*value.toMap()).ok())
            state.SkipWithError("the document did not read");
        const QByteArray written = writeJson(JsonValue(canvas.toMap(true)));
        benchmark::DoNotOptimize(written.size());
        // The earlier generation goes as it would between two frames.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["elements"] = double(canvas.elements().size());
}

BENCHMARK(BM_PlainJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanvasReload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The level the program runs at (initLogging): no document dump is encoded.
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    std::printf("figure: layout document: %lld bytes\n",
                static_cast<long long>(documentText().size()));
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "layout reload (read, write with state) / plain JSON",
                          "BM_CanvasReload", "BM_PlainJson", "goal at most 2");
    return 0;
}
