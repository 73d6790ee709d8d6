// The Files application selects "Groot archief", a folder of 100,000 files. Three figures:
// - until its file list first paints rows, against the least any client must wait: the round
//   trip of the id query plus decoding one chunk of 50 records (goal at most 2x);
// - until the whole folder is stored, against receiving the same chunks' frames only, with as
//   many in flight, on a bare socket (goal at most 1.5x: what no client can beat against this
//   server); against decoding the same 100,000 records from their wire JSON too (no goal);
// - the longest time between two firings of a 16 ms timer on the UI thread from the selection
//   until the list counts every file: the longest the window stood still (goal at most 50 ms).
// The loopback test server runs in this process on a thread of its own with the demo tenant;
// anna of Porvelt is signed in; the window is offscreen. Each round builds the application over
// a fresh files store (so every file is fetched again), once for each number of chunks in
// flight.
#include "../common/bench_demo_world.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "application/applications/file_system/zt_file_system_app.h"
#include "core/apps/zt_application_info.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_allocator_tuning.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/streaming/low_delay.h"
#include "protocol/streaming/stream_connection.h"
#include "test_server/loopback_server.h"
#include "test_server/served_fixtures.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zt {
namespace {

constexpr int kLargeFolderFiles = 100'000;
constexpr qint64 kLargeFolder = LargeFolder::kFolderId;
constexpr int kProbeMs = 16;
constexpr qsizetype kChunk = FilesStore::kFetchChunkSize;
const std::vector<int> kInFlightChoices{1, 4};

using bench::InProcessServer;
using bench::threadCpuSeconds;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

bool startWorld()
{
    g_server = new InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), [](ServedFixtures &served) {
        served.largeFolder.setFiles(kLargeFolderFiles);
    });
    if (g_server->address().isEmpty())
        return false;
    g_world = new bench::SignedInWorld(g_server->address());
    return bench::signIn(*g_world, QStringLiteral("anna@porvelt.example"),
                         QStringLiteral("demo-anna-102"));
}

// The wait that runs now, so that what makes its condition true can end it at once.
QEventLoop *g_waiting = nullptr;

void wakeWaiting()
{
    if (g_waiting)
        g_waiting->quit();
}

// Runs the event loop until the condition holds, asked at every wakeWaiting() and every
// millisecond; the loop sleeps between events, so the UI thread's CPU is its own work.
bool runUntil(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    while (!condition() && clock.elapsed() < ms) {
        QEventLoop loop;
        QEventLoop *outer = std::exchange(g_waiting, &loop);
        const QMetaObject::Connection tick =
            QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
        poll.start();
        loop.exec();
        poll.stop();
        QObject::disconnect(tick);
        g_waiting = outer;
    }
    return condition();
}

// Sees every paint of the file list's viewport (the list may be built anew) once it has rows,
// and notes when the window's update that drew them has ended: the rows are on the screen
// then (the update paints every widget that is due and flushes the window), whatever the rest
// of that turn of the event loop does.
class FirstRowsPaint final : public QObject
{
public:
    FirstRowsPaint(ZTFileSystemApp &app, const QElapsedTimer &clock)
        : m_app(app)
        , m_clock(clock)
    {}
    bool painted = false;
    qint64 paintedAt = 0; // nanoseconds on the clock

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (painted)
            return false;
        if (event->type() == QEvent::Paint) {
            ZTRecordListWidget *list = m_app.fileList();
            QAbstractItemView *view = list ? list->view() : nullptr;
            if (view && watched == view->viewport() && !list->pageIds().isEmpty())
                m_rowsDrawn = true;
            return false;
        }
        if (event->type() != QEvent::UpdateRequest || m_updating || !watched->isWidgetType())
            return false;
        // Delivered here, past this filter, so that its end can be seen.
        m_updating = true;
        QCoreApplication::sendEvent(watched, event);
        m_updating = false;
        if (m_rowsDrawn) {
            paintedAt = m_clock.nsecsElapsed();
            painted = true;
            wakeWaiting();
        }
        return true;
    }

private:
    ZTFileSystemApp &m_app;
    const QElapsedTimer &m_clock;
    bool m_updating = false;
    bool m_rowsDrawn = false;
};

