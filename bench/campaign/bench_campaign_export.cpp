// The export dialog under a flood of talkbacks: rik's production package of Week 07 started
// (the in-process server stays silent), then 10,000 records of its address (5,000 warm-ups,
// then 5,000 package records) delivered 100 to an event-loop turn, as the notification stream
// hands them on, into the open dialog (offscreen) until the last bar is painted; against the
// same records in the same turns to a handler that only counts them. Also the longest turn
// with the dialog open and the bars' repaints per turn.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "application/applications/campaign/dialogs/zt_campaign_export_dialogs.h"
#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/served_fixtures.h"
#include "widgets/common/zt_scope_context.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace zt::bench_campaign_export {

using namespace Qt::StringLiterals;

constexpr qint64 kWeek07 = 2867;
constexpr qint64 kYear2027 = 2864;
// A flood is two halves of 5,000 records, each cut into 50 turns of 100, so 100 turns in all. The
// turn count behind the repaint figure holds only while half of this number is a multiple of
// kPerTurn.
constexpr int kRecords = 10'000;
constexpr int kPerTurn = 100;
// An iteration takes a few milliseconds: enough of them that a repetition is not one stall.
constexpr int kIterations = 50;

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

// A campaign model over the program's stores on Week 07, as the campaign screen makes one.
struct Campaign
{
    // The model below is handed raw pointers to busy, the filters and the values. It is declared
    // last so that it is destroyed first, while they still exist.
    ZTBusyModel busy;
    std::array<std::unique_ptr<ZTCampaignDistributionFilterModel>, 4> filters;
    std::array<std::unique_ptr<ZTCampaignFilterValue>, 4> values;
    std::unique_ptr<ZTCampaignModel> model;

    Campaign()
    {
        const ZTProvider &root = g_world->controller->scope();
        // Apart from busy, the services come from the signed-in world, so the model works on the
        // same stores that startWorld fills.
        ZTCampaignServices services;
        services.client = g_world->client.get();
        services.bus = &g_world->bus;
        services.busy = &busy;
        services.userInfo = root.maybeOf<ZTUserInfoModel>();
        services.locale = root.maybeOf<ZTLocaleModel>();
        services.configuration = root.maybeOf<ZTCustomerConfiguration>();
        services.files = root.maybeOf<FilesStore>();
        services.folders = root.maybeOf<FoldersStore>();
        services.definitions = root.maybeOf<MetadataDefinitionsStore>();
        services.uuids = root.maybeOf<IUuidFactory>();
        ZTCampaignFilters given;
        for (size_t i = 0; i < 4; ++i) {
            filters[i] =
                std::make_unique<ZTCampaignDistributionFilterModel>(u"filter%1"_s.arg(i + 1));
            values[i] = std::make_unique<ZTCampaignFilterValue>();
            given.models[i] = filters[i].get();
            given.values[i] = values[i].get();
        }
        model = std::make_unique<ZTCampaignModel>(services, given);
    }
};

// Made in startWorld after the sign-in, because its constructor reads g_world's scope, and deleted
// in main before the server.
Campaign *g_campaign = nullptr;

// Counts the paints of the bars.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    // Counts the event before the bar gets it and passes on the base class's false, so the bar
    // still paints. One counter watches both bars, so paints is their sum.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// One vector per record type, as the bus delivers by type; deliver sends all warm-ups before the
// first package record.
struct Flood
{
    std::vector<CorvaneWarmupFileCacheTalkback> warmups;
    std::vector<CorvaneCampaignCreateProductionPackageTalkback> packages;
};

