#pragma once

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QPointer>
#include <QString>

namespace zt {

// The running counts of one spreadsheet import: the last talkback to its address (matched
// exactly; any other address changes nothing), told to the listeners at once.
class ZTSpreadsheetImportStatusModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSpreadsheetImportStatusModel")

    ZTSpreadsheetImportStatusModel(ZTEventBus &bus, QString talkbackAddress,
                                   QObject *parent = nullptr);

    const QString &talkbackAddress() const { return m_address; }
    // The last talkback, or before any a blank one: no address, all counts 0, no result.
    CorvaneSpreadsheetImportTalkback get() const;
    void dispose() override;

private:
    void onTalkback(const CorvaneSpreadsheetImportTalkback &talkback);

    QString m_address;
    ZTEventBusSubscription m_subscription;
    std::optional<CorvaneSpreadsheetImportTalkback> m_last;
};

} // namespace zt
