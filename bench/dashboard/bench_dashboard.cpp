// The dashboard offscreen, figures for the two pages the issue measures:
// - root acting for nobody over 40 other customers (users, storage and a card per other
//   customer), the loopback test server in this process on a thread of its own: the longest gap
//   between turns of the event loop while all tiles refresh at once as the dashboard opens (goal
//   at most 50 ms), and the first full paint (from making the dashboard until the window has
//   painted every tile, the figures pending) against painting the same tiles from the figures
//   they hold (goal at most 2x); for the note, the time until every figure is painted;
// - the week e-mail over 1,000 shops: one search keystroke (the shop list filtered, the first
//   page taken, the table's update delivered and painted) against the filtering alone (the same
//   folded texts searched, the same places kept).
#include "../common/bench_component_window.h"
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "application/applications/dashboard/zt_dashboard_tiles.h"
#include "application/applications/dashboard/zt_shop_order_table.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "core/dashboard/zt_dashboard_tiles.h"
#include "core/dashboard/zt_shop_order_list.h"
#include "core/stores/customers_store.h"
#include "pkg_core/logging.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace zt::bench_dashboard {
namespace {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

// ---- the tiles as root over 40 other customers

// The demo's other active customers (Porvelt, Wendrik, Rq, Tovani, Fandel & Co) and the
// benchmark's own, ids 3410 on, made in process from Wendrik's record.
constexpr int kOwnCustomers = 35;
constexpr int kOtherCustomers = 5 + kOwnCustomers;
constexpr qint64 kFirstCustomer = 3410;
constexpr qint64 kTemplateCustomer = 3; // Wendrik

void addCustomers(ServedFixtures &served)
{
    const FixtureWriteOptions quiet{.push = false};
    const JsonMapPtr demo = served.records.record(u"CorvaneCustomer"_s, kTemplateCustomer);
    for (int i = 0; i < kOwnCustomers; ++i) {
        JsonMapPtr customer = JsonMap::create();
        for (const auto &[key, value] : *demo)
            customer->append(key, value);
        const qint64 id = kFirstCustomer + i;
        customer->set(u"id"_s, id);
        customer->set(u"customerId"_s, id);
        customer->set(u"name"_s, u"Klant %1"_s.arg(i + 1, 2, 10, QChar(u'0')));
        customer->set(u"emailDomain"_s, u"klant-%1.example"_s.arg(i + 1));
        served.records.write(u"CorvaneCustomer"_s, customer, quiet);
    }
}

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;
bench::ComponentWindow *g_window = nullptr;

// The dashboard of root's status set, as the drawer opens it, and its three tiles.
struct Dashboard
{
    QWidget *app = nullptr;
    ZTDashboardUserCount *users = nullptr;
    ZTDashboardCustomerStorage *storage = nullptr;
    ZTDashboardAllUserCount *customers = nullptr;

    bool answered() const
    {
        if (!users->model().users() || !users->model().loggedIn() || !storage->model().used())
            return false;
        const QList<ZTAllUserCountTile::Card> &cards = customers->model().cards();
        return cards.size() == kOtherCustomers &&
               std::all_of(cards.begin(), cards.end(), [](const ZTAllUserCountTile::Card &card) {
                   return card.users && card.loggedIn;
               });
    }
};

// Every posted event (layouts, updates) delivered and the whole window painted.
void settleAndPaint()
{
    drainMicrotasks();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    g_window->host->repaint();
}

// Counts the paints of the widgets inside one, program-wide while it lives.
class PaintsInside final : public QObject
{
public:
    explicit PaintsInside(QWidget *root)
        : m_root(root)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintsInside() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_root->isAncestorOf(static_cast<QWidget *>(watched)))
            ++count;
        return false;
    }

private:
    QWidget *m_root;
};

// The window's pending update delivered, as the event loop's next turn does, without the
// answers that have come in meanwhile; true when it painted a card per customer.
bool paintPending(const Dashboard &opened)
{
    const PaintsInside paints(opened.customers);
    drainMicrotasks();
    QCoreApplication::sendPostedEvents();
    return paints.count >= kOtherCustomers;
}

Dashboard openDashboard()
{
    ZTDashboardAppPayload payload;
    payload.setWidgets(
        {Tags::dashboardUserCount, Tags::dashboardCustomerStorage, Tags::dashboardAllUserCount});
    ZTApplicationInfo info;
    info.componentId = u"bench-dashboard"_s;
    info.componentTag = Tags::dashboardApp;
    info.payload = payload.toString();
    Dashboard opened;
    opened.app = g_window->registry.create(info.componentTag, componentContextOf(*g_window->scope),
                                           info.componentId, info.toMap(), g_window->host.get());
    if (!opened.app)
        return opened;
    g_window->host->layout()->addWidget(opened.app);
    opened.app->show();
    opened.users = opened.app->findChild<ZTDashboardUserCount *>();
    opened.storage = opened.app->findChild<ZTDashboardCustomerStorage *>();
    opened.customers = opened.app->findChild<ZTDashboardAllUserCount *>();
    return opened;
}

