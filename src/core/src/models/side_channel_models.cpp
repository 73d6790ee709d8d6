#include "core/events/app_events.h"
#include "core/models/mail_queue_model.h"
#include "core/models/maintenance_model.h"
#include "core/models/server_time_model.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/event_bus_extension.h"

namespace zt {

ZTMaintenanceModel::ZTMaintenanceModel(ZTEventBus &bus, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_bus(&bus)
{
    EventBusExtension::registerHandler(bus, this, &ZTMaintenanceModel::EB_MaintenanceMode);
}

void ZTMaintenanceModel::setMaintenance(bool value)
{
    if (value == m_maintenance)
        return;
    m_maintenance = value;
    notifyListeners();
    if (!m_bus)
        return;
    if (value)
        m_bus->fire(SimpleWarningEvent{CorvaneText::current().maintenanceStarted()});
    else
        m_bus->fire(SimpleOkEvent{CorvaneText::current().maintenanceEnded()});
}

void ZTMaintenanceModel::dispose()
{
    if (isDisposed())
        return;
    EventBusExtension::unregisterHandler(this, &ZTMaintenanceModel::EB_MaintenanceMode);
    ZTChangeNotifier::dispose();
}

void ZTMaintenanceModel::EB_MaintenanceMode(const CorvaneMaintenanceMode &record)
{
    trace(logger(), record.toString());
    setMaintenance(record.maintenance);
}

CorvaneServerTime ZTServerTimeModel::get() const
{
    if (last())
        return *last();
    CorvaneServerTime now;
    now.time = ZTDateTime::now();
    return now;
}

CorvaneMailQueue ZTMailQueueModel::get() const
{
    if (last())
        return *last();
    CorvaneMailQueue none;
    none.count = 0;
    return none;
}

} // namespace zt
