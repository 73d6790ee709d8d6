#pragma once

#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/messages/push_messages_fwd.h"

#include <QPointer>

namespace zt {

// Whether the server is in maintenance, from its pushes and from the maintenance polls. Each
// change notifies and tells the user on the model's bus: a warning when maintenance starts, a
// confirmation when it ends, in the language of the client's texts.
class ZTMaintenanceModel final : public ZTChangeNotifier, protected ZTTracerMixin
{
public:
    ZT_DECLARE_LOGGER("ZTMaintenanceModel")

    explicit ZTMaintenanceModel(ZTEventBus &bus, QObject *parent = nullptr);

    bool maintenance() const { return m_maintenance; }
    // A value equal to the current one changes nothing; another is stored, notified and
    // fires SimpleWarningEvent (now true) or SimpleOkEvent (now false).
    void setMaintenance(bool value);
    // Forgets the flag without notifying or firing (the connection was lost, or a sign-in
    // asks anew), so a maintenance still on is announced again.
    void resetMaintenance() { m_maintenance = false; }

    // Removes the bus handler, then silences the notifier.
    void dispose() override;

private:
    void EB_MaintenanceMode(const CorvaneMaintenanceMode &record);

    QPointer<ZTEventBus> m_bus;
    bool m_maintenance = false;
};

} // namespace zt
