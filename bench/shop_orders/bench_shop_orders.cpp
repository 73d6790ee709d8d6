// The webshop orders' figure: offscreen, the orders tab over a store of 500 carts (finalized
// and processed, so its box filter keeps them all) from its making until its table's first rows
// are painted, against a bare record list over the same store with the tab's own columns. The
// loopback server answers on a thread of its own: its side of the tab's fetch of the carts is
// another machine's work. Between rounds, untimed, the fetch a round's tab started is let
// finish, so that no round is charged with the answer to the one before it.
#include "../common/bench_component_window.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_record_list_first_paint.h"
#include "../common/bench_summary.h"
#include "../common/bench_uploader_world.h"
#include "application/applications/shop/zt_shop_orders_app.h"
#include "bench_sop_log.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/stores/shop_carts_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/protocol.h"
#include "test_server/loopback_server.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <QCoro/QCoroTask>

namespace zt {

namespace bench_shop_orders {

using namespace Qt::StringLiterals;

constexpr int kCarts = 500;
constexpr qint64 kCustomer = 3;
constexpr int kWaitMs = 60'000;
const QString kTabId = u"shop-orders-1"_s;

// Settings that answer at once and are empty: the tab's defaults, no server.
class InstantSettings final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString) override { co_return QString(); }
    QCoro::Task<> setCookie(QString, QString) override { co_return; }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

StreamScript carts(const Protocol &protocol, qint64 userId)
{
    StreamScript script;
    script.items.reserve(kCarts);
    for (int i = 0; i < kCarts; ++i) {
        CorvaneShopCart cart = CorvaneShopCart::empty();
        cart.id = 300'000 + i;
        cart.customerId = kCustomer;
        cart.userId = userId;
        cart.name = u"Bestelling %1"_s.arg(i, 3, 10, QChar(u'0'));
        cart.userName = u"Uploader"_s;
        cart.reference = u"Referentie %1"_s.arg(i);
        cart.productionPath = u"Orders/2026-%1"_s.arg(i % 52 + 1);
        cart.orderId = u"WW-%1"_s.arg(i);
        cart.finalized = true;
        cart.processed = true;
        cart.version = 2;
        cart.createdAt = ZTDateTime::now();
        script.items.append(protocol.wrapWithClassName(std::any(cart)));
    }
    return script;
}

// The loopback server on a thread of its own.
struct ServerThread
{
    ServerThread()
    {
        thread.start();
        context.moveToThread(&thread);
        onServer([this] {
            server = std::make_unique<LoopbackServer>();
            if (server->listen())
                address = server->address();
        });
    }
    ~ServerThread()
    {
        onServer([this] { server.reset(); });
        thread.quit();
        thread.wait();
    }
    void onServer(const std::function<void()> &step)
    {
        QMetaObject::invokeMethod(&context, step, Qt::BlockingQueuedConnection);
    }

    QThread thread;
    QObject context;
    std::unique_ptr<LoopbackServer> server;
    QUrl address;
};

struct World
{
    bench::UploaderWorld signedIn{kCustomer};
    QTemporaryDir folder;
    ServerThread server;
    std::unique_ptr<Client> client;
    std::unique_ptr<ShopCartsStore> store;
    InstantSettings settings;
    ZTProvider root;
    std::unique_ptr<bench::ComponentWindow> window;
    ZTRecordListParams listParams;
    bool ready = false;
    int notices = 0;
    int tabsMade = 0; // each one's start fetches the carts once

