#include "widgets/pickers/zt_customer_picker.h"

#include "core/mixins/zt_cookie_settings.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "protocol/client/client.h"

#include "pkg_core_ui/zt_event_bus.h"

namespace zt {

ZTCustomerPicker::ZTCustomerPicker(QWidget *parent)
    : QWidget(parent)
    , m_settings(std::make_unique<ZTCookieSettings>())
{}

ZTCustomerPicker::~ZTCustomerPicker() = default;

QList<qint64> ZTCustomerPicker::listedCustomerIds() const
{
    return {};
}

bool ZTCustomerPicker::isSwitching() const
{
    return false;
}

void ZTCustomerPicker::choose(qint64) {}

void ZTCustomerPicker::setShowInactive(bool showInactive)
{
    m_showInactive = showInactive;
}

ZTDropdown *ZTCustomerPicker::dropdown() const
{
    return nullptr;
}
ZTCheckBox *ZTCustomerPicker::showInactiveBox() const
{
    return nullptr;
}
ZTTooltip *ZTCustomerPicker::showInactiveTooltip() const
{
    return nullptr;
}
ZTCircularProgressIndicator *ZTCustomerPicker::spinner() const
{
    return nullptr;
}

bool ZTCustomerPicker::event(QEvent *event)
{
    return QWidget::event(event);
}

void ZTCustomerPicker::attach() {}

void ZTCustomerPicker::rebuild() {}

} // namespace zt
