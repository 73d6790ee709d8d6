// The layout formatter over 200 A4 layouts (20 shapes, 6 texts and a picture each), without its
// pauses, on the canvas host the dialog uses, against the same work made directly: the same
// file and layout look-ups, the same load and reformat on the same canvas, the same document
// map and token JSON and the same three stores and render calls, one file after the other. Both
// sides run against the loopback test server on its own thread. A 16 ms probe on the UI thread
// gives each side's longest gap; the direct side also times the server's render calls.
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_layout_document.h"
#include "../common/bench_summary.h"
#include "bench_penrova_host.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/penrova/zt_penrova_formatter_run.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace zt::bench_penrova_formatter {

using bench::kPorvelt;
constexpr int kFiles = 200;
constexpr int kWaitMs = 600'000;

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;
QList<qint64> g_ids;

struct Gaps
{
    double formatter = 0; // ms
    double direct = 0;
};
Gaps g_gaps;
std::vector<double> g_renderMs; // per file, the direct side's toPDF calls

// What both sides work with: the canvas host in a window of the dialog's size.
struct Host : bench::PenrovaHostWindow
{
    Host()
        : PenrovaHostWindow(*g_world, QSize(900, 600))
    {}
};

// The run, without pauses, over the 200 files.
void BM_FormatterRun(benchmark::State &state)
{
    Host host;
    for (auto _ : state) {
        bench::GapProbe probe;
        ZTPenrovaFormatterRun run(
            *host.canvas,
            {.client = g_world->client.get(), .files = &host.files, .bus = &g_world->bus}, g_ids,
            {.start = std::chrono::milliseconds(0), .pause = std::chrono::milliseconds(0)});
        run.schedule();
        bench::runUntil([&] { return run.isFinished(); }, kWaitMs);
        g_gaps.formatter = std::max(g_gaps.formatter, probe.stopMs());
        if (!run.failedNames().isEmpty())
            state.SkipWithError(run.failureText().toStdString().c_str());
    }
    state.counters["files"] = kFiles;
}

// One file's steps, awaited one after the other, as the run makes them.
QCoro::Task<bool> formatDirectly(Host &host, qint64 id)
{
    Client &client = *g_world->client;
    const RecordPtr<CorvaneFile> file = co_await host.files.fetchById(id, {.ifNotPresent = false});
    if (!file)
        co_return false;
    const auto layout = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvanePenrovaDefinitionPersister.findById(kPorvelt, id); });
    if (!layout)
        co_return false;
    if (!co_await host.canvas->loadAndWait(std::make_shared<JsonMap>(layout->definition.data())))
        co_return false;
    co_await host.canvas->reformat();
    const JsonMapPtr document = host.canvas->documentMap();
    const QByteArray tokens = co_await host.canvas->tokenJson({});
    CorvanePenrovaDefinition definition = *layout;
    definition.definition = JsonBlob(*document);
    const auto stored = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvanePenrovaDefinitionPersister.update(definition); });
    const CorvaneFile sent = *file;
    const auto saved = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvaneFilePersister.update(sent, true); });
    QElapsedTimer render;
    render.start();
    const auto rendered = co_await ZTClientCallMixin::doClientCall([&] {
        return client.corvanePenrova.toPDF(kPorvelt, sent.parentId.value_or(0), id,
                                           JsonBlob::fromString(QByteArrayView(tokens)));
    });
    g_renderMs.push_back(double(render.nsecsElapsed()) / 1e6);
    co_return stored.valueOr(false) && saved.valueOr(false) && rendered.valueOr(false);
}

void BM_DirectCalls(benchmark::State &state)
{
    Host host;
    for (auto _ : state) {
        const bool ok = bench::runProbed(
            [&]() -> QCoro::Task<bool> {
                bool all = true;
                for (qint64 id : g_ids)
                    all = co_await formatDirectly(host, id) && all;
                co_return all;
            },
            g_gaps.direct, kWaitMs);
        if (!ok)
            state.SkipWithError("a file was not formatted");
    }
    state.counters["files"] = kFiles;
}

BENCHMARK(BM_FormatterRun)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCalls)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The 200 layout files beside the wobbler in its folder, each with its own generated layout.
void fill(ServedFixtures &served)
{
    bench::LayoutDocumentMaker maker(126);
    for (int i = 0; i < kFiles; ++i) {
        g_ids.append(bench::addLayoutFile(
            served, QStringLiteral("Formatteer %1.pdf").arg(i, 3, 10, QChar(u'0')),
            maker.a4Page(20, 6, QStringLiteral("503"))));
    }
}

} // namespace zt::bench_penrova_formatter

int main(int argc, char **argv)
{
    using namespace zt::bench_penrova_formatter;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    g_server = new zt::bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, &fill);
    if (g_server->address().isEmpty() || g_ids.size() != kFiles) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    g_world = zt::bench::annaSignedIn(g_server->address());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "formatter run / the same calls made directly",
                          "BM_FormatterRun", "BM_DirectCalls", "goal at most 1.3");
    if (const double *run = summary.seconds("BM_FormatterRun"))
        std::printf("figure: formatter per file: %.1f ms\n", *run * 1e3 / kFiles);
    std::printf("figure: longest UI gap (16 ms probe): formatter %.1f ms, direct %.1f ms, goal at "
                "most 50\n",
                g_gaps.formatter, g_gaps.direct);
    std::printf("figure: render call (toPDF) per file: median %.1f ms\n",
                zt::bench::median(g_renderMs));
    delete g_world;
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
