// The queue metrics application with 20 queue cards of 350 values each, offscreen: one pushed
// sample until the window has painted what it changed, against painting the 20 graphs alone
// in a bare window of the same graphs. Each push's frame is timed too.
#include "bench_operator_apps.h"

#include "../common/bench_summary.h"

#include "application/applications/admin/zt_metrics_apps.h"
#include "core/stores/queue_metrics_store.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_sys_info_widgets/animated_graph.h"
#include "widgets/common/zt_scope_context.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace zt {
namespace bench_metrics_cards {

// Measures how long one pushed queue sample takes to reach the screen, against repainting the same
// graphs on their own. Both benchmarks share one World, built on first use, which fires samples
// over an event bus to a store and holds the application's window and a bare window of graphs.
// Paint counters on the graphs end a run whose iteration painted too little. The report must come
// after the benchmarks, since it reads the push times kept in the World and then destroys it.
constexpr int kQueues = 20;
constexpr int kValues = 350;
const QSize kWindow{1640, 2200}; // every card in sight: four in a row, five rows

QueueMetrics sample(qint64 id, qint64 jobs)
{
    QueueMetrics q;
    q.id = id;
    // The time follows the job count, not the order of sending: 13 jobs give the base plus 13
    // seconds.
    q.time = ZTDateTime::fromMillisecondsSinceEpoch(1'767'000'000'000 + jobs * 1000, true);
    q.name = QStringLiteral("pod_corvane_queue%1").arg(id);
    q.jobs = jobs;
    q.consumers = 1 + id % 3;
    return q;
}

// Counts the paints of the widgets it watches.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so a watched graph still paints itself.
        return false;
    }
};