    World()
    {
        if (server.address.isEmpty())
            return;
        SessionKeyStore::Options keys;
        keys.useSecretStore = false;
        keys.fileFolder = folder.path();
        client = std::make_unique<Client>(server.address, std::make_shared<SessionKeyStore>(keys),
                                          nullptr);
        StreamScript script = carts(client->protocol(), signedIn.users->userId().value_or(0));
        server.onServer([this, &script] {
            server.server->sockets().setStream(u"corvaneShopCartPersister"_s,
                                               u"findByCustomerAndUserId"_s, std::move(script));
        });
        store = std::make_unique<ShopCartsStore>(
            *client, signedIn.bus, *signedIn.users,
            RecordStoreDelays{.notifyMs = 0, .storageReportMs = 0});
        // A fetch ends with one notice of the store, also when it failed.
        QObject::connect(store.get(), &ZTChangeNotifier::changed, store.get(),
                         [this] { ++notices; });
        signedIn.bus.fire(UserInfoModelEvent{});
        // The store takes the user and customer when it hears the event; then it can fetch.
        if (!bench::runUntil([this] { return store->userId() != 0; }, kWaitMs))
            return;
        detach(store->fetch(), "the benchmark's carts");
        if (!bench::runUntil([this] { return store->length() == kCarts && notices > 0; },
                             kWaitMs)) {
            qWarning("carts held: %d (customer %lld, user %lld)", int(store->length()),
                     qlonglong(store->customerId()), qlonglong(store->userId()));
            return;
        }
        root.provideExternal<ZTEventBus>(&signedIn.bus);
        root.provideExternal<Client>(signedIn.client.get());
        root.provideExternal<ZTUserInfoModel>(signedIn.users.get());
        root.provideExternal<IApplication>(&settings);
        root.provideExternal<ShopCartsStore>(store.get());
        window = std::make_unique<bench::ComponentWindow>(root, QSize(1200, 800));
        notices = 0;
        ZTShopOrdersApp *tab = makeTab();
        if (!tab)
            return;
        listParams = tab->list()->params();
        listParams.toolbar = nullptr;
        delete tab;
        drainMicrotasks();
        ready = settle();
    }

    // Untimed: the fetches of the tabs made so far have ended.
    bool settle()
    {
        return bench::runUntil([this] { return notices >= tabsMade; }, kWaitMs);
    }

    ZTShopOrdersApp *makeTab()
    {
        ZTApplicationInfo info;
        info.componentId = kTabId;
        info.componentTag = ZTComponentTags::shopOrdersApp;
        auto *tab = static_cast<ZTShopOrdersApp *>(ZTShopOrdersApp::create(
            componentContextOf(*window->scope), kTabId, info.toMap(), window->host.get()));
        ++tabsMade;
        window->host->layout()->addWidget(tab);
        if (!bench::paintFirstRows([tab] { return tab->list(); }, kCarts, kWaitMs, true)) {
            delete tab;
            return nullptr;
        }
        return tab;
    }

    ZTRecordListWidget *makeBareList()
    {
        auto *list = new ZTRecordList<ShopCartsStore, CorvaneShopCart>(
            componentContextOf(*window->scope), listParams, *store, window->host.get());
        window->host->layout()->addWidget(list);
        if (!bench::paintFirstRows([list] { return list; }, kCarts, kWaitMs, true)) {
            delete list;
            return nullptr;
        }
        return list;
    }
};

std::unique_ptr<World> g_world;
World *world()
{
    if (!g_world)
        g_world = std::make_unique<World>();
    return g_world->ready ? g_world.get() : nullptr;
}

void BM_ShopOrdersTabFirstPaint(benchmark::State &state)
{
    bench::firstPaintOf(state, world(), &World::makeTab, "the carts were not loaded",
                        &World::settle);
}
void BM_BareCartListFirstPaint(benchmark::State &state)
{
    bench::firstPaintOf(state, world(), &World::makeBareList, "the carts were not loaded",
                        &World::settle);
}
BENCHMARK(BM_ShopOrdersTabFirstPaint)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCartListFirstPaint)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace bench_shop_orders
} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    if (!zt::bench::startSopLogWorld()) {
        std::fprintf(stderr, "the test server did not start, refused tim or his run\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "Opening the shop orders tab over 500 carts / record list",
                          "BM_ShopOrdersTabFirstPaint", "BM_BareCartListFirstPaint",
                          "goal at most 1.2");
    zt::bench::printSopLogFigures(summary);
    zt::bench_shop_orders::g_world.reset();
    zt::bench::stopSopLogWorld();
    return 0;
}
