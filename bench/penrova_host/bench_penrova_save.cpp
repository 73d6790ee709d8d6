// The layout record editor's Save of a 200-page layout (20 shapes, 6 texts and a picture a
// page) through its flow over the canvas host, against the same work made directly: the same
// layout look-up and load on the same canvas, the same document map and token JSON taken at the
// press, and the same calls of the chain (validation, the definition read and updated, the file
// updated, read back with its defaults and updated, the render), one after the other. Both
// sides run against the loopback test server on its own thread and must make the same calls. A
// 16 ms probe on the UI thread gives each side's longest gap; the direct side also times the
// server's render call.
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_layout_document.h"
#include "../common/bench_summary.h"
#include "bench_penrova_host.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/editors/zt_record_editor_rules.h"
#include "core/events/app_events.h"
#include "core/penrova/zt_penrova_editor_flow.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace zt::bench_penrova_save {

using bench::kPorvelt;
constexpr int kPages = 200;
constexpr int kWaitMs = 600'000;
const ZTEditLocale kDutch{QStringLiteral("nl_NL"), SharedText::Language::nl};
// The chain's endpoints, whose calls both sides must make alike.
const QStringList kChainEndpoints = {QStringLiteral("corvaneFilePersister"),
                                     QStringLiteral("corvanePenrovaDefinitionPersister"),
                                     QStringLiteral("corvanePenrova")};

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;
qint64 g_id = 0;

struct Gaps
{
    double flow = 0; // ms
    double direct = 0;
};
Gaps g_gaps;
QStringList g_flowCalls;
QStringList g_directCalls;
std::vector<double> g_renderMs; // the direct side's toPDF calls

// What both sides work with: the canvas host in a window of the editor's size.
struct Host : bench::PenrovaHostWindow
{
    Host()
        : PenrovaHostWindow(*g_world, QSize(1280, 800))
    {}
};

// The file as the editor gets it, fetched untimed.
std::shared_ptr<const CorvaneFile> fetchFile(Host &host, benchmark::State &state)
{
    state.PauseTiming();
    std::shared_ptr<const CorvaneFile> file;
    bool done = false;
    auto fetch = [&]() -> QCoro::Task<> {
        const RecordPtr<CorvaneFile> got =
            co_await host.files.fetchById(g_id, {.ifNotPresent = false});
        if (got)
            file = std::make_shared<const CorvaneFile>(*got);
        done = true;
    };
    QCoro::Task<> running = fetch();
    bench::runUntil([&] { return done; }, kWaitMs);
    g_server->takeCalls();
    state.ResumeTiming();
    return file;
}

// The opening and Save through the editor's flow, on a session of the file.
QCoro::Task<bool> saveThroughFlow(Host &host, std::shared_ptr<const CorvaneFile> file)
{
    ZTEventBus bus;
    int errors = 0;
    const ZTEventBusSubscription heard =
        bus.listen<SimpleErrorEvent>(&bus, [&errors](const SimpleErrorEvent &) { ++errors; });
    ZTRecordEditSession session(std::shared_ptr<const IDatabaseObject>(file->cloneObject()));
    ZTPenrovaEditorFlow flow(session, *host.canvas,
                             ZTPenrovaEditorServices{.client = g_world->client.get(),
                                                     .bus = &bus,
                                                     .userInfo = &host.user,
                                                     .definitions = nullptr,
                                                     .validation = {},
                                                     .fontFiles = [] { return QStringList(); },
                                                     .reformats = {}});
    bool finished = false;
    QObject::connect(&flow, &ZTPenrovaEditorFlow::finished, [&finished] { finished = true; });
    if (co_await flow.open() != ZTPenrovaEditorFlow::Load::loaded)
        co_return false;
    const ZTEditOutcome outcome = co_await flow.save(kDutch);
    drainMicrotasks();
    co_return outcome.isSaved() && finished &&errors == 0;
}

// One side: each iteration fetches the file untimed, then saves it, under the probe.
void measure(
    benchmark::State &state,
    const std::function<QCoro::Task<bool>(Host &, std::shared_ptr<const CorvaneFile>)> &side,
    double &longestGapMs, QStringList &calls, const char *failure)
{
    Host host;
    for (auto _ : state) {
        const std::shared_ptr<const CorvaneFile> file = fetchFile(host, state);
        const bool ok =
            file && bench::runProbed([&] { return side(host, file); }, longestGapMs, kWaitMs);
        calls = g_server->takeCalls(kChainEndpoints);
        if (!ok)
            state.SkipWithError(failure);
    }
    state.counters["pages"] = kPages;
}

void BM_FlowSave(benchmark::State &state)
{
    measure(state, saveThroughFlow, g_gaps.flow, g_flowCalls,
            "the layout was not saved through the flow");
}