// The records of one iteration; a round's own numbers, so that none repeats the last held.
Flood floodOf(const QString &address, int round)
{
    Flood flood;
    const int half = kRecords / 2;
    for (int i = 0; i < half; ++i) {
        CorvaneWarmupFileCacheTalkback w;
        w.talkbackAddress = address;
        w.progressCurrent = i + 1;
        // The maximum grows by one a round: 5,000 in round 0, 5,001 in round 1. The current value
        // still ends at 5,000 in each round, which the check after a timed flood relies on.
        w.progressMaximum = half + round;
        flood.warmups.push_back(w);
    }
    for (int i = 0; i < half; ++i) {
        CorvaneCampaignCreateProductionPackageTalkback p;
        p.talkbackAddress = address;
        p.message = u"Building Week 07"_s;
        p.path = u"Campagnes/2027/Week 07/item-%1.pdf"_s.arg(i % 50);
        p.progressCurrent = i + 1;
        p.progressMaximum = half + round;
        // The second bar moves once per 50 records: i = 120 gives 121 on the first bar, item-20 as
        // the path and 2 of 100 here. The last record, i = 4,999, gives 99 of 100.
        p.progressSecondaryCurrent = i / 50;
        p.progressSecondaryMaximum = half / 50;
        flood.packages.push_back(p);
    }
    return flood;
}

// Fires the flood 100 records a turn, each turn run to its end (the deliveries and the paint
// they ask for); the longest turn in seconds.
double deliver(const Flood &flood)
{
    QElapsedTimer turn;
    qint64 longest = 0;
    // Generic over the vector, since the two halves hold different record types; both update the
    // same longest turn.
    const auto run = [&](auto &records) {
        for (size_t at = 0; at < records.size(); at += kPerTurn) {
            turn.start();
            const size_t end = std::min(records.size(), at + kPerTurn);
            for (size_t i = at; i < end; ++i)
                g_world->bus.fire(records[i]);
            // The order matters: the microtasks run first, so that events they post are still
            // handled in this turn and their cost falls within its time.
            drainMicrotasks();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            longest = std::max(longest, turn.nsecsElapsed());
        }
    };
    run(flood.warmups);
    run(flood.packages);
    return double(longest) / 1e9;
}

// In seconds, the maximum over all floods given to the dialog, the untimed one included. It is not
// reset between runs, while the paints per turn are overwritten by the latest run.
double g_longestTurn = 0;
double g_paintsPerTurn = 0;