struct Round
{
    double untilPainted = 0; // seconds
    double untilStored = 0;  // seconds
    double longestGap = 0;   // seconds
    double uiCpu = 0;        // seconds of the UI thread's CPU until stored
    double serverCpu = 0;    // seconds of the server thread's CPU until stored
    double otherCpu = 0;     // seconds of the other threads' CPU (the stream's decoding)
    int connections = 0;     // stream connections opened until stored
    bool ok = false;
};

// The records of the last load as one JSON list, and its first chunk, for the decode sides.
QByteArray g_wire;
QByteArray g_chunkWire;
// The folder's ids in the server's order, as the loads asked for them.
QList<qint64> g_folderIds;
// By chunks in flight.
std::map<int, std::vector<double>> g_gaps;
std::map<int, std::vector<double>> g_stored;

Round loadOnce(int chunksInFlight)
{
    Round round;
    auto window = std::make_unique<QWidget>();
    auto *scope = new ZTProvider(window.get(), &g_world->controller->scope());
    const ZTProvider &root = g_world->controller->scope();
    const std::optional<qint64> customer = root.read<ZTUserInfoModel>().customerId();
    FilesStore *store = scope->provide<FilesStore>([&](const ZTProvider &) {
        return std::make_shared<FilesStore>(*g_world->client, g_world->bus,
                                            root.read<ZTUserInfoModel>(), customer,
                                            FilesStore::Options{.chunksInFlight = chunksInFlight});
    });
    auto *column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    window->resize(1280, 768);
    window->show();

    ZTApplicationInfo info;
    info.componentId = QStringLiteral("bench-files-app");
    info.payload = QStringLiteral("{}");
    auto *app = qobject_cast<ZTFileSystemApp *>(ZTFileSystemApp::create(
        componentContextOf(*scope), info.componentId, info.toMap(), window.get()));
    if (!app)
        return round;
    column->addWidget(app);
    const bool ready = runUntil(
        [app] {
            return app->state().settingsLoaded() && !app->state().busy() && app->folderList() &&
                   !app->folderList()->pageIds().isEmpty();
        },
        30'000);
    runUntil([] { return false; }, 300);
    if (!ready)
        return round;

    QElapsedTimer clock;
    FirstRowsPaint watch(*app, clock);
    qApp->installEventFilter(&watch);
    QElapsedTimer sinceProbe;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(kProbeMs);
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceProbe.nsecsElapsed());
        sinceProbe.restart();
    });
    const double serverBefore = g_server->cpuSeconds();
    const int connectionsBefore = g_server->streamConnectionCount();
    const double cpuBefore = threadCpuSeconds();
    const double processBefore = processCpuSeconds();
    clock.start();
    sinceProbe.start();
    probe.start();
    auto selecting = app->state().ON_FolderSelectionChanged({kLargeFolder});
    round.ok = runUntil([&] { return watch.painted; }, 300'000);
    round.untilPainted = double(watch.paintedAt) / 1e9;
    const bool stored = runUntil(
        [&] { return store->countWithParent(kLargeFolder) >= kLargeFolderFiles; }, 300'000);
    round.untilStored = double(clock.nsecsElapsed()) / 1e9;
    round.uiCpu = threadCpuSeconds() - cpuBefore;
    round.serverCpu = g_server->cpuSeconds() - serverBefore;
    round.connections = g_server->streamConnectionCount() - connectionsBefore;
    round.otherCpu = processCpuSeconds() - processBefore - round.uiCpu - round.serverCpu;
    // The load ends for the user once the list counts every file: the probe runs until then.
    const bool listed = runUntil(
        [&] {
            const ZTRecordListWidget *list = app->fileList();
            return list && list->unfilteredIds().size() >= kLargeFolderFiles;
        },
        300'000);
    longest = std::max(longest, sinceProbe.nsecsElapsed());
    probe.stop();
    qApp->removeEventFilter(&watch);
    round.longestGap = double(longest) / 1e9;

    if (g_wire.isEmpty()) {
        const auto files = store->findByParentId(kLargeFolder);
        for (const auto &file : files)
            g_folderIds.append(file->id.value_or(0));
        g_wire.append('[');
        g_chunkWire.append('[');
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (i > 0)
                g_wire.append(',');
            writeRecordJson(*files[i], g_wire);
            if (i < kChunk) {
                if (i > 0)
                    g_chunkWire.append(',');
                writeRecordJson(*files[i], g_chunkWire);
            }
        }
        g_wire.append(']');
        g_chunkWire.append(']');
    }
    round.ok = round.ok && stored && listed;
    runUntil([] { return false; }, 100);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return round;
}

void loadUntilPainted(benchmark::State &state, int chunksInFlight)
{
    for (auto _ : state) {
        const Round round = loadOnce(chunksInFlight);
        if (!round.ok) {
            state.SkipWithError("the file list did not paint the folder's files");
            break;
        }
        state.SetIterationTime(round.untilPainted);
        state.counters["stored_ms"] = round.untilStored * 1e3;
        state.counters["ui_cpu_ms"] = round.uiCpu * 1e3;
        state.counters["server_cpu_ms"] = round.serverCpu * 1e3;
        state.counters["other_cpu_ms"] = round.otherCpu * 1e3;
        state.counters["longest_gap_ms"] = round.longestGap * 1e3;
        state.counters["connections"] = round.connections;
        g_gaps[chunksInFlight].push_back(round.longestGap);
        g_stored[chunksInFlight].push_back(round.untilStored);
    }
}

void BM_DecodeSameRecords(benchmark::State &state)
{
    if (g_wire.isEmpty())
        loadOnce(1);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto records = CorvaneFile::listFromJsonText(g_wire);
        benchmark::DoNotOptimize(records.data());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (records.size() != std::size_t(kLargeFolderFiles))
            state.SkipWithError("the records did not decode");
    }
}

