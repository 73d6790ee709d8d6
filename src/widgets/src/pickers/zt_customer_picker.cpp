/*
 * Lists customers by name in a drop-down, with a box for showing inactive ones, and starts a
 * customer switch when one is chosen. The switch service attached to the user info model does the
 * work; the picker shows the choice at once and falls back to the model's customer when the
 * service reports its end. Store and model changes lead to the same refresh, which redraws the row
 * from the present state. The box's state is loaded once and saved on change.
 */
#include "widgets/pickers/zt_customer_picker.h"

#include "zt_show_inactive_row.h"

#include "core/services/customer_switch_service.h"
#include "core/services/entity_lock_service.h"
#include "pkg_core/zt_detach.h"

#include "core/mixins/zt_cookie_settings.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_consumer.h"

#include <QEvent>

#include <algorithm>

namespace zt {
namespace {

const QString kShowInactiveKey = QStringLiteral("showInactive");

// Both names lower-cased, then compared as texts.
bool byLowerCaseName(const RecordPtr<CorvaneCustomer> &a, const RecordPtr<CorvaneCustomer> &b)
{
    return a->name.toLower() < b->name.toLower();
}

} // namespace

ZTCustomerPicker::ZTCustomerPicker(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_settings(std::make_unique<ZTCookieSettings>())
{
    m_settings->settings().set(kShowInactiveKey, JsonValue(false));
    m_row =
        std::make_unique<ZTShowInactiveRow>(this, kSpacing, [this](bool v) { setShowInactive(v); });
    attach();
}

ZTCustomerPicker::~ZTCustomerPicker() = default;

QList<RecordPtr<CorvaneCustomer>> ZTCustomerPicker::listedCustomers() const
{
    QList<RecordPtr<CorvaneCustomer>> listed;
    if (!m_customersStore)
        return listed;
    for (const RecordPtr<CorvaneCustomer> &customer : m_customersStore->find()) {
        if (m_showInactive || customer->active)
            listed.append(customer);
    }
    // Case is ignored and equal names keep the store's order: "beta", "Alpha", "alpha" become
    // "Alpha", "alpha", "beta".
    std::stable_sort(listed.begin(), listed.end(), byLowerCaseName);
    return listed;
}

QList<qint64> ZTCustomerPicker::listedCustomerIds() const
{
    QList<qint64> ids;
    for (const RecordPtr<CorvaneCustomer> &customer : listedCustomers())
        ids.append(customer->id.value_or(0));
    return ids;
}

bool ZTCustomerPicker::isSwitching() const
{
    return m_userInfoModel && CustomerSwitchService::of(*m_userInfoModel).isRunning();
}

// Ignores ids of zero or below, the customer already shown, and calls made without a model or
// store. The lookup goes to the whole store, so an inactive customer can be chosen by id even
// while the list hides it.
void ZTCustomerPicker::choose(qint64 customerId)
{
    ZTTracerMixin::trace(logger(), QStringLiteral("choose %1").arg(customerId));
    if (customerId <= 0 || customerId == m_customerId || !m_userInfoModel || !m_customersStore)
        return;
    // One switch at a time, whichever picker started it.
    if (isSwitching())
        return;
    const RecordPtr<CorvaneCustomer> customer = m_customersStore->findById(customerId);
    if (!customer)
        return;
    CustomerSwitchService &change = CustomerSwitchService::of(*m_userInfoModel);
    if (!change.start({.locks = m_locks, .bus = m_bus, .application = m_application}, customer))
        return;
    // Shown ahead of the outcome, but only after the service has accepted the switch; a refused
    // start leaves the old choice in place.
    m_customerId = customerId;
    refresh();
}

void ZTCustomerPicker::setShowInactive(bool showInactive)
{
    // The row is redrawn before saving, so a slow or failed save does not hold up the list.
    m_showInactive = showInactive;
    refresh();
    saveSettings();
}

ZTDropdown *ZTCustomerPicker::dropdown() const
{
    return m_row->dropdown();
}
ZTCheckBox *ZTCustomerPicker::showInactiveBox() const
{
    return m_row->box();
}
ZTTooltip *ZTCustomerPicker::showInactiveTooltip() const
{
    return m_row->tooltip();
}
ZTCircularProgressIndicator *ZTCustomerPicker::spinner() const
{
    return m_row->spinner();
}

void ZTCustomerPicker::attach()
{
    m_locks = m_context.services.locks;
    m_bus = m_context.bus;
    m_userInfoModel = m_context.userInfo;
    m_customersStore = m_context.stores.customers;
    m_application = m_context.application;
    // With one of these missing the picker stays unattached, and refresh() then does nothing.
    if (!m_locks || !m_bus || !m_userInfoModel || !m_customersStore || !m_application)
        return;
    m_attached = true;
    // Has to precede the load, because it gives the settings the name they are read under.
    followModel();
    // Read once, under the name of the customer worked for now.
    detach(loadSettings(QPointer(this), m_settings.get(), m_application),
           "loading the picker settings");
    connect(&CustomerSwitchService::of(*m_userInfoModel), &CustomerSwitchService::finished, this,
            [this](bool) {
                // A switch that failed leaves the model's customer: the drop-down goes back.
                followModel();
                refresh();
            });
    new ZTConsumer<CustomersStore, ZTUserInfoModel>(this,
                                                    std::tie(*m_customersStore, *m_userInfoModel),
                                                    [this](CustomersStore &, ZTUserInfoModel &) {
                                                        // During a switch the model may still name the old
                                                        // customer, and following it would undo the choice
                                                        // just shown. The service's end signal catches up
                                                        // afterwards.
                                                        if (!isSwitching())
                                                            followModel();
                                                        refresh();
                                                    });
}

void ZTCustomerPicker::followModel()
{
    // Zero stands for no customer. The settings name is renewed along with it, so a later save
    // goes under the name for the model's present state, though the box is not loaded again.
    m_customerId = m_userInfoModel->customerId().value_or(0);
    m_settings->setName(ZTCookieSettings::nameFor(settingsPrefix(), m_userInfoModel));
}

QCoro::Task<void> ZTCustomerPicker::loadSettings(QPointer<ZTCustomerPicker> self,
                                                 ZTCookieSettings *settings,
                                                 IApplication *application)
{
    // The settings object is shared with the load, so it may end after the picker.
    ZTCookieSettings loading = *settings;
    const JsonObjectV2 loaded = co_await loading.load(*application);
    if (!self)
        co_return;
    const JsonValue value = loaded[kShowInactiveKey];
    // A missing value or one of another type, such as the text "true", leaves the present state as
    // it is.
    if (value.isBool())
        self->m_showInactive = value.toBool();
    self->refresh();
}

void ZTCustomerPicker::saveSettings()
{
    if (!m_application)
        return;
    // Written into the settings first, since the save works on a copy taken at the call. That copy
    // also lets the save finish after the picker is gone.
    m_settings->settings().set(kShowInactiveKey, JsonValue(m_showInactive));
    detach(saveLogged(*m_settings, m_application), "saving the picker settings");
}

QCoro::Task<void> ZTCustomerPicker::saveLogged(ZTCookieSettings settings, IApplication *application)
{
    // The task is detached, so no caller awaits it; a failure is logged here and the box keeps its
    // new state.
    try {
        co_await settings.save(*application);
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("saving the settings failed: ") +
                                         QString::fromUtf8(error.what()));
    }
}

void ZTCustomerPicker::refresh()
{
    if (!m_attached)
        return;
    const QList<RecordPtr<CorvaneCustomer>> listed = listedCustomers();
    // Compared as an optional, so a customer without an id does not match a current id of 0.
    const auto chosen = std::find_if(listed.cbegin(), listed.cend(), [this](const auto &c) {
        return c->id == std::optional<qint64>(m_customerId);
    });
    // Covers a store with no customers yet as well as a chosen customer the filter leaves out. The
    // signal is sent on this path too, so listeners hear of both outcomes.
    if (chosen == listed.cend()) {
        m_row->showSpinner();
        Q_EMIT rebuilt();
        return;
    }
    QList<ZTPickerEntry> entries;
    // A customer without an id gets 0, which choose() ignores.
    for (const RecordPtr<CorvaneCustomer> &c : listed)
        entries.append({.id = c->id.value_or(0), .name = c->name, .active = c->active});
    m_row->showEntries(m_customerId, entries, false, m_showInactive,
                       [self = QPointer(this)](qint64 id) {
                           if (self)
                               self->choose(id);
                       });
    Q_EMIT rebuilt();
}

} // namespace zt
