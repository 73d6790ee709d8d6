#pragma once

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QString>

#include <optional>

namespace zt {

// The counts of one JSON import run: the last talkback to its address (matched exactly; any
// other address, and the very talkback already held, change nothing), told to the listeners at
// once. Made when a run starts, so each run counts from zeros.
class ZTJsonImporterStatusModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTJsonImporterStatusModel")

    ZTJsonImporterStatusModel(ZTEventBus &bus, QString talkbackAddress, QObject *parent = nullptr);

    const QString &talkbackAddress() const { return m_address; }
    // The last talkback, or before any a blank one: no address, all counts 0, no result.
    CorvaneJsonImporterTalkback get() const;
    // Disconnects from the bus; nothing is told after.
    void dispose() override;

private:
    void onTalkback(const CorvaneJsonImporterTalkback &talkback);

    QString m_address;
    ZTEventBusSubscription m_subscription;
    std::optional<CorvaneJsonImporterTalkback> m_last;
};

} // namespace zt