// The same opening and chain, each call awaited in turn.
QCoro::Task<bool> saveDirectly(Host &host, std::shared_ptr<const CorvaneFile> file)
{
    Client &client = *g_world->client;
    const qint64 id = file->id.value_or(0);
    const auto layout = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvanePenrovaDefinitionPersister.findById(file->customerId, id); });
    if (!layout)
        co_return false;
    if (!co_await host.canvas->loadAndWait(std::make_shared<JsonMap>(layout->definition.data())))
        co_return false;

    // The press.
    const JsonMapPtr document = host.canvas->documentMap();
    const QByteArray tokens = co_await host.canvas->tokenJson({});
    const CorvaneFile sent = *file;
    const auto validation = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvaneFilePersister.validate(sent, kDutch.name); });
    if (!validation || !ZTRecordEditorRules::summariseFindings(validation.value()).isValid())
        co_return false;
    const auto stored = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvanePenrovaDefinitionPersister.findById(sent.customerId, id); });
    if (!stored)
        co_return false;
    CorvanePenrovaDefinition definition = stored.value();
    definition.definition = JsonBlob::fromMap(JsonValue(document));
    const auto updated = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvanePenrovaDefinitionPersister.update(definition); });
    if (!updated.valueOr(false))
        co_return false;
    const auto saved = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvaneFilePersister.update(sent, true); });
    if (!saved.valueOr(false))
        co_return false;
    const auto read = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvaneFilePersister.findById(kPorvelt, id); });
    if (!read)
        co_return false;
    CorvaneFile withDefaults = read.value();
    if (!withDefaults.metadataDefinitionIds)
        withDefaults.metadataDefinitionIds = QList<qint64>();
    const auto defaults = co_await ZTClientCallMixin::doClientCall(
        [&] { return client.corvaneFilePersister.update(withDefaults, true); });
    if (!defaults.valueOr(false))
        co_return false;
    // Read on a worker, as the flow reads it.
    const JsonBlob tree = co_await QtConcurrent::run(
        [tokens] { return JsonBlob::fromString(QByteArrayView(tokens)); });
    QElapsedTimer render;
    render.start();
    const auto rendered = co_await ZTClientCallMixin::doClientCall([&] {
        return client.corvanePenrova.toPDF(withDefaults.customerId,
                                           withDefaults.parentId.value_or(0), id, tree);
    });
    g_renderMs.push_back(double(render.nsecsElapsed()) / 1e6);
    co_return rendered.valueOr(false);
}

void BM_DirectCalls(benchmark::State &state)
{
    measure(state, saveDirectly, g_gaps.direct, g_directCalls, "the layout was not saved directly");
}

// One untimed load before both sides, so that the first side alone does not pay the process's
// first look-ups (fonts, pictures, code paged in).
void warmUp()
{
    Host host;
    const auto load = [&]() -> QCoro::Task<bool> {
        const auto layout = co_await ZTClientCallMixin::doClientCall([] {
            return g_world->client->corvanePenrovaDefinitionPersister.findById(kPorvelt, g_id);
        });
        co_return layout &&co_await host.canvas->loadAndWait(
            std::make_shared<JsonMap>(layout->definition.data()));
    };
    double unused = 0;
    bench::runProbed(load, unused, kWaitMs);
}

BENCHMARK(BM_FlowSave)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCalls)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The 200-page layout file beside the wobbler in its folder.
void fill(ServedFixtures &served)
{
    bench::LayoutDocumentMaker maker(126);
    g_id = bench::addLayoutFile(served, QStringLiteral("Opslaan %1 pagina's.pdf").arg(kPages),
                                maker.a4Pages(kPages, 20, 6, QStringLiteral("503")));
}

} // namespace zt::bench_penrova_save

int main(int argc, char **argv)
{
    using namespace zt::bench_penrova_save;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    g_server = new zt::bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, &fill);
    if (g_server->address().isEmpty() || g_id <= 0) {
        std::fprintf(stderr, "the test server did not start\n");
        return 1;
    }
    g_world = zt::bench::annaSignedIn(g_server->address());
    zt::bench::printCores();
    warmUp();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    if (g_flowCalls != g_directCalls) {
        std::fprintf(stderr, "the sides made other calls:\n  flow:   %s\n  direct: %s\n",
                     qPrintable(g_flowCalls.join(u", ")), qPrintable(g_directCalls.join(u", ")));
        return 1;
    }
    zt::bench::printRatio(summary, "editor Save (200 pages) / the same calls made directly",
                          "BM_FlowSave", "BM_DirectCalls", "goal at most 1.3");
    std::printf("figure: longest UI gap (16 ms probe): editor Save %.1f ms, direct %.1f ms, goal "
                "at most 50\n",
                g_gaps.flow, g_gaps.direct);
    std::printf("figure: render call (toPDF) of the 200 pages: median %.1f ms\n",
                zt::bench::median(g_renderMs));
    delete g_world;
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
