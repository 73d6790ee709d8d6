// The simple order processor's log under a flood: tim's run under way (the in-process server
// answers doProcess and stays silent), then 20,000 progress messages of its address fired on
// the bus 100 to an event-loop turn, as the notification stream hands them on, into the Output
// tab's log viewer (the newest 100 lines while busy, offscreen) until the last one is painted;
// against the same messages in the same turns appended to a QPlainTextEdit capped at 100
// blocks until its last is painted. Also the longest turn with the viewer open, in wall time and
// in the UI thread's CPU time.
#include "bench_sop_log.h"

#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "core/shop/zt_sop_rules.h"
#include "core/shop/zt_sop_run.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/served_fixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace zt::bench_sop_log {

using namespace Qt::StringLiterals;

constexpr int kMessages = 20'000;
constexpr int kPerTurn = 100;
constexpr int kShown = 100;
constexpr qint64 kTovani = 6;
constexpr qint64 kWeek12Sheet = 3580;
constexpr qint64 kMedia = 3573;

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;
ZTUuidFactory g_uuids;
ZTSopRun *g_run = nullptr;
double g_longestTurn = 0;
// The same turns' longest in this thread's CPU time: on a shared machine the wall time of a turn
// also holds the time other programs had the core.
double g_longestTurnCpu = 0;

// Notes the paints of a widget once `armed` is set.
class PaintWatch final : public QObject
{
public:
    bool armed = false;
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && armed)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

std::vector<CorvaneGenericProgressTalkback> floodOf(const QString &address, int round)
{
    std::vector<CorvaneGenericProgressTalkback> flood;
    flood.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        CorvaneGenericProgressTalkback line;
        line.talkbackAddress = address;
        line.message = u"Round %1: output file %2 of %3"_s.arg(round).arg(i + 1).arg(kMessages);
        line.percent = qint64(i) * 100 / kMessages;
        flood.push_back(std::move(line));
    }
    return flood;
}

struct Turns
{
    double longest = 0;    // seconds of wall time
    double longestCpu = 0; // seconds of this thread's CPU time
};

// Each turn: its 100 messages handed to `hand`, the deferred tasks and the paint they ask for;
// the watch counts the paints from the last turn on.
template <class Hand>
Turns deliver(const std::vector<CorvaneGenericProgressTalkback> &flood, PaintWatch &watch,
              Hand hand)
{
    QElapsedTimer turn;
    qint64 longest = 0;
    double longestCpu = 0;
    watch.armed = false;
    watch.painted = false;
    for (size_t at = 0; at < flood.size(); at += kPerTurn) {
        turn.start();
        const double cpu = bench::threadCpuSeconds();
        const size_t end = std::min(flood.size(), at + kPerTurn);
        watch.armed = end == flood.size();
        for (size_t i = at; i < end; ++i)
            hand(flood[i]);
        drainMicrotasks();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        longest = std::max(longest, turn.nsecsElapsed());
        longestCpu = std::max(longestCpu, bench::threadCpuSeconds() - cpu);
    }
    return {double(longest) / 1e9, longestCpu};
}