void BM_ExportDialogTalkbacks(benchmark::State &state)
{
    const ZTComponentContext context = componentContextOf(g_world->controller->scope());
    // Made without a parent, so both ways out of this function delete it.
    auto *dialog = new ZTCampaignWeekExportDialog(context, g_campaign->model.get(),
                                                  ZTCampaignExportKind::productionPackage, 600);
    dialog->resize(700, 400);
    dialog->show();
    dialog->pressExport();
    // The flood has to carry the address of the job just started, so the address is read only once
    // the status is busy.
    if (!bench::runUntil([&] { return dialog->status()->isBusy(); }, 60'000)) {
        state.SkipWithError("the export did not start");
        delete dialog;
        return;
    }
    PaintCounter counter;
    dialog->progress()->primaryBar()->installEventFilter(&counter);
    dialog->progress()->secondaryBar()->installEventFilter(&counter);
    const QString address = dialog->status()->address();
    int round = 0;
    int turns = 0;
    // One flood untimed first, on both sides: the first drawing of the job's texts and bars
    // happens once a job, not once per flood. Its turns still count for the longest.
    g_longestTurn = std::max(g_longestTurn, deliver(floodOf(address, round++)));
    // Drops the paints of the untimed flood, whose turns are not in turns either, so that both
    // sides of the division cover the same floods.
    counter.paints = 0;
    for (auto _ : state) {
        // Built before the clock starts, so that making 10,000 records is not part of the measured
        // time.
        const Flood flood = floodOf(address, round++);
        QElapsedTimer all;
        all.start();
        g_longestTurn = std::max(g_longestTurn, deliver(flood));
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
        turns += 2 * kRecords / 2 / kPerTurn;
        // The bar's value is compared with the last record's progressCurrent, 5,000, and not with
        // a fraction of the maximum. Whole numbers of this size are exact in a double, so != is
        // fine here.
        if (dialog->progress()->primaryBar()->value() != double(kRecords / 2))
            state.SkipWithError("the last record is not drawn");
    }
    // 50 iterations make 5,000 turns. If both bars paint once in each turn, that is 10,000 paints
    // and 2.0 here, which main halves to 1.00 per bar. The max avoids a division by zero when no
    // iteration ran.
    g_paintsPerTurn = double(counter.paints) / std::max(turns, 1);
    delete dialog;
    // Runs what the closing dialog left queued, so that it does not fall into the next benchmark's
    // time.
    drainMicrotasks();
}

void BM_CountingHandler(benchmark::State &state)
{
    // Both handlers capture this by reference, so it is declared before the subscriptions and
    // outlives them.
    int counted = 0;
    const ZTEventBusSubscription packages =
        g_world->bus.listen<CorvaneCampaignCreateProductionPackageTalkback>(
            nullptr, [&counted](const CorvaneCampaignCreateProductionPackageTalkback &r) {
                // The address sent below has 36 characters, so each record passes. An address of
                // another length would leave the count at 0 and end the run with an error.
                if (r.talkbackAddress.size() == 36)
                    ++counted;
            });
    const ZTEventBusSubscription warmups = g_world->bus.listen<CorvaneWarmupFileCacheTalkback>(
        nullptr, [&counted](const CorvaneWarmupFileCacheTalkback &r) {
            if (r.talkbackAddress.size() == 36)
                ++counted;
        });
    const QString address = u"00000000-0000-4000-8000-0000000000aa"_s;
    int round = 0;
    deliver(floodOf(address, round++));
    for (auto _ : state) {
        const Flood flood = floodOf(address, round++);
        // The untimed flood was counted too, so the count starts again for each timed one.
        counted = 0;
        QElapsedTimer all;
        all.start();
        deliver(flood);
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
        // The 5,000 warm-ups and 5,000 package records must all have arrived by the time deliver
        // returns; otherwise the baseline would have timed less work than the dialog.
        if (counted != kRecords)
            state.SkipWithError("not every record was counted");
    }
}

BENCHMARK(BM_ExportDialogTalkbacks)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Manual time takes only what SetIterationTime is given, which keeps building the floods out of
// both results.
BENCHMARK(BM_CountingHandler)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

bool startWorld()
{
    g_server = new bench::InProcessServer(
        QStringLiteral(ZT_DEMO_FIXTURES), {}, [](ServedFixtures &served) {
            // With the server silent on this job, the dialog's progress comes from the flood alone
            // and the job stays open for all rounds.
            served.campaignJobs.silent = {u"createProductionPackage"_s};
        });
    if (g_server->address().isEmpty())
        return false;
    g_world = new bench::SignedInWorld(g_server->address());
    if (!bench::signIn(*g_world, u"rik@rq.example"_s, u"demo-rik-111"_s))
        return false;
    g_campaign = new Campaign;
    bool selected = false;
    auto select = [&]() -> QCoro::Task<> {
        const ZTProvider &root = g_world->controller->scope();
        // Each step builds on the one before: the week folder is looked up in the store with
        // findById, so the year's fetch has to be finished by then.
        co_await root.read<MetadataDefinitionsStore>().fetch();
        co_await root.read<FoldersStore>().fetch(kYear2027);
        co_await g_campaign->model->doInitCampaignRoot();
        co_await g_campaign->model->setWeekFolder(root.read<FoldersStore>().findById(kWeek07));
        selected = true;
    };
    auto task = select();
    // The end of the coroutine is not enough: the model must also be idle and have its data folder
    // before a dialog is opened on it. After 60 seconds the start counts as failed.
    return bench::runUntil(
        [&] { return selected && g_campaign->busy.isNotBusy() && g_campaign->model->dataFolder(); },
        60'000);
}

} // namespace zt::bench_campaign_export

int main(int argc, char **argv)
{
    using namespace zt::bench_campaign_export;
    // Qt picks its platform while the application object is constructed, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    if (!startWorld()) {
        std::fprintf(stderr, "the test server did not start or refused rik\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "10,000 talkbacks, export dialog / counting handler",
                          "BM_ExportDialogTalkbacks", "BM_CountingHandler", "goal at most 1.5");
    std::printf("figure: %-52s %6.1f ms   (goal at most 50)\n", "longest turn, dialog open",
                g_longestTurn * 1e3);
    // The paints were counted over two bars, hence the halving.
    std::printf("figure: %-52s %6.2f      (goal at most 1)\n", "bar repaints per turn",
                g_paintsPerTurn / 2);
    // The model goes first, then the work still queued is run while the server exists, and the
    // server goes last.
    delete g_campaign;
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