// The least any client waits for a folder's first rows: the id query's round trip, then one
// chunk of records decoded.
void BM_IdsPlusOneChunk(benchmark::State &state)
{
    if (g_wire.isEmpty())
        loadOnce(1);
    const qint64 customer =
        g_world->controller->scope().read<ZTUserInfoModel>().customerId().value_or(0);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bool answered = false;
        qsizetype count = 0;
        auto ask = [&]() -> QCoro::Task<> {
            const QList<qint64> ids =
                co_await g_world->client->corvaneFilePersister.findIdsByParentId(customer,
                                                                                 kLargeFolder);
            count = ids.size();
            answered = true;
            wakeWaiting();
        };
        auto task = ask();
        runUntil([&] { return answered; }, 60'000);
        auto records = CorvaneFile::listFromJsonText(g_chunkWire);
        benchmark::DoNotOptimize(records.data());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (count != kLargeFolderFiles || records.size() != std::size_t(kChunk))
            state.SkipWithError("the ids or the chunk did not arrive");
    }
}

// The least this server allows any client: the same chunks asked for with as many in flight,
// on a socket that only counts the item frames it receives and never reads them.
void BM_FramesOnly(benchmark::State &state, int chunksInFlight)
{
    if (g_wire.isEmpty())
        loadOnce(1);
    const qint64 customer =
        g_world->controller->scope().read<ZTUserInfoModel>().customerId().value_or(0);
    std::optional<QByteArray> authorization;
    bool keyRead = false;
    auto readKey = [&]() -> QCoro::Task<> {
        authorization = co_await g_world->client->sessionKeyStore().headerValue();
        keyRead = true;
        wakeWaiting();
    };
    auto reading = readKey();
    runUntil([&] { return keyRead; }, 10'000);
    const int chunks = int((g_folderIds.size() + kChunk - 1) / kChunk);
    for (auto _ : state) {
        QWebSocket socket;
        int next = 0;
        int ended = 0;
        qsizetype frames = 0;
        const auto ask = [&] {
            if (next >= chunks)
                return;
            QString ids;
            for (const qint64 id : g_folderIds.mid(next * kChunk, kChunk))
                ids += (ids.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(id);
            const QString args =
                QStringLiteral("{\\\"customerId\\\":%1,\\\"ids\\\":[%2]}").arg(customer).arg(ids);
            socket.sendTextMessage(
                QStringLiteral("{\"type\":\"omsc\",\"data\":{\"en\":\"corvaneFilePersister\","
                               "\"m\":\"findByIds\",\"cid\":\"chunk-%1\",\"args\":\"%2\","
                               "\"is\":[],\"auth\":\"%3\"}}")
                    .arg(next)
                    .arg(args, QString::fromLatin1(authorization.value_or(QByteArray()))));
            ++next;
        };
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&socket, &QWebSocket::connected, [&] {
            // As the client's stream socket: a request must not wait for a delayed ack.
            setLowDelay(socket);
            for (int lane = 0; lane < chunksInFlight; ++lane)
                ask();
        });
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString &text) {
            if (text.startsWith(u"{\"type\":\"msm\""))
                ++frames;
            else if (text.startsWith(u"{\"type\":\"cmsc\"")) {
                ++ended;
                ask();
                if (ended == chunks)
                    wakeWaiting();
            }
        });
        socket.open(
            webSocketAddress(g_world->client->serverAddress(), QStringLiteral("/v1/websocket")));
        runUntil([&] { return ended == chunks; }, 300'000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (frames != g_folderIds.size())
            state.SkipWithError("the server did not send every record");
    }
}

