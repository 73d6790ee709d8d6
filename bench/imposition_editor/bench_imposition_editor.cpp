// The imposition preview as the editor drives it: 30 changes of the columns of a 12 by 12
// template with crop marks, slug lines and cut lines, 100 ms apart, each timed from the change
// until its drawing is read (on the preview's worker) and painted, against the same createSvg call
// made directly plus reading and painting its SVG. A 16 ms probe on the UI thread gives the longest
// gap; the server counts the requests.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/imposition/zt_imposition_preview_request.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/imposition/zt_imposition_page_preview.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace zt::bench_imposition_editor {

constexpr qint64 kPorvelt = 2;
constexpr qint64 kVouwblad = 3981;
constexpr int kChanges = 30;
constexpr int kPaceMs = 100;
constexpr int kWaitMs = 10'000;

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;
double g_longestGapMs = 0;
qsizetype g_requests = 0;
int g_changes = 0;

std::shared_ptr<ZTImpositionParametersModel> makeTemplate()
{
    auto model = std::make_shared<ZTImpositionParametersModel>();
    model->setSheetWidth(ZTImpositionNumber::integer(1300));
    model->setSheetHeight(ZTImpositionNumber::integer(1800));
    model->setOutputDevice(QStringLiteral("grootformaat"));
    model->setColumns(ZTImpositionNumber::integer(12));
    model->setRows(ZTImpositionNumber::integer(12));
    model->setCropmarksAdd(true);
    model->setSluglinesAdd(true);
    model->setHorizontalLines({300, 600, 900, 1200, 1500});
    model->setVerticalLines({200, 400, 600, 800, 1000, 1200});
    return model;
}

qint64 customer()
{
    return kPorvelt;
}

// The editor's path: a change of the model until the preview has painted its drawing.
void BM_PreviewChanges(benchmark::State &state)
{
    const auto model = makeTemplate();
    ZTImpositionPreviewRequest request(*model, nullptr,
                                       {.client = g_world->client.get(),
                                        .bus = &g_world->bus,
                                        .customerId = &customer,
                                        .fileId = kVouwblad});
    ZTImpositionPagePreview preview(request);
    preview.resize(900, 800);
    preview.show();
    bench::runUntil([&] { return !request.isAsking() && !request.isPlaceholder(); }, kWaitMs);
    bench::runUntil([&] { return !preview.view()->isReading(); }, kWaitMs);
    int painted = 0;
    // The drawing read (on a worker) and taken by the view.
    QObject::connect(preview.view(), &ZTZoomableImageView::pictureChanged, &preview, [&] {
        preview.view()->repaint(); // the drawing on the screen, as the window's next paint
        ++painted;
    });
    QElapsedTimer probe;
    QTimer ticks;
    ticks.setInterval(16);
    qint64 last = 0;
    int tickCount = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = probe.elapsed();
        g_longestGapMs = std::max(g_longestGapMs, double(now - last - 16));
        last = now;
        ++tickCount;
    });
    for (auto _ : state) {
        state.PauseTiming();
        bench::runUntil([] { return false; }, kPaceMs);
        probe.start();
        last = 0;
        ticks.start();
        state.ResumeTiming();
        const int before = painted;
        model->setColumns(ZTImpositionNumber::integer(model->columns().value() == 12 ? 11 : 12));
        ++g_changes;
        bench::runUntil(
            [&] { return painted > before && !request.isAsking() && !preview.view()->isReading(); },
            kWaitMs);
        state.PauseTiming();
        // The tick after the paint closes the gap the paint made.
        const int ticked = tickCount;
        bench::runUntil([&] { return tickCount > ticked; }, kWaitMs);
        ticks.stop();
        state.ResumeTiming();
    }
    g_requests += request.requestCount() - 1; // less the first drawing's
}

// The same drawing asked directly, read and painted at the preview's size.
void BM_DirectDrawing(benchmark::State &state)
{
    const auto model = makeTemplate();
    QImage canvas(900, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        bench::runUntil([] { return false; }, kPaceMs);
        model->setColumns(ZTImpositionNumber::integer(model->columns().value() == 12 ? 11 : 12));
        const QString text = model->toJsonText();
        state.ResumeTiming();
        QString svg;
        bool done = false;
        const auto ask = [&]() -> QCoro::Task<> {
            svg = co_await g_world->client->corvaneImpositionGenerator.createSvg(
                kPorvelt, kVouwblad, text, false, false, false);
            done = true;
        };
        QCoro::Task<> asking = ask();
        zt::bench::runUntil([&done] { return done; }, kWaitMs);
        QSvgRenderer renderer(svg.toUtf8());
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(0, 0, 900, 800));
        benchmark::DoNotOptimize(canvas.bits());
    }
}

BENCHMARK(BM_PreviewChanges)->Iterations(kChanges)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectDrawing)->Iterations(kChanges)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace zt::bench_imposition_editor

int main(int argc, char **argv)
{
    using namespace zt::bench_imposition_editor;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    g_server = new zt::bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES));
    if (g_server->address().isEmpty()) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    g_world = zt::bench::annaSignedIn(g_server->address());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "a change until painted / the same drawing made directly",
                          "BM_PreviewChanges", "BM_DirectDrawing", "goal at most 1.3");
    std::printf("longest UI gap (16 ms probe): %.1f ms, goal at most 50\n", g_longestGapMs);
    std::printf("preview requests: %lld for %d changes\n", static_cast<long long>(g_requests),
                g_changes);
    delete g_world;
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