void BM_SopLogViewerFlood(benchmark::State &state)
{
    if (!g_run || !g_run->isRunning()) {
        state.SkipWithError("the run did not start");
        return;
    }
    auto *viewer = new ZTLogViewer(g_run->logStore(), {.limit = double(kShown), .showTime = true});
    viewer->resize(960, 600);
    viewer->show();
    PaintWatch watch;
    viewer->list()->viewport()->installEventFilter(&watch);
    // The Output tab is on the screen before the run's first line comes: its first paint is a
    // turn of its own.
    watch.armed = true;
    if (!bench::runUntil([&] { return watch.painted; }, 60'000)) {
        state.SkipWithError("the viewer was not painted");
        delete viewer;
        return;
    }
    const QString address = g_run->address();
    int round = 0;
    for (auto _ : state) {
        const auto flood = floodOf(address, round++);
        const QString last = *flood.back().message;
        QElapsedTimer all;
        all.start();
        const Turns turns =
            deliver(flood, watch, [](const auto &line) { g_world->bus.fire(line); });
        g_longestTurn = std::max(g_longestTurn, turns.longest);
        g_longestTurnCpu = std::max(g_longestTurnCpu, turns.longestCpu);
        const bool shown = bench::runUntil(
            [&] {
                const QList<ZTLogInfo> lines = viewer->shownLines();
                return !lines.isEmpty() && lines.last().message() == last && watch.painted;
            },
            60'000);
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
        if (!shown)
            state.SkipWithError("the last line was not painted");
    }
    delete viewer;
    drainMicrotasks();
}

void BM_PlainTextEditFlood(benchmark::State &state)
{
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setMaximumBlockCount(kShown);
    edit->resize(960, 600);
    edit->show();
    PaintWatch watch;
    edit->viewport()->installEventFilter(&watch);
    watch.armed = true;
    if (!bench::runUntil([&] { return watch.painted; }, 60'000)) {
        state.SkipWithError("the edit was not painted");
        delete edit;
        return;
    }
    const ZTEventBusSubscription lines = g_world->bus.listen<CorvaneGenericProgressTalkback>(
        edit, [edit](const CorvaneGenericProgressTalkback &line) {
            if (line.message)
                edit->appendPlainText(*line.message);
        });
    const QString address = u"00000000-0000-4000-8000-0000000000aa"_s;
    int round = 0;
    for (auto _ : state) {
        const auto flood = floodOf(address, round++);
        const QString last = *flood.back().message;
        QElapsedTimer all;
        all.start();
        deliver(flood, watch, [](const auto &line) { g_world->bus.fire(line); });
        const bool shown = bench::runUntil(
            [&] { return edit->document()->lastBlock().text() == last && watch.painted; }, 60'000);
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
        if (!shown)
            state.SkipWithError("the last line was not painted");
    }
    delete edit;
    drainMicrotasks();
}

BENCHMARK(BM_SopLogViewerFlood)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextEditFlood)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace zt::bench_sop_log

namespace zt::bench {

bool startSopLogWorld()
{
    using namespace bench_sop_log;
    g_server =
        new InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, [](ServedFixtures &served) {
            served.orderProcessing.switches.silent = true;
            served.orderProcessing.talkbackGap = std::chrono::milliseconds(1);
        });
    if (g_server->address().isEmpty())
        return false;
    g_world = new SignedInWorld(g_server->address());
    if (!signIn(*g_world, u"tim@tovani.example"_s, u"demo-tim-121"_s))
        return false;
    // A silence limit past the benchmark's end: the run stays under way.
    g_run = new ZTSopRun({.client = g_world->client.get(), .bus = &g_world->bus, .uuids = &g_uuids},
                         std::chrono::hours(1));
    const ZTSopFormValues values{.spreadsheetId = kWeek12Sheet,
                                 .mediaFolder = kMedia,
                                 .templateName = u"2-up A4"_s,
                                 .ordernummer = u"2027-12"_s};
    detach(g_run->process(ZTSopRules::parameters(values, kTovani, u"2-up A4"_s, u"en_US"_s, {}),
                          kMedia),
           "the benchmark's run");
    // The server's own lines of the silent run have come once the last percentage is in.
    return runUntil([] { return g_run->isRunning() && g_run->progress() == 100; }, 60'000);
}

void printSopLogFigures(const Summary &summary)
{
    printRatio(summary, "20,000 progress messages, log viewer / capped QPlainTextEdit",
               "BM_SopLogViewerFlood", "BM_PlainTextEditFlood", "goal at most 2");
    std::printf("figure: %-52s %6.1f ms   (goal at most 16)\n", "longest turn, log viewer open",
                bench_sop_log::g_longestTurn * 1e3);
    std::printf("figure: %-52s %6.1f ms\n", "  the same, UI thread's CPU time",
                bench_sop_log::g_longestTurnCpu * 1e3);
}

void stopSopLogWorld()
{
    using namespace bench_sop_log;
    delete g_run;
    g_run = nullptr;
    drainMicrotasks();
    delete g_world;
    g_world = nullptr;
    delete g_server;
    g_server = nullptr;
}

} // namespace zt::bench
