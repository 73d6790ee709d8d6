#pragma once

#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <optional>

namespace zt {

// Keeps the last record of one pushed class that the bus delivered and notifies at once for
// every one: each push is a new record, even with the contents of the one before. Not reset
// at sign-out.
template <class R>
class ZTLastPushModel : public ZTChangeNotifier, protected ZTTracerMixin
{
public:
    const std::optional<R> &last() const { return m_last; }

    // Removes the bus handler, then silences the notifier.
    void dispose() override
    {
        if (isDisposed())
            return;
        EventBusExtension::unregisterHandler(this, &ZTLastPushModel::EB_Record);
        ZTChangeNotifier::dispose();
    }

protected:
    ZTLastPushModel(const Logger &logger, ZTEventBus &bus, QObject *parent)
        : ZTChangeNotifier(parent)
        , m_logger(logger)
    {
        EventBusExtension::registerHandler(bus, this, &ZTLastPushModel::EB_Record);
    }

private:
    void EB_Record(const R &record)
    {
        trace(m_logger, record.toString());
        m_last = record;
        notifyListeners();
    }

    const Logger &m_logger;
    std::optional<R> m_last;
};

} // namespace zt
