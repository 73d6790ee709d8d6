#include "application/desktop/zt_maintenance_poller.h"

#include "core/models/maintenance_model.h"
#include "core/services/maintenance_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

QWidget *ZTMaintenancePoller::create(const ZTComponentContext &context,
                                     const std::optional<QString> &, const std::optional<JsonMap> &,
                                     QWidget *parent)
{
    return new ZTMaintenancePoller(context, nullptr, nullptr, {}, parent);
}

ZTMaintenancePoller::ZTMaintenancePoller(const ZTComponentContext &context,
                                         QWidget *maintenanceChild, QWidget *child, Options options,
                                         QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_maintenanceChild(maintenanceChild)
    , m_child(child)
    , m_options(options)
{
    auto *layout = tightColumn(this);
    for (QWidget *shown : {maintenanceChild, child}) {
        if (shown != nullptr) {
            layout->addWidget(shown);
            shown->hide();
        }
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ZTMaintenancePoller::ON_Timer);
    showFor(false);
    attach();
}

ZTMaintenancePoller::~ZTMaintenancePoller()
{
    dispose();
}

void ZTMaintenancePoller::dispose()
{
    m_disposed = true;
    m_timer.stop();
}

// Follows the context's model; with the maintenance service, the first poll is queued as a task
// of its own, so it never runs inside the building of the screen.
void ZTMaintenancePoller::attach()
{
    if (m_disposed)
        return;
    m_service = m_context.services.maintenance;
    if (auto *model = m_context.maintenance; model != m_model) {
        delete m_consumer;
        m_consumer = nullptr;
        m_model = model;
        if (model != nullptr) {
            m_consumer = new ZTConsumer<ZTMaintenanceModel>(
                this, std::tie(*model),
                [this](ZTMaintenanceModel &value) { showFor(value.maintenance()); },
                {.debounceMs = m_options.debounceMs});
        } else {
            showFor(false);
        }
    }
    if (m_started || m_service == nullptr)
        return;
    m_started = true;
    QPointer<ZTMaintenancePoller> self(this);
    scheduleMicrotask([self] {
        if (self && !self->m_disposed)
            self->poll();
    });
}

void ZTMaintenancePoller::ON_Timer()
{
    poll();
}

void ZTMaintenancePoller::poll()
{
    if (m_callInFlight || m_disposed)
        return;
    detach(update(), "maintenance poll");
}

QCoro::Task<void> ZTMaintenancePoller::update()
{
    QPointer<ZTMaintenancePoller> self(this);
    // Kept for an answer that arrives after the poller is gone.
    QPointer<ZTMaintenanceModel> ownModel(m_context.maintenance);
    const std::chrono::milliseconds interval = m_options.interval;
    IMaintenanceService *service = m_service;
    m_callInFlight = true;
    // Without the service there is no answer this time; the next poll asks again.
    CallResult<bool> answer = CallResult<bool>::nothing();
    if (service != nullptr)
        answer = co_await service->ask();
    if (self)
        self->m_callInFlight = false;
    if (answer.isAnswered()) {
        trace(logger(), QStringLiteral("maintenance: ") +
                            (answer.value() ? QStringLiteral("true") : QStringLiteral("false")));
        if (ownModel != nullptr)
            ownModel->setMaintenance(answer.value());
    }
    if (!self || self->m_disposed) {
        warning(logger(), QStringLiteral("could not start poller timer"));
        co_return;
    }
    self->m_timer.start(interval);
}

void ZTMaintenancePoller::showFor(bool maintenance)
{
    QWidget *wanted = maintenance ? m_maintenanceChild.data() : m_child.data();
    for (QWidget *candidate : {m_maintenanceChild.data(), m_child.data()}) {
        if (candidate != nullptr && candidate != wanted)
            candidate->hide();
    }
    if (wanted != nullptr)
        wanted->show();
    m_shown = wanted;
}

} // namespace zt
