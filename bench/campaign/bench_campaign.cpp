// The campaign model over the demo's Rq tenant, rik signed in over the loopback test server in
// this process (on a thread of its own). Made in process: 292 more stores in "DNA" (300 in all,
// ids from 2990000), "2027/Week 09" (2990500) with 300 items (from 2991000), and "Help/Grouping"
// (2990600) with 500 order items (from 2992000). Figures:
// - the 300 order-folder pushes of a create-all job (the server writes the week's order folders
//   in one burst, each a created push the folders store asks for again), handled with a model
//   that has Week 09 selected listening, against the same pushes with no model: the UI thread's
//   CPU time from the first write until the store holds every folder and 250 ms more, on both
//   sides, in which what follows the burst ends (goal at most 1.2x), and the model's
//   notifications per burst (goal at most 3);
// - the same pushes with the campaign screen's state open on Week 09 and its parts (the facts,
//   drawer, button row and warnings the tab draws) made again at every model notification,
//   against the same pushes alone (goal at most 1.25x), and the parts' refreshes per model
//   notification (goal at most 1);
// - the order buttons' grouping of the 500 order items (cached, definition, fixed amount,
//   minimum, order flag), against a plain loop that reads the same four fields (goal at most
//   1.5x).
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_rules.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/records/entity_records.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace zt::bench_campaign {

using namespace Qt::StringLiterals;

constexpr qint64 kRq = 5;
constexpr qint64 kYear2027 = 2864;
constexpr qint64 kHelp = 2863;
constexpr qint64 kStoreItem = 2890; // a week item of the demo, copied as the benchmark's items
constexpr qint64 kFirstStore = 2990000;
constexpr qint64 kWeek = 2990500;
constexpr qint64 kGrouping = 2990600;
constexpr qint64 kFirstItem = 2991000;
constexpr qint64 kFirstOrderItem = 2992000;
constexpr qint64 kOrderDefinition = 2817;
constexpr int kStores = 300;
constexpr int kDemoStores = 8; // 5101-5108, 2840-2847
constexpr int kItems = 300;
constexpr int kOrderItems = 500;

JsonMapPtr copyOf(const JsonMapPtr &source)
{
    JsonMapPtr copy = JsonMap::create();
    for (const auto &[key, value] : *source)
        copy->append(key, value.deepCopy());
    return copy;
}

JsonMapPtr folderRecord(qint64 id, const QString &name, qint64 parent)
{
    const auto empty = [] { return JsonValue(std::make_shared<JsonList>()); };
    return JsonMap::create({{u"id"_s, id},
                            {u"customerId"_s, kRq},
                            {u"name"_s, name},
                            {u"active"_s, true},
                            {u"parentId"_s, parent},
                            {u"createdAt"_s, u"2026-11-02T08:00:00.000Z"_s},
                            {u"updatedAt"_s, u"2026-11-02T08:00:00.000Z"_s},
                            {u"sortKey"_s, name},
                            {u"metadataDefinitionIds"_s, empty()},
                            {u"metadata"_s, empty()},
                            {u"userGroupIds"_s, empty()}});
}

// A folder the server numbers itself, as the create-all job makes them.
JsonMapPtr newFolderRecord(const QString &name, qint64 parent)
{
    JsonMapPtr folder = folderRecord(0, name, parent);
    folder->remove(u"id");
    return folder;
}

// A metadata entry of an item.
JsonValue entry(qint64 belongsTo, qint64 definition, const QString &key, const QString &value,
                const QString &type)
{
    return JsonValue(JsonMap::create({{u"customerId"_s, kRq},
                                      {u"belongsToId"_s, belongsTo},
                                      {u"definitionId"_s, definition},
                                      {u"key"_s, key},
                                      {u"value"_s, value},
                                      {u"type"_s, type}}));
}

// The stores, the week with its items and the grouping folder, written as fixtures are.
void addCampaign(ServedFixtures &served)
{
    const FixtureWriteOptions quiet{.push = false};
    const JsonMapPtr store = served.records.record(u"CorvaneFile"_s, 2840);
    for (int i = kDemoStores; i < kStores; ++i) {
        JsonMapPtr copy = copyOf(store);
        copy->set(u"id"_s, kFirstStore + i);
        copy->set(u"name"_s, u"%1.json"_s.arg(5101 + i));
        copy->set(u"sortKey"_s, u"%1.json"_s.arg(5101 + i));
        copy->set(u"metadata"_s, JsonValue(std::make_shared<JsonList>()));
        served.records.write(u"CorvaneFile"_s, copy, quiet);
    }
    served.records.write(u"CorvaneFolder"_s, folderRecord(kWeek, u"Week 09"_s, kYear2027), quiet);
    served.records.write(u"CorvaneFolder"_s, folderRecord(kGrouping, u"Grouping"_s, kHelp), quiet);
    const JsonMapPtr item = served.records.record(u"CorvaneFile"_s, kStoreItem);
    for (int i = 0; i < kItems; ++i) {
        JsonMapPtr copy = copyOf(item);
        copy->set(u"id"_s, kFirstItem + i);
        copy->set(u"parentId"_s, kWeek);
        copy->set(u"name"_s, u"item-%1.pdf"_s.arg(i, 3, 10, QChar(u'0')));
        copy->set(u"metadata"_s, JsonValue(std::make_shared<JsonList>()));
        served.records.write(u"CorvaneFile"_s, copy, quiet);
    }
    // Order items of every kind: ordered, not, no value, a fixed amount, a minimum.
    for (int i = 0; i < kOrderItems; ++i) {
        const qint64 id = kFirstOrderItem + i;
        JsonMapPtr copy = copyOf(item);
        copy->set(u"id"_s, id);
        copy->set(u"parentId"_s, kGrouping);
        copy->set(u"name"_s, u"order-%1.pdf"_s.arg(i, 3, 10, QChar(u'0')));
        auto metadata = std::make_shared<JsonList>();
        metadata->push_back(entry(id, 2818, u"campaignItemOrderAmount"_s, u"3"_s, u"int"_s));
        switch (i % 5) {
        case 0:
            metadata->push_back(
                entry(id, kOrderDefinition, u"campaignItemOrder"_s, u"true"_s, u"bool"_s));
            break;
        case 1:
            metadata->push_back(
                entry(id, kOrderDefinition, u"campaignItemOrder"_s, u"false"_s, u"bool"_s));
            break;
        case 2:
            break;
        case 3:
            metadata->push_back(
                entry(id, 2819, u"campaignItemOrderAmountFixed"_s, u"true"_s, u"bool"_s));
            break;
        default:
            metadata->push_back(
                entry(id, 2820, u"campaignItemOrderAmountMinimum"_s, u"2"_s, u"String"_s));
        }
        copy->set(u"metadata"_s, JsonValue(metadata));
        served.records.write(u"CorvaneFile"_s, copy, quiet);
    }
}

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;

bool runUntil(const std::function<bool()> &condition, int ms = 60'000)
{
    return bench::runUntil(condition, ms);
}

// A campaign model over the program's stores, as the campaign screen makes one.
struct Campaign
{
    ZTBusyModel busy;
    std::array<std::unique_ptr<ZTCampaignDistributionFilterModel>, 4> filters;
    std::array<std::unique_ptr<ZTCampaignFilterValue>, 4> values;
    std::unique_ptr<ZTCampaignModel> model;
    int notifications = 0;

    Campaign()
    {
        const ZTProvider &root = g_world->controller->scope();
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
        QObject::connect(model.get(), &ZTChangeNotifier::changed, model.get(),
                         [this] { ++notifications; });
    }
    bool quiet() const { return busy.isNotBusy() && !model->hasPendingNotification(); }
};

Campaign *g_campaign = nullptr;

FoldersStore &folders()
{
    return g_world->controller->scope().read<FoldersStore>();
}

QList<qint64> orderFolderIds()
{
    QList<qint64> ids;
    for (int i = 0; i < kStores; ++i)
        ids.append(i < kDemoStores ? 2840 + i : kFirstStore + i);
    return ids;
}

// The create-all job's order folders, one created push each, in one burst.
void writeOrderFolders()
{
    g_server->onServer([](ServedFixtures &served) {
        for (const qint64 store : orderFolderIds())
            served.records.write(u"CorvaneFolder"_s,
                                 newFolderRecord(u"#dna:%1;"_s.arg(store), kWeek));
    });
}

void removeOrderFolders()
{
    g_server->onServer([](ServedFixtures &served) {
        for (const qint64 id : served.records.idsOf(u"CorvaneFolder"_s, kRq, kWeek)) {
            if (served.records.record(u"CorvaneFolder"_s, id)->value(u"name").toString() != u"data")
                served.records.remove(u"CorvaneFolder"_s, id);
        }
    });
}

// The week's children in the store: its data folder and the order folders.
qsizetype weekChildren()
{
    return folders().countWithParent(kWeek);
}

std::vector<int> g_notificationsPerBurst;

// One burst, timed on the UI thread's CPU; the store empties the week again untimed.
// After the store holds the burst: the same quiet time on both sides, so that what follows a
// burst (the store's debounced notification and storage report, the model's notification) is
// counted on both, and on one side only where it is that side's own.
constexpr int kTrailingMs = 250;

void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}

// One burst, timed on the UI thread's CPU; the store empties the week again untimed.
void burst(benchmark::State &state, bool withModel)
{
    const qsizetype before = weekChildren();
    const int notifiedBefore = g_campaign ? g_campaign->notifications : 0;
    const double start = bench::threadCpuSeconds();
    writeOrderFolders();
    const bool stored = runUntil([&] { return weekChildren() == before + kStores; });
    runFor(kTrailingMs);
    state.SetIterationTime(bench::threadCpuSeconds() - start);
    const bool quiet = !withModel || g_campaign->quiet();
    if (withModel)
        g_notificationsPerBurst.push_back(g_campaign->notifications - notifiedBefore);
    removeOrderFolders();
    const bool emptied = runUntil([&] { return weekChildren() == before; });
    runFor(kTrailingMs);
    if (!stored || !emptied || !quiet)
        state.SkipWithError("the store did not take every order folder, or the model is busy");
}

void BM_OrderFolderPushesWithModel(benchmark::State &state)
{
    g_campaign = new Campaign;
    ZTCampaignModel &model = *g_campaign->model;
    bool selected = false;
    auto select = [&]() -> QCoro::Task<> {
        co_await model.doInitCampaignRoot();
        co_await model.setWeekFolder(folders().findById(kWeek));
        selected = true;
    };
    auto task = select();
    runUntil([&] { return selected && g_campaign->quiet(); });
    if (!model.weekFolder() || model.weekFolder()->id != kWeek) {
        state.SkipWithError("the model did not select the week");
        return;
    }
    g_notificationsPerBurst.clear();
    burst(state, true); // warm
    g_notificationsPerBurst.clear();
    for (auto _ : state)
        burst(state, true);
    delete g_campaign;
    g_campaign = nullptr;
    drainMicrotasks();
}

// The screen's state over the program's stores, and its parts as the tab makes them at each
// notification of the model.
struct Screen
{
    std::unique_ptr<ZTCampaignScreenState> state;
    int notifications = 0;
    int refreshes = 0;
    std::vector<ZTCampaignDrawerItem> drawer;
    QStringList warnings;
    QList<ZTCampaignRowButton> buttons;

    Screen()
    {
        const ZTProvider &root = g_world->controller->scope();
        ZTCampaignServices services;
        services.client = g_world->client.get();
        services.bus = &g_world->bus;
        services.userInfo = root.maybeOf<ZTUserInfoModel>();
        services.locale = root.maybeOf<ZTLocaleModel>();
        services.configuration = root.maybeOf<ZTCustomerConfiguration>();
        services.files = root.maybeOf<FilesStore>();
        services.folders = root.maybeOf<FoldersStore>();
        services.definitions = root.maybeOf<MetadataDefinitionsStore>();
        services.uuids = root.maybeOf<IUuidFactory>();
        state = std::make_unique<ZTCampaignScreenState>(
            services, nullptr,
            ZTCampaignScreenLaunch{u"bench-campaign"_s, u"zt-campaign-app"_s, {}});
    }
    void listen()
    {
        QObject::connect(state->model(), &ZTChangeNotifier::changed, state.get(), [this] {
            ++notifications;
            refresh();
        });
    }
    void refresh()
    {
        ++refreshes;
        const SharedText &texts = SharedText::current();
        const ZTCampaignFacts facts = ZTCampaignFacts::of(*state->model(), texts);
        drawer = campaignDrawerItems(facts, texts);
        warnings = campaignWarnings(facts, texts);
        buttons = campaignRowButtons(facts);
    }
    bool quiet() const
    {
        return state->busy()->isNotBusy() && !state->model()->hasPendingNotification();
    }
};

std::vector<double> g_refreshesPerNotification;

void BM_OrderFolderPushesWithScreen(benchmark::State &state)
{
    Screen screen;
    bool selected = false;
    auto select = [&]() -> QCoro::Task<> {
        co_await screen.state->start();
        co_await screen.state->model()->setWeekFolder(folders().findById(kWeek));
        selected = true;
    };
    auto task = select();
    runUntil([&] { return selected && screen.quiet(); });
    ZTCampaignModel &model = *screen.state->model();
    if (!model.weekFolder() || model.weekFolder()->id != kWeek) {
        state.SkipWithError("the screen did not select the week");
        return;
    }
    screen.listen();
    screen.refresh();
    const auto one = [&] {
        const qsizetype before = weekChildren();
        const double start = bench::threadCpuSeconds();
        writeOrderFolders();
        const bool stored = runUntil([&] { return weekChildren() == before + kStores; });
        runFor(kTrailingMs);
        state.SetIterationTime(bench::threadCpuSeconds() - start);
        const bool quiet = screen.quiet();
        removeOrderFolders();
        const bool emptied = runUntil([&] { return weekChildren() == before; });
        runFor(kTrailingMs);
        if (!stored || !emptied || !quiet)
            state.SkipWithError("the store did not take every order folder, or the model is busy");
    };
    one(); // warm
    screen.notifications = 0;
    screen.refreshes = 0;
    for (auto _ : state)
        one();
    if (screen.notifications > 0)
        g_refreshesPerNotification.push_back(double(screen.refreshes) / screen.notifications);
    screen.state.reset();
    drainMicrotasks();
}

void BM_OrderFolderPushesAlone(benchmark::State &state)
{
    burst(state, false); // warm
    for (auto _ : state)
        burst(state, false);
}

QList<qint64> orderItemIds()
{
    QList<qint64> ids;
    for (int i = 0; i < kOrderItems; ++i)
        ids.append(kFirstOrderItem + i);
    return ids;
}

void BM_GroupingByTheModel(benchmark::State &state)
{
    const QList<qint64> ids = orderItemIds();
    Campaign campaign;
    const ZTCampaignOrderGroups warm = campaign.model->groupedByOrderStatus(ids);
    if (warm.ordered.size() != 200 || warm.notOrdered.size() != 100) {
        state.SkipWithError("the order items are not in the store");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(campaign.model->groupedByOrderStatus(ids));
}

// The same items read field by field in one loop, as a caller without the rules would.
ZTCampaignOrderGroups plainLoop(const FilesStore &files, const QList<qint64> &ids,
                                const CorvaneMetadataDefinition &order)
{
    ZTCampaignOrderGroups groups;
    const QString orderField = u"campaignItemOrder"_s;
    const QString fixedField = u"campaignItemOrderAmountFixed"_s;
    const QString minimumField = u"campaignItemOrderAmountMinimum"_s;
    for (const qint64 id : ids) {
        RecordPtr<CorvaneFile> item = files.findById(id);
        if (!item || !item->hasMetadataDefinitionId(order))
            continue;
        if (item->getBoolean(fixedField, false))
            continue;
        const QString minimum = item->getString(minimumField);
        if (!minimum.isEmpty() && minimum != u"0")
            continue;
        (item->getBoolean(orderField, true) ? groups.ordered : groups.notOrdered)
            .append(std::move(item));
    }
    return groups;
}

void BM_GroupingPlainLoop(benchmark::State &state)
{
    const ZTProvider &root = g_world->controller->scope();
    const FilesStore &files = root.read<FilesStore>();
    const RecordPtr<CorvaneMetadataDefinition> order =
        root.read<MetadataDefinitionsStore>().findById(kOrderDefinition);
    const QList<qint64> ids = orderItemIds();
    if (!order || plainLoop(files, ids, *order).ordered.size() != 200) {
        state.SkipWithError("the order items are not in the store");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLoop(files, ids, *order));
}

BENCHMARK(BM_OrderFolderPushesWithModel)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderFolderPushesWithScreen)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderFolderPushesAlone)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupingByTheModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupingPlainLoop)->Unit(benchmark::kMicrosecond);

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, addCampaign);
    if (g_server->address().isEmpty())
        return false;
    g_world = new bench::SignedInWorld(g_server->address());
    if (!bench::signIn(*g_world, u"rik@rq.example"_s, u"demo-rik-111"_s))
        return false;
    // The week's children and the grouping's items in the stores, as a screen leaves them.
    bool loaded = false;
    auto load = [&]() -> QCoro::Task<> {
        const ZTProvider &root = g_world->controller->scope();
        co_await root.read<MetadataDefinitionsStore>().fetch();
        co_await root.read<FoldersStore>().fetch(kYear2027);
        co_await root.read<FoldersStore>().fetch(kWeek);
        co_await root.read<FilesStore>().fetch(kGrouping);
        loaded = true;
    };
    auto task = load();
    return runUntil([&] { return loaded; }) && folders().findById(kWeek);
}

} // namespace zt::bench_campaign

