/*
 * Changes the customer worked for in steps: release the user's locks under the old customer, drop
 * the loaded labels, set the new customer on the model, release the locks there too, then announce
 * it. One instance lives as a child of each model it is asked for, and its running flag admits one
 * switch at a time. The outcome arrives by signal, and its flag tells whether the model was
 * changed, not whether each step succeeded.
 */
#include "zt_customer_switch.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/client/client.h"

namespace zt {
namespace {

// The name shown for the customer worked for: the one acted for, else the own.
QString workedForName(const ZTUserInfoModel &model)
{
    if (const auto &other = model.impersonateFor())
        return other->name;
    return model.customer() ? model.customer()->name : QString();
}

QCoro::Task<CallResult<bool>> releaseLocks(Client &client, qint64 customerId, qint64 userId)
{
    return ZTClientCallMixin::doClientCall(
        [&client, customerId, userId] {
            return client.corvaneEntityLocks.unlockAll(customerId, userId);
        },
        QStringLiteral("unlockAll(%1)").arg(customerId));
}

void reportError(ZTEventBus &bus, const QString &message, const CallFailure &failure)
{
    bus.fire(SimpleErrorEvent{message, failure.text});
}

} // namespace

ZTCustomerSwitch::ZTCustomerSwitch(ZTUserInfoModel &model)
    : QObject(&model)
    , m_model(model)
{}

ZTCustomerSwitch &ZTCustomerSwitch::of(ZTUserInfoModel &model)
{
    // Looks among direct children only, so callers with the same model share one instance and its
    // running flag. The model, as parent, deletes it.
    if (auto *existing = model.findChild<ZTCustomerSwitch *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new ZTCustomerSwitch(model);
}

bool ZTCustomerSwitch::start(Services services, std::shared_ptr<const CorvaneCustomer> customer)
{
    if (m_running || !customer || !services.client || !services.bus)
        return false;
    // Set before the coroutine starts, because it may reach its end within this call and clear the
    // flag again.
    m_running = true;
    run(QPointer(this), std::move(services), std::move(customer));
    return true;
}

void ZTCustomerSwitch::end(bool switched)
{
    // Cleared before the signal, so a receiver can start the next switch at once.
    m_running = false;
    Q_EMIT finished(switched);
}

QCoro::Task<void> ZTCustomerSwitch::run(QPointer<ZTCustomerSwitch> self, Services services,
                                        std::shared_ptr<const CorvaneCustomer> customer)
{
    ZTUserInfoModel &model = self->m_model;
    // Read before the model changes: a switch from 5 to 9 first releases the locks under 5, later
    // those under 9.
    const qint64 previous = model.customerId().value_or(0);
    const qint64 userId = model.user() ? model.user()->id.value_or(0) : 0;
    ZTTracerMixin::trace(
        logger(), QStringLiteral("switch %1 -> %2").arg(previous).arg(customer->id.value_or(0)));

    const CallResult<bool> first = co_await releaseLocks(*services.client, previous, userId);
    // The model is the parent of this object, so this test has to come before the model reference
    // is used again.
    if (!self)
        co_return;
    if (!services.client || !services.bus) {
        self->end(false);
        co_return;
    }
    // Nothing has been changed yet at this point, so a failed release calls the switch off and the
    // old customer stays.
    if (first.isFailed()) {
        reportError(*services.bus,
                    CorvaneText::current().customerPickerSwitchFailed(customer->name),
                    *first.failure());
        self->end(false);
        co_return;
    }

    // The label texts were loaded for the customer left behind.
    if (services.application) {
        services.application->labels().clear();
        services.application->labelNames().clear();
    }
    model.setImpersonateFor(customer);
    // If the model acts for nobody after the call, the second release is skipped and the notice
    // names the user's own customer.
    if (model.impersonateFor()) {
        const qint64 now = model.customerId().value_or(0);
        const CallResult<bool> second = co_await releaseLocks(*services.client, now, userId);
        if (!self)
            co_return;
        if (!services.client || !services.bus) {
            self->end(true);
            co_return;
        }
        if (second.isFailed()) {
            reportError(*services.bus,
                        CorvaneText::current().customerPickerReleaseFailed(workedForName(model)),
                        *second.failure());
            // The customer has already changed, so a failed second release is reported as an error
            // but still ends as switched, without the closing notice.
            self->end(true);
            co_return;
        }
    }
    services.bus->fire(
        AlertEvent{CorvaneText::current().customerPickerSwitching(workedForName(model)), QString(),
                   NotificationSeverity::info});
    self->end(true);
}

} // namespace zt