void closeDashboard(Dashboard &opened)
{
    delete opened.app;
    opened = {};
    drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool tilesMade(const Dashboard &opened)
{
    return opened.users && opened.storage && opened.customers;
}

// A dashboard whose tiles have answered and painted, for the sides that start from held
// figures; null tiles when it never answered.
Dashboard answeredDashboard()
{
    Dashboard opened = openDashboard();
    if (!tilesMade(opened) || !bench::runUntil([&] { return opened.answered(); }, 30'000)) {
        closeDashboard(opened);
        return {};
    }
    settleAndPaint();
    return opened;
}

// Entry animations at rest while a benchmark runs: both sides paint the same picture of the
// page, not the cards' fade-in frames.
struct AnimationsAtRest
{
    AnimationsAtRest() { ZTAnimations::setScreenshotMode(true); }
    ~AnimationsAtRest() { ZTAnimations::setScreenshotMode(false); }
};

// From making the dashboard until the window's first update has painted every tile (the
// figures still "--", their calls under way). The calls' answers are awaited outside the time,
// so that an iteration starts over a quiet server.
void BM_DashboardFirstFullPaint(benchmark::State &state)
{
    const AnimationsAtRest still;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Dashboard opened = openDashboard();
        if (!tilesMade(opened) || opened.customers->cards().size() != kOtherCustomers ||
            !paintPending(opened)) {
            closeDashboard(opened);
            state.SkipWithError("the tiles were not made and painted");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!bench::runUntil([&] { return opened.answered(); }, 30'000)) {
            closeDashboard(opened);
            state.SkipWithError("the tiles did not answer");
            break;
        }
        closeDashboard(opened);
    }
}
BENCHMARK(BM_DashboardFirstFullPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same tiles painted from the figures they hold: every tile draws its texts again, then the
// window's update paints them.
void BM_DashboardPaintFromHeldFigures(benchmark::State &state)
{
    const AnimationsAtRest still;
    Dashboard opened = answeredDashboard();
    if (!opened.app) {
        state.SkipWithError("the tiles did not answer");
        return;
    }
    const QList<QWidget *> tiles = {opened.users, opened.storage, opened.customers};
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (QWidget *tile : tiles) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(tile, &change);
        }
        if (!paintPending(opened)) {
            state.SkipWithError("the tiles were not painted");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    closeDashboard(opened);
}
BENCHMARK(BM_DashboardPaintFromHeldFigures)->UseManualTime()->Unit(benchmark::kMillisecond);

// Until every figure has answered and been painted, for the note (no goal: the 83 calls, four
// at most in flight, take most of it).
void BM_DashboardAllFiguresPainted(benchmark::State &state)
{
    const AnimationsAtRest still;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Dashboard opened = openDashboard();
        if (!tilesMade(opened) || !bench::runUntil([&] { return opened.answered(); }, 30'000)) {
            closeDashboard(opened);
            state.SkipWithError("the tiles did not answer");
            break;
        }
        settleAndPaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        closeDashboard(opened);
    }
}
BENCHMARK(BM_DashboardAllFiguresPainted)->UseManualTime()->Unit(benchmark::kMillisecond);

// The longest time between two turns of the event loop: a precise 1 ms timer notes when it is
// served.
class FrameGaps final : public QObject
{
public:
    FrameGaps()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            ++m_ticks;
        });
        m_clock.start();
        m_timer.start();
    }
    double longestSeconds() const { return double(m_longest) / 1e9; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_ticks = 0;
};

// All tiles refreshing at once, as the dashboard opens: made in one turn (as the drawer's
// click makes it), their cards fading in, the 83 calls answering and each answer drawn, until
// every figure is there and the entry animations have ended. The longest gap between turns.
void BM_DashboardAllTilesRefreshFrameGap(benchmark::State &state)
{
    for (auto _ : state) {
        FrameGaps gaps;
        Dashboard opened;
        QTimer::singleShot(0, [&opened] { opened = openDashboard(); });
        QElapsedTimer clock;
        clock.start();
        const bool answered = bench::runUntil(
            [&] {
                return opened.app && clock.elapsed() > ZTAnimationWrapper::kEntryMs &&
                       opened.answered();
            },
            30'000);
        if (!answered) {
            closeDashboard(opened);
            state.SkipWithError("the tiles did not answer");
            break;
        }
        // The turn that paints the last answer is measured too: one more tick after it.
        const int ticks = gaps.ticks();
        bench::runUntil([&] { return gaps.ticks() > ticks + 1; }, 1'000);
        state.SetIterationTime(gaps.longestSeconds());
        closeDashboard(opened);
    }
}
BENCHMARK(BM_DashboardAllTilesRefreshFrameGap)->UseManualTime()->Unit(benchmark::kMillisecond);

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, addCustomers);
    if (g_server->address().isEmpty())
        return false;
    g_world = new bench::SignedInWorld(g_server->address());
    if (!bench::signIn(*g_world, u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s))
        return false;
    g_window = new bench::ComponentWindow(g_world->controller->scope(), {1600, 1000});
    // Every customer the server lists for root, as the sign-in start stores them.
    const CustomersStore *customers = g_world->controller->scope().maybeOf<CustomersStore>();
    return customers &&
           bench::runUntil([customers] { return customers->find().size() >= kOtherCustomers + 2; },
                           30'000);
}

void stopWorld()
{
    delete g_window;
    drainMicrotasks();
    // The server's thread ends before the program does; the signed-in world lives to the end,
    // as the program's does.
    delete g_server;
}

// ---- the week e-mail

constexpr int kShops = 1000;
// Two keystrokes in turn: each changes the rows that pass.
const QString kSearches[] = {QStringLiteral("51"), QStringLiteral("510")};

QList<ZTShopOrderList::Row> shops()
{
    QList<ZTShopOrderList::Row> rows;
    for (int i = 0; i < kShops; ++i) {
        ZTShopOrderList::Row row;
        row.dnaId = 10'000 + i;
        row.filiaalNummer = QString::number(5000 + i);
        row.filiaalNaam = QStringLiteral("Filiaal Café %1").arg(i);
        row.email = QStringLiteral("%1@rq.example").arg(5000 + i);
        row.orderAvailable = i % 3 != 0;
        row.orderClosed = i % 5 == 0;
        rows.append(row);
    }
    return rows;
}

// Counts the paints of the table's cells.
struct PaintCount final : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

struct Table
{
    PaintCount paints;
    ZTShopOrderList list;
    std::unique_ptr<QTableView> view = std::make_unique<QTableView>();
    std::unique_ptr<ZTShopOrderTableModel> model;

    Table()
    {
        list.setRows(shops());
        model = std::make_unique<ZTShopOrderTableModel>(list);
        view->setModel(model.get());
        ZTShopOrderDelegate::install(*view);
        view->verticalHeader()->hide();
        view->resize(900, 420);
        view->show();
        drainMicrotasks();
        QApplication::processEvents();
        view->viewport()->installEventFilter(&paints);
    }
};

void BM_WeekMailSearchKeystrokeRepainted(benchmark::State &state)
{
    Table table;
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        table.list.setSearch(kSearches[turn++ % 2]);
        drainMicrotasks();
        // The update the table scheduled, as the event loop delivers it: the rows that changed.
        const int before = table.paints.count;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        if (table.paints.count == before) {
            state.SkipWithError("the keystroke repainted nothing");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_WeekMailSearchKeystrokeRepainted)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WeekMailFilterAlone(benchmark::State &state)
{
    // The same work the search does to its rows, without the list, the page or the table.
    QStringList texts;
    for (const ZTShopOrderList::Row &row : shops())
        texts.append(
            StringExtension::removeDiacritics(
                QStringLiteral("{\"dnaId\":%1,\"filiaalNummer\":\"%2\",\"filiaalNaam\":"
                               "\"%3\",\"email\":\"%4\",\"orderAvailable\":%5,"
                               "\"orderClosed\":%6}")
                    .arg(row.dnaId)
                    .arg(row.filiaalNummer, row.filiaalNaam, row.email,
                         row.orderAvailable ? QStringLiteral("true") : QStringLiteral("false"),
                         row.orderClosed ? QStringLiteral("true") : QStringLiteral("false")))
                .toCaseFolded());
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QString search =
            StringExtension::removeDiacritics(kSearches[turn++ % 2]).toCaseFolded();
        QList<int> places;
        for (int place = 0; place < texts.size(); ++place)
            if (texts[place].contains(search))
                places.append(place);
        benchmark::DoNotOptimize(places);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_WeekMailFilterAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zt::bench_dashboard

int main(int argc, char **argv)
{
    using namespace zt::bench_dashboard;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    if (!startWorld()) {
        std::fprintf(stderr, "the test server did not start or refused root\n");
        return 1;
    }
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary,
                          "Dashboard as root over 40 customers: first full paint / from held "
                          "figures",
                          "BM_DashboardFirstFullPaint", "BM_DashboardPaintFromHeldFigures",
                          "goal at most 2");
    if (const double *gap = summary.seconds("BM_DashboardAllTilesRefreshFrameGap"))
        std::printf("figure: %-52s %6.1f ms  (goal at most 50 ms)\n",
                    "longest frame gap while all tiles refresh", *gap * 1e3);
    if (const double *all = summary.seconds("BM_DashboardAllFiguresPainted"))
        std::printf("figure: %-52s %6.1f ms  (no goal)\n", "until every figure is painted",
                    *all * 1e3);
    zt::bench::printRatio(
        summary,
        "Week e-mail over 1,000 shops: a search keystroke to the repainted page / filtering alone",
        "BM_WeekMailSearchKeystrokeRepainted", "BM_WeekMailFilterAlone", "goal at most 2");
    stopWorld();
    return 0;
}
