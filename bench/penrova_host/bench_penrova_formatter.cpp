// The layout formatter over 200 A4 layouts (20 shapes, 6 texts and a picture each), without its
// pauses, on the canvas host the dialog uses, against the same work made directly: the same
// file and layout look-ups, the same load and reformat on the same canvas, the same document
// map and token JSON and the same three stores and render calls, one file after the other. Both
// sides run against the loopback test server on its own thread. A 16 ms probe on the UI thread
// gives each side's longest gap; the direct side also times the server's render calls.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_layout_document.h"
#include "../common/bench_summary.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/penrova/zt_penrova_formatter_run.h"
#include "core/penrova/zt_penrova_image_provider.h"
#include "core/services/file_download_service.h"
#include "core/stores/files_store.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/penrova/zt_penrova_canvas_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace zt::bench_penrova_formatter {

constexpr qint64 kPorvelt = 2;
constexpr qint64 kWobbler = 3881;       // its record is the model of the generated files
constexpr qint64 kWobblerLayout = 3884; // and its layout's of theirs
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

class Porvelt final : public IStoreUserInfo
{
public:
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return kPorvelt; }
};

// The longest time between two firings of a 16 ms timer while it runs, less the 16 ms.
class GapProbe
{
public:
    GapProbe()
    {
        m_timer.setInterval(16);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.nsecsElapsed());
            m_clock.restart();
        });
        m_clock.start();
        m_timer.start();
    }
    double stopMs()
    {
        m_longest = std::max(m_longest, m_clock.nsecsElapsed());
        m_timer.stop();
        return std::max(0.0, double(m_longest) / 1e6 - 16);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// What both sides work with: the canvas host in a window of the dialog's size, its pictures
// through the client, and the files store.
struct Host
{
    Host()
        : downloads(*g_world->client)
        , files(*g_world->client, g_world->bus, user)
    {
        ZTPenrovaCanvasHost::Params params;
        params.settings.enabled = false;
        params.context.imageProvider = std::make_shared<ZTPenrovaImageProvider>(
            ZTPenrovaImageProvider::Services{.client = g_world->client.get(),
                                             .userInfo = &user,
                                             .downloads = &downloads,
                                             .network = std::make_shared<QNetworkAccessManager>(),
                                             .browser = nullptr});
        window.resize(900, 600);
        canvas = std::make_unique<ZTPenrovaCanvasHost>(std::move(params), &window);
        if (auto *widget = canvas->canvas())
            widget->resize(window.size());
        window.show();
    }
    Porvelt user;
    FileDownloadService downloads;
    FilesStore files;
    QWidget window;
    std::unique_ptr<ZTPenrovaCanvasHost> canvas;
};

// The run, without pauses, over the 200 files.
void BM_FormatterRun(benchmark::State &state)
{
    Host host;
    for (auto _ : state) {
        GapProbe probe;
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
        GapProbe probe;
        bool ok = true;
        bool done = false;
        auto all = [&]() -> QCoro::Task<> {
            for (qint64 id : g_ids)
                ok = co_await formatDirectly(host, id) && ok;
            done = true;
        };
        QCoro::Task<> running = all();
        bench::runUntil([&] { return done; }, kWaitMs);
        g_gaps.direct = std::max(g_gaps.direct, probe.stopMs());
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
    const JsonMapPtr fileModel = served.records.record(QStringLiteral("CorvaneFile"), kWobbler);
    const JsonMapPtr layoutModel =
        served.records.record(QStringLiteral("CorvanePenrovaDefinition"), kWobblerLayout);
    for (int i = 0; i < kFiles; ++i) {
        auto file = std::make_shared<JsonMap>();
        for (const auto &[key, value] : *fileModel) {
            if (key != u"id" && key != u"version")
                file->set(key, value);
        }
        file->set(QStringLiteral("name"),
                  QStringLiteral("Formatteer %1.pdf").arg(i, 3, 10, QChar(u'0')));
        const qint64 id = served.records.write(QStringLiteral("CorvaneFile"), file);
        auto layout = std::make_shared<JsonMap>();
        for (const auto &[key, value] : *layoutModel) {
            if (key != u"id" && key != u"version")
                layout->set(key, value);
        }
        layout->set(QStringLiteral("belongsToId"), id);
        layout->set(QStringLiteral("definition"), maker.a4Page(20, 6, QStringLiteral("503")));
        served.records.write(QStringLiteral("CorvanePenrovaDefinition"), layout);
        g_ids.append(id);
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
