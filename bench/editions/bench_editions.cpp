// The home screen as root switches the customer he acts for, offscreen, the loopback test server
// in this process on a thread of its own:
// - from acting for Porvelt to acting for Rq, until the rq scaffold's header and fixed drawer
//   have painted (the scaffold made, its imports run, its compact-menu cookie read, its spinner
//   gone);
// - against a switch between two customers without an edition (Wendrik to a customer of the
//   benchmark's own, made in process from Wendrik's record) until the default scaffold's header
//   has painted (its drawer slides in only when opened).
// Goal: at most 1.5 times, medians.
#include "../common/bench_component_window.h"
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_in_process_server.h"
#include "../common/bench_summary.h"
#include "application/customer/zt_customer_scaffold.h"
#include "application/routes/my_home_page.h"
#include "application/scaffold/zt_default_scaffold.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace zt::bench_editions {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kWendrik = 3;
constexpr qint64 kRq = 5;
constexpr qint64 kPlainCustomer = 4070; // the benchmark's own, without an edition

void addCustomer(ServedFixtures &served)
{
    const JsonMapPtr wendrik = served.records.record(u"CorvaneCustomer"_s, kWendrik);
    JsonMapPtr customer = JsonMap::create();
    for (const auto &[key, value] : *wendrik)
        customer->append(key, value);
    customer->set(u"id"_s, kPlainCustomer);
    customer->set(u"customerId"_s, kPlainCustomer);
    customer->set(u"name"_s, u"Ellemeet"_s);
    customer->set(u"emailDomain"_s, u"ellemeet.example"_s);
    served.records.write(u"CorvaneCustomer"_s, customer, {.push = false});
}

bench::InProcessServer *g_server = nullptr;
bench::SignedInWorld *g_world = nullptr;
bench::ComponentWindow *g_window = nullptr;
MyHomePage *g_home = nullptr;

ZTUserInfoModel *users()
{
    return g_world->controller->scope().maybeOf<ZTUserInfoModel>();
}

// What the home shows for the customer acted for, once it is that customer's.
QWidget *homeOf(qint64 customerId)
{
    const ZTUserInfoModel *model = users();
    const RecordPtr<CorvaneCustomer> &acting = model->impersonateFor();
    if (!acting || acting->id.value_or(0) != customerId ||
        g_home->scaffoldKey() != MyHomePage::scaffoldTagOf(MyHomePage::customerName(*model)))
        return nullptr;
    return g_home->scaffold();
}

// The parts of a home that must have painted: an edition scaffold's header and drawer (its
// frame shown, the settings read), a default scaffold's header.
QList<QWidget *> partsOf(QWidget *home)
{
    if (auto *edition = qobject_cast<ZTCustomerScaffold *>(home)) {
        if (!edition->frame()->isVisible() || !edition->drawerMenu())
            return {};
        return {edition->appBar(), edition->drawerMenu()};
    }
    if (auto *plain = qobject_cast<ZTDefaultScaffold *>(home))
        return plain->appBar() ? QList<QWidget *>{plain->appBar()} : QList<QWidget *>{};
    return {};
}

// Notes, program-wide while it lives, which of the home's parts have been painted.
class PartsPainted final : public QObject
{
public:
    explicit PartsPainted(qint64 customerId)
        : m_customer(customerId)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PartsPainted() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool all() const
    {
        const QList<QWidget *> parts = partsOf(homeOf(m_customer));
        if (parts.isEmpty())
            return false;
        for (QWidget *part : parts) {
            if (!m_painted.contains(part))
                return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        for (QWidget *part : partsOf(homeOf(m_customer))) {
            if (part == widget || part->isAncestorOf(widget))
                m_painted.insert(part);
        }
        return false;
    }

private:
    qint64 m_customer;
    QSet<QWidget *> m_painted;
};

bool actFor(qint64 customerId)
{
    const CustomersStore *customers = g_world->controller->scope().maybeOf<CustomersStore>();
    const RecordPtr<CorvaneCustomer> customer = customers->findById(customerId);
    if (!customer)
        return false;
    users()->setImpersonateFor(customer);
    return true;
}

// Acting for `from`, its home painted and settled (an edition's start page landed).
bool settleOn(qint64 from)
{
    if (!actFor(from))
        return false;
    PartsPainted painted(from);
    return bench::runUntil(
        [&] {
            auto *edition = qobject_cast<ZTCustomerScaffold *>(homeOf(from));
            return painted.all() && (!edition || edition->hasStarted());
        },
        30'000);
}

void switchBetween(benchmark::State &state, qint64 from, qint64 to)
{
    for (auto _ : state) {
        if (!settleOn(from)) {
            state.SkipWithError("the first customer's home did not settle");
            return;
        }
        PartsPainted painted(to);
        QElapsedTimer clock;
        clock.start();
        actFor(to);
        const bool done = bench::runUntil([&] { return painted.all(); }, 30'000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!done) {
            state.SkipWithError("the new home did not paint");
            return;
        }
        state.SetIterationTime(seconds);
        // The start page lands before the next round begins.
        auto *edition = qobject_cast<ZTCustomerScaffold *>(homeOf(to));
        bench::runUntil([&] { return !edition || edition->hasStarted(); }, 30'000);
    }
}

void BM_SwitchPorveltToRq(benchmark::State &state)
{
    switchBetween(state, kPorvelt, kRq);
}
BENCHMARK(BM_SwitchPorveltToRq)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenCustomersWithoutAnEdition(benchmark::State &state)
{
    switchBetween(state, kWendrik, kPlainCustomer);
}
BENCHMARK(BM_SwitchBetweenCustomersWithoutAnEdition)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

bool startWorld()
{
    g_server = new bench::InProcessServer(QStringLiteral(ZT_DEMO_FIXTURES), {}, addCustomer);
    if (g_server->address().isEmpty())
        return false;
    g_world = new bench::SignedInWorld(g_server->address());
    if (!bench::signIn(*g_world, u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s))
        return false;
    g_window = new bench::ComponentWindow(g_world->controller->scope(), {1600, 1000});
    g_home = new MyHomePage(componentContextOf(*g_window->scope), g_window->host.get());
    g_window->host->layout()->addWidget(g_home);
    const CustomersStore *customers = g_world->controller->scope().maybeOf<CustomersStore>();
    return customers && bench::runUntil(
                            [customers] {
                                return customers->findById(kPlainCustomer) &&
                                       customers->findById(kRq) && customers->findById(kPorvelt);
                            },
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

} // namespace
} // namespace zt::bench_editions

int main(int argc, char **argv)
{
    using namespace zt::bench_editions;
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
                          "root switching from Porvelt to Rq, until the rq header and drawer "
                          "painted / between two customers without an edition",
                          "BM_SwitchPorveltToRq", "BM_SwitchBetweenCustomersWithoutAnEdition",
                          "goal at most 1.5");
    stopWorld();
    return 0;
}
