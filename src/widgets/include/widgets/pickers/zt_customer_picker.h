#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zt {

class IEntityLockService;
class CorvaneCustomer;
class CustomersStore;
class IApplication;
class ZTCheckBox;
class ZTCircularProgressIndicator;
class ZTCookieSettings;
class ZTDropdown;
class ZTEventBus;
class ZTShowInactiveRow;
class ZTTooltip;
class ZTUserInfoModel;

// Lets a user of the root customer choose the customer he works for. Its whole effect goes
// through the user-info model (impersonation), the server's lock release and an alert on the
// bus. Shows the busy spinner while the customer worked for is not among the listed ones,
// else a drop-down of the listed customers (sorted by name, inactive ones only when the
// show-inactive box is on) and that box. The box's state is a per-user setting named after
// the customer worked for when the picker first finds its services.
//
// The provided objects (IApplication, IEntityLockService, ZTEventBus, CustomersStore,
// ZTUserInfoModel) are read once the picker sits below them (at construction with a parent, or
// at a later parent change); without them it shows nothing.
class ZTCustomerPicker final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCustomerPicker")

    static constexpr int kSpacing = 8; // between the drop-down and the box

    static QString settingsPrefix() { return QStringLiteral("zt-customer-picker-settings-"); }

    explicit ZTCustomerPicker(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTCustomerPicker() override;

    // The customer shown as chosen (0 before the services are found).
    qint64 chosenCustomerId() const { return m_customerId; }
    bool showInactive() const { return m_showInactive; }
    // The ids of the listed customers, in the order of the drop-down.
    QList<qint64> listedCustomerIds() const;
    // Whether a customer switch (of any picker) is under way.
    bool isSwitching() const;

    // What a click on a drop-down entry does.
    void choose(qint64 customerId);
    // What a click on the show-inactive box does: lists and saves.
    void setShowInactive(bool showInactive);

    // The parts, for tests and the gallery; nullptr while not shown.
    ZTDropdown *dropdown() const;
    ZTCheckBox *showInactiveBox() const;
    ZTTooltip *showInactiveTooltip() const;
    ZTCircularProgressIndicator *spinner() const;

Q_SIGNALS:
    // After each rebuild of the shown parts.
    void rebuilt();

private:
    void attach();
    // The customer worked for and the setting's name, as the model has them.
    void followModel();
    void refresh();
    QList<std::shared_ptr<const CorvaneCustomer>> listedCustomers() const;
    void saveSettings();
    static QCoro::Task<void> loadSettings(QPointer<ZTCustomerPicker> self,
                                          ZTCookieSettings *settings, IApplication *application);
    static QCoro::Task<void> saveLogged(ZTCookieSettings settings, IApplication *application);

    std::unique_ptr<ZTShowInactiveRow> m_row;

    IEntityLockService *m_locks = nullptr; // the root scope's, outliving the picker
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfoModel;
    QPointer<CustomersStore> m_customersStore;
    IApplication *m_application = nullptr;
    bool m_attached = false;

    qint64 m_customerId = 0;
    bool m_showInactive = false;
    ZTComponentContext m_context;
    std::unique_ptr<ZTCookieSettings> m_settings;
};

} // namespace zt
