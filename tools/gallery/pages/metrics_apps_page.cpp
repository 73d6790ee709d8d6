// The machine and queue metrics applications over stores of their own, filled with the rounds of
// samples that the loopback server pushes (its two machines, one without an OS name, and its
// three queues), so that the graphs show a history and the last round's colours.
#include "application/applications/admin/zt_metrics_apps.h"
#include "core/stores/machine_metrics_store.h"
#include "core/stores/queue_metrics_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_sys_info_widgets/animated_graph.h"
#include "test_server/metrics_samples.h"

#include <QVBoxLayout>

namespace zt::gallery {
namespace metrics_apps_page {

const QSize kPageSize{1280, 768};
constexpr int kRounds = 120;

class MetricsPage final : public QWidget
{
public:
    MetricsPage(bool machines, QWidget *parent)
        : QWidget(parent)
    {
        auto *scope = new ZTProvider(this, &gallery::scope());
        scope->provideExternal<ZTEventBus>(&m_bus);
        scope->provideExternal<MachineMetricsStore>(&m_machines);
        scope->provideExternal<QueueMetricsStore>(&m_queues);
        const QDateTime start(QDate(2026, 12, 29), QTime(14, 3, 0), Qt::UTC);
        for (int round = 0; round < kRounds; ++round) {
            const QDateTime time = start.addSecs(round);
            for (int m = 0; m < MetricsSamples::kMachines; ++m)
                m_bus.fire(MachineMetrics::fromJson(
                    JsonValue(MetricsSamples::machineSample(m, round, time))));
            for (int q = 0; q < MetricsSamples::kQueues; ++q)
                m_bus.fire(
                    QueueMetrics::fromJson(JsonValue(MetricsSamples::queueSample(q, round, time))));
            drainMicrotasks();
        }
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        const QString key = QStringLiteral("gallery-metrics");
        column->addWidget(
            machines
                ? ZTMetricsMachineApp::create(gallery::contextAt(this), key, std::nullopt, this)
                : ZTMetricsQueueApp::create(gallery::contextAt(this), key, std::nullopt, this));
    }
    ~MetricsPage() override
    {
        // The application goes before the stores it lists.
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    }

private:
    ZTEventBus m_bus;
    MachineMetricsStore m_machines{m_bus};
    QueueMetricsStore m_queues{m_bus};
};

// Every card is in and no graph is still sliding in.
bool settled(QWidget *page)
{
    const auto *app = page ? page->findChild<ZTMetricsApp *>() : nullptr;
    if (!app || app->cards().isEmpty())
        return false;
    for (const AnimatedGraph *graph : page->findChildren<AnimatedGraph *>()) {
        if (graph->isSliding())
            return false;
    }
    return true;
}

GalleryPage metricsPage(const char *name, const char *title, bool machines)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [machines](QWidget *parent) { return new MetricsPage(machines, parent); },
            .size = kPageSize,
            .settleMs = 1200,
            .ready = &settled};
}

const PageRegistration machinePage{metricsPage(
    "metrics-machine", "Machine metrics: two machines, the second without an OS name", true)};
const PageRegistration queuePage{
    metricsPage("metrics-queue", "Queue metrics: Mail, Penrova and Render", false)};

} // namespace metrics_apps_page
} // namespace zt::gallery