int main(int argc, char **argv)
{
    using namespace zt::bench_campaign;
    QCoreApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    if (!startWorld()) {
        std::fprintf(stderr, "the test server did not start or refused rik\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "300 order-folder pushes, model listening / alone",
                          "BM_OrderFolderPushesWithModel", "BM_OrderFolderPushesAlone",
                          "goal at most 1.2");
    if (!g_notificationsPerBurst.empty())
        std::printf(
            "figure: %-52s %6d      (most of any burst; goal at most 3)\n",
            "model notifications per burst of 300 pushes",
            *std::max_element(g_notificationsPerBurst.begin(), g_notificationsPerBurst.end()));
    zt::bench::printRatio(summary, "300 order-folder pushes, screen open / alone",
                          "BM_OrderFolderPushesWithScreen", "BM_OrderFolderPushesAlone",
                          "goal at most 1.25");
    if (!g_refreshesPerNotification.empty())
        std::printf("figure: %-52s %6.2f      (goal at most 1)\n",
                    "screen part refreshes per model notification",
                    *std::max_element(g_refreshesPerNotification.begin(),
                                      g_refreshesPerNotification.end()));
    const double *grouping = summary.seconds("BM_GroupingByTheModel");
    const double *plain = summary.seconds("BM_GroupingPlainLoop");
    if (grouping && plain)
        zt::bench::printRatioIn("grouping 500 order items / plain loop", *grouping * 1e6,
                                *plain * 1e6, "us", "goal at most 1.5");
    zt::drainMicrotasks();
    delete g_server;
    return 0;
}