std::string loadName(int chunksInFlight)
{
    return "BM_FirstRowsPainted_inFlight" + std::to_string(chunksInFlight);
}

std::string framesName(int chunksInFlight)
{
    return "BM_FramesOnly_inFlight" + std::to_string(chunksInFlight);
}

void registerBenchmarks()
{
    for (const int inFlight : kInFlightChoices) {
        benchmark::RegisterBenchmark(
            loadName(inFlight).c_str(),
            [inFlight](benchmark::State &state) { loadUntilPainted(state, inFlight); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            framesName(inFlight).c_str(),
            [inFlight](benchmark::State &state) { BM_FramesOnly(state, inFlight); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_IdsPlusOneChunk", BM_IdsPlusOneChunk)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DecodeSameRecords", BM_DecodeSameRecords)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    zt::tuneAllocator();
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    if (!zt::startWorld()) {
        std::fprintf(stderr, "the test server did not start or refused the sign-in\n");
        return 1;
    }
    zt::bench::printCores();
    zt::registerBenchmarks();
    // The loads and the decodes take turns, so that both see the same state of the machine.
    std::vector<char *> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    const zt::bench::Summary summary = zt::bench::runBenchmarks(int(args.size()), args.data());
    const double *least = summary.seconds("BM_IdsPlusOneChunk");
    const double *decode = summary.seconds("BM_DecodeSameRecords");
    for (const int inFlight : zt::kInFlightChoices) {
        if (zt::g_gaps[inFlight].empty())
            continue;
        const std::string inFlightText = ", " + std::to_string(inFlight) + " in flight";
        const double *painted = summary.seconds(zt::loadName(inFlight));
        if (painted && least)
            zt::bench::printRatio(("first rows / ids + one chunk" + inFlightText).c_str(), *painted,
                                  *least, "goal at most 2");
        // What no client can beat against this server: its own sending of the same chunks.
        const double *frames = summary.seconds(zt::framesName(inFlight));
        if (frames && !zt::g_stored[inFlight].empty())
            zt::bench::printRatio(("whole folder stored / frames only" + inFlightText).c_str(),
                                  zt::bench::median(zt::g_stored[inFlight]), *frames,
                                  "goal at most 1.5");
        if (decode && !zt::g_stored[inFlight].empty())
            zt::bench::printRatio(("whole folder stored / decode" + inFlightText).c_str(),
                                  zt::bench::median(zt::g_stored[inFlight]), *decode,
                                  "no goal of its own");
        if (frames && decode)
            std::printf("figure: %-52s %5.2fx  (%.1f ms / %.1f ms; no goal of its own)\n",
                        ("frames only / decode" + inFlightText).c_str(), *frames / *decode,
                        *frames * 1e3, *decode * 1e3);
        std::printf("figure: %-52s %6.1f ms  (goal at most 50 ms)\n",
                    ("longest probe gap" + inFlightText).c_str(),
                    zt::bench::median(zt::g_gaps[inFlight]) * 1e3);
    }
    // The server's thread ends before the program does.
    delete zt::g_server;
    return 0;
}
