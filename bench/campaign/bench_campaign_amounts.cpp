// One amount step of a store's order item over the demo's Rq tenant, sem signed in over the
// loopback test server in this process (on a thread of its own): the campaign model's save of
// the amount on a copy, its read-back from the server and the order flag, the settle pause held
// at 0, against the same update and fetchById through the same client and store alone. Wall
// time from the call until the store holds the value read back (goal at most 1.3x).
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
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
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

namespace zt::bench_campaign_amounts {

using namespace Qt::StringLiterals;

constexpr qint64 kOrder5101 = 2874;
constexpr qint64 kOrdered = 2893; // sem's ordered item of Week 08

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

FilesStore &files()
{
    return g_world->controller->scope().read<FilesStore>();
}

qint64 storedAmount()
{
    const RecordPtr<CorvaneFile> item = files().findById(kOrdered);
    return item ? item->getInteger(u"campaignItemOrderAmount"_s) : -1;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The step's amounts: 2, 3, 2, 3, ... so each save changes the item.
qint64 g_next = 2;

void BM_AmountStepByTheModel(benchmark::State &state)
{
    const ZTProvider &root = g_world->controller->scope();
    ZTBusyModel busy;
    std::array<std::unique_ptr<ZTCampaignDistributionFilterModel>, 4> filterModels;
    std::array<ZTCampaignFilterValue, 4> values;
    ZTCampaignFilters filters;
    for (size_t i = 0; i < 4; ++i) {
        filterModels[i] =
            std::make_unique<ZTCampaignDistributionFilterModel>(u"filter%1"_s.arg(i + 1));
        filters.models[i] = filterModels[i].get();
        filters.values[i] = &values[i];
    }
    ZTCampaignServices services;
    services.client = g_world->client.get();
    services.bus = &g_world->bus;
    services.busy = &busy;
    services.userInfo = root.maybeOf<ZTUserInfoModel>();
    services.configuration = root.maybeOf<ZTCustomerConfiguration>();
    services.files = root.maybeOf<FilesStore>();
    services.folders = root.maybeOf<FoldersStore>();
    services.definitions = root.maybeOf<MetadataDefinitionsStore>();
    services.uuids = root.maybeOf<IUuidFactory>();
    ZTCampaignModelOptions options;
    options.amountSettle = std::chrono::milliseconds(0);
    ZTCampaignModel model(services, filters, options);
    const auto one = [&] {
        const qint64 amount = g_next;
        g_next = g_next == 2 ? 3 : 2;
        const double start = wallSeconds();
        auto task = model.doUserOrderChangeItemAmount(kOrdered, u"campaignItemOrderAmount"_s,
                                                      QString::number(amount));
        const bool done =
            bench::runUntil([&] { return task.isReady() && storedAmount() == amount; }, 10'000);
        state.SetIterationTime(wallSeconds() - start);
        if (!done)
            state.SkipWithError("the amount was not read back");
    };
    one(); // warm
    for (auto _ : state)
        one();
    model.dispose();
    drainMicrotasks();
}

// The same save and read-back without the model: a copy with the amount and the order flag,
// update, then fetchById from the server.
void BM_UpdateAndFetchAlone(benchmark::State &state)
{
    const QPointer<Client> client = g_world->client.get();
    const auto one = [&] {
        const qint64 amount = g_next;
        g_next = g_next == 2 ? 3 : 2;
        const double start = wallSeconds();
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            CorvaneFile copy = files().findById(kOrdered)->clone();
            copy.setField(u"campaignItemOrder"_s, amount > 0);
            copy.setField(u"campaignItemOrderAmount"_s, amount);
            co_await client->corvaneFilePersister.update(copy, false);
            co_await files().fetchById(kOrdered, {.ifNotPresent = false, .silent = false});
            done = true;
        };
        auto task = run();
        const bool stored =
            bench::runUntil([&] { return done && storedAmount() == amount; }, 10'000);
        state.SetIterationTime(wallSeconds() - start);
        if (!stored)
            state.SkipWithError("the amount was not read back");
    };
    one(); // warm
    for (auto _ : state)
        one();
}

BENCHMARK(BM_AmountStepByTheModel)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAndFetchAlone)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES));
    if (g_server->address().isEmpty())
        return false;
    g_world = new bench::SignedInWorld(g_server->address());
    if (!bench::signIn(*g_world, u"sem@rq.example"_s, u"demo-sem-113"_s))
        return false;
    bool loaded = false;
    auto load = [&]() -> QCoro::Task<> {
        const ZTProvider &root = g_world->controller->scope();
        co_await root.read<MetadataDefinitionsStore>().fetch();
        co_await root.read<FilesStore>().fetch(kOrder5101);
        loaded = true;
    };
    auto task = load();
    return bench::runUntil([&] { return loaded; }, 60'000) && files().findById(kOrdered);
}

} // namespace zt::bench_campaign_amounts

int main(int argc, char **argv)
{
    using namespace zt::bench_campaign_amounts;
    QCoreApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    if (!startWorld()) {
        std::fprintf(stderr, "the test server did not start or refused sem\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "one amount step, model / update and fetchById alone",
                          "BM_AmountStepByTheModel", "BM_UpdateAndFetchAlone", "goal at most 1.3");
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
