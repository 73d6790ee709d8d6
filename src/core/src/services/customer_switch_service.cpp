#include "core/services/customer_switch_service.h"

#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/entity_lock_service.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/records/entity_records.h"

namespace zt {
namespace {

// The name shown for the customer worked for: the one acted for, else the own.
QString workedForName(const ZTUserInfoModel &model)
{
    if (const auto &other = model.impersonateFor())
        return other->name;
    return model.customer() ? model.customer()->name : QString();
}

// Releases the user's locks in that customer. False when the switch or the bus went meanwhile,
// or when the call failed, which is reported with failedText and the call's error as detail.
QCoro::Task<bool> releaseOrReport(QPointer<CustomerSwitchService> self,
                                  CustomerSwitchService::Services services, qint64 customerId,
                                  qint64 userId, QString failedText)
{
    const CallResult<bool> answer = co_await services.locks->releaseAll(customerId, userId);
    if (!self || !services.bus)
        co_return false;
    if (answer.isFailed()) {
        services.bus->fire(SimpleErrorEvent{failedText, answer.failure()->text});
        co_return false;
    }
    co_return true;
}

} // namespace

CustomerSwitchService::CustomerSwitchService(ZTUserInfoModel &model)
    : QObject(&model)
    , m_model(model)
{}

CustomerSwitchService &CustomerSwitchService::of(ZTUserInfoModel &model)
{
    if (auto *existing =
            model.findChild<CustomerSwitchService *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new CustomerSwitchService(model);
}

bool CustomerSwitchService::start(Services services,
                                  std::shared_ptr<const CorvaneCustomer> customer)
{
    if (m_running || !customer || !services.locks || !services.bus)
        return false;
    m_running = true;
    detach(run(QPointer(this), std::move(services), std::move(customer)), "customer switch");
    return true;
}

void CustomerSwitchService::end(bool switched)
{
    m_running = false;
    Q_EMIT finished(switched);
}

QCoro::Task<void> CustomerSwitchService::run(QPointer<CustomerSwitchService> self,
                                             Services services,
                                             std::shared_ptr<const CorvaneCustomer> customer)
{
    ZTUserInfoModel &model = self->m_model;
    const qint64 previous = model.customerId().value_or(0);
    const qint64 userId = model.user() ? model.user()->id.value_or(0) : 0;
    ZTTracerMixin::trace(
        logger(), QStringLiteral("switch %1 -> %2").arg(previous).arg(customer->id.value_or(0)));

    const bool released =
        co_await releaseOrReport(self, services, previous, userId,
                                 CorvaneText::current().customerPickerSwitchFailed(customer->name));
    if (!self)
        co_return;
    if (!released) {
        self->end(false);
        co_return;
    }
    // The label texts were loaded for the customer left behind.
    if (services.application) {
        services.application->labels().clear();
        services.application->labelNames().clear();
    }
    model.setImpersonateFor(customer);
    if (model.impersonateFor()) {
        const bool again = co_await releaseOrReport(
            self, services, model.customerId().value_or(0), userId,
            CorvaneText::current().customerPickerReleaseFailed(workedForName(model)));
        if (!self)
            co_return;
        if (!again) {
            self->end(true);
            co_return;
        }
    }
    if (services.bus)
        services.bus->fire(
            AlertEvent{CorvaneText::current().customerPickerSwitching(workedForName(model)),
                       QString(), NotificationSeverity::info});
    self->end(true);
}

} // namespace zt