// Delivers the window's update now, as its next frame would: the dirty widgets are painted
// into its backing store and flushed; the rest is left as it is.
void paintPending(QWidget &window)
{
    // sendEvent returns only once the event is handled, so the painting falls inside the caller's
    // timing.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

class World
{
public:
    World()
    {
        m_scope.provideExternal<ZTEventBus>(&m_bus);
        m_scope.provideExternal<QueueMetricsStore>(&m_store);
        for (int round = 0; round < kValues; ++round) {
            // The counts stay within 0 to 96 and step by 7 from round to round: queue 1 goes 13,
            // 20, up to 90, then 0.
            for (qint64 id = 1; id <= kQueues; ++id)
                m_bus.fire(sample(id, (round * 7 + id * 13) % 97));
            drainMicrotasks();
        }
        m_window = std::make_unique<QWidget>();
        // show() still lays out and paints the window, but it never appears on a screen.
        m_window->setAttribute(Qt::WA_DontShowOnScreen);
        auto *scope = new ZTProvider(m_window.get(), &m_scope);
        auto *column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        m_app = static_cast<ZTMetricsQueueApp *>(ZTMetricsQueueApp::create(
            componentContextOf(*scope), QStringLiteral("bench"), std::nullopt, m_window.get()));
        column->addWidget(m_app);
        m_window->resize(kWindow);
        m_window->show();
        QElapsedTimer clock;
        clock.start();
        // Both waits share one clock: cards that arrive after 2 s leave up to 23 s for the slides,
        // and the second wait ends at 25 s in total.
        while (m_app->cards().size() < kQueues && clock.elapsed() < 20'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            drainMicrotasks();
        }
        // Every card shown and its entry slide over, so that a push paints only what it
        // changed.
        while (clock.elapsed() < 25'000 && !settled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Paints at once what is still pending, so that the first push does not pay for it.
        m_window->repaint();
        // Asked again because the waits may have ended by timeout; false makes the benchmarks
        // skip.
        ready = settled();

        m_bare = std::make_unique<QWidget>();
        m_bare->setAttribute(Qt::WA_DontShowOnScreen);
        auto *grid = new QGridLayout(m_bare.get());
        for (qint64 id = 1; id <= kQueues; ++id) {
            const QList<double> &values = m_store.findValuesById(id);
            auto *graph = new AnimatedGraph(
                {.width = double(ZTMetricsCard::kLargeGraphWidth),
                 .height = ZTMetricsCard::kLargeGraphHeight,
                 .values = values,
                 .backgroundColor = QColor::fromRgba(ZTMetricsCard::kLargeGraphBackground),
                 .maximum = ZTMetricsCards::graphMaximum(values),
                 .slideDuration = std::chrono::milliseconds(0)},
                m_bare.get());
            graph->setFixedSize(ZTMetricsCard::kLargeGraphWidth, ZTMetricsCard::kLargeGraphHeight);
            graph->installEventFilter(&bareCounter);
            // Four to a row, as in the application's window: id 1 goes to row 0, column 0, id 5 to
            // row 1, column 0, and id 20 to row 4, column 3.
            grid->addWidget(graph, int(id - 1) / 4, int(id - 1) % 4);
            m_graphs.push_back(graph);
        }
        m_bare->resize(kWindow);
        m_bare->show();
        m_bare->repaint();
        for (ZTMetricsCard *card : m_app->cards())
            card->graph()->installEventFilter(&cardCounter);
    }
    ~World()
    {
        // The windows go first, and the work still queued then runs while the bus, store and scope
        // exist.
        m_window.reset();
        m_bare.reset();
        drainMicrotasks();
    }

    bool settled() const
    {
        const QList<ZTMetricsCard *> cards = m_app->cards();
        return cards.size() == kQueues &&
               std::all_of(cards.begin(), cards.end(), [](const ZTMetricsCard *card) {
                   // A graph whose slide has not begun is not sliding either, so both conditions
                   // are needed.
                   return card->graph()->isVisible() && card->graph()->slideStarted() &&
                          !card->graph()->isSliding();
               });
    }

    // One new sample of the next queue, until the window has painted it.
    void pushOnce()
    {
        // Takes the queues in turn. Queue 1 gets pushes 0, 20, 40 and 60 with 100, 120, 140 and
        // 110 jobs, so its count differs from the one before at every push.
        const qint64 id = 1 + m_pushes % kQueues;
        m_bus.fire(sample(id, 100 + m_pushes % 50));
        ++m_pushes;
        // Queued reactions to the sample must run before the paint request, or their changes would
        // miss this frame.
        drainMicrotasks();
        paintPending(*m_window);
    }
    // The 20 graphs painted once.
    void paintGraphs()
    {
        // update() only marks a graph dirty; the single request below paints them all together.
        for (AnimatedGraph *graph : m_graphs)
            graph->update();
        paintPending(*m_bare);
    }

    bool ready = false;
    PaintCounter cardCounter;
    PaintCounter bareCounter;
    std::vector<double> frames; // seconds of each push

private:
    // The order matters: the store is built on the bus, and members are destroyed in reverse, so
    // the bus outlives it.
    ZTEventBus m_bus;
    QueueMetricsStore m_store{m_bus};
    ZTProvider m_scope;
    std::unique_ptr<QWidget> m_window;
    QPointer<ZTMetricsQueueApp> m_app;
    std::unique_ptr<QWidget> m_bare;
    std::vector<AnimatedGraph *> m_graphs;
    int m_pushes = 0;
};

std::unique_ptr<World> g_world;
World *world()
{
    if (!g_world)
        g_world = std::make_unique<World>();
    // A World that did not settle is kept, so the next benchmark skips at once instead of waiting
    // again.
    return g_world->ready ? g_world.get() : nullptr;
}

void BM_QueuePushUntilPainted(benchmark::State &state)
{
    World *w = world();
    if (!w) {
        state.SkipWithError("the 20 cards did not show");
        return;
    }
    QElapsedTimer clock;
    for (auto _ : state) {
        const int before = w->cardCounter.paints;
        clock.start();
        w->pushOnce();
        w->frames.push_back(double(clock.nsecsElapsed()) * 1e-9);
        if (w->cardCounter.paints == before) {
            state.SkipWithError("the pushed sample was not painted");
            break;
        }
    }
}

void BM_TwentyGraphsPainted(benchmark::State &state)
{
    World *w = world();
    if (!w) {
        state.SkipWithError("the 20 cards did not show");
        return;
    }
    for (auto _ : state) {
        const int before = w->bareCounter.paints;
        w->paintGraphs();
        // Compares the total over all graphs, which must grow by at least 20 in an iteration.
        if (w->bareCounter.paints < before + kQueues) {
            state.SkipWithError("the graphs were not painted");
            break;
        }
    }
}

// With 400 iterations each of the 20 queues is pushed 20 times.
BENCHMARK(BM_QueuePushUntilPainted)->Iterations(400)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyGraphsPainted)->Iterations(400)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace bench_metrics_cards
} // namespace zt

namespace zt::bench_operator_apps {

void reportMetricsCards(const bench::Summary &summary)
{
    bench::printRatio(summary, "A queue push until painted / 20 graphs painted",
                      "BM_QueuePushUntilPainted", "BM_TwentyGraphsPainted", "goal at most 1.5");
    if (bench_metrics_cards::g_world) {
        // Sorts a copy; the last entry is then the longest frame, and of 400 frames entry 200 is
        // taken as the median.
        std::vector<double> frames = bench_metrics_cards::g_world->frames;
        if (!frames.empty()) {
            std::sort(frames.begin(), frames.end());
            std::printf("figure: %-52s %6.2f ms  (median %.2f ms; goal under 16 ms)\n",
                        "Longest push-to-paint frame, 20 queue cards", frames.back() * 1e3,
                        frames[frames.size() / 2] * 1e3);
        }
    }
    // Destroys the widgets here, while main's QApplication still exists; left to static
    // destruction they would outlive it.
    bench_metrics_cards::g_world.reset();
}

} // namespace zt::bench_operator_apps
