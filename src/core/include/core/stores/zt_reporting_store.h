#pragma once

#include "core/events/app_events.h"
#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/entity_class.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QByteArrayView>
#include <QPointer>
#include <QTimer>

namespace zt {

// The plain-map-notation length of compact JSON (jsonPlainNotationLength), the stores' measure.
inline qint64 plainMapNotationLength(QByteArrayView compactJson)
{
    return jsonPlainNotationLength(compactJson);
}

// The delay of the used-storage report after a store's last notification.
struct ReportingStoreOptions
{
    int storageReportMs = 30;
};

// The used-storage report of a store: it follows storageReportMs after the last notification
// (a later one restarts its delay). The base of the record stores, and of the stores of pushed
// samples or lists (the metrics and chat stores), whose notifications reach the listeners at
// once.
class ZTReportingStore : public ZTChangeNotifier
{
public:
    using Options = ReportingStoreOptions;

    // Notifies at once (while live and listened to), then restarts the report's timer.
    void notifyListeners() override;
    // Fires UsedStorageEvent with the reported class and usedStorage() at once.
    void notifyUsedStorage();
    // The summed length of what the store holds, each record's JSON in plain map notation.
    virtual qint64 usedStorage() const = 0;
    // Measures up to `budget` records not measured yet; true when some are left. The report
    // measures in such turns of the event loop before it tells the sum, so that a store that
    // took 100,000 records never holds the window while it measures them.
    virtual bool measureSome(qsizetype budget)
    {
        Q_UNUSED(budget);
        return false;
    }
    static constexpr qsizetype kMeasuredInOneTurn = 4000;
    // Cancels a pending report and silences the notifier.
    void dispose() override;

    // The measure of usedStorage for one record.
    template <class R>
    static qint64 plainNotationLength(const R &record)
    {
        return plainMapNotationLength(record.toJsonText());
    }

protected:
    ZTReportingStore(ZTEventBus &bus, EntityClass reportedClass, int storageReportMs);

    ZTEventBus *bus() const { return m_bus; }
    // Stops a pending report.
    void cancelStorageReport() { m_storageReport.stop(); }

private:
    QPointer<ZTEventBus> m_bus;
    EntityClass m_reportedClass;
    int m_storageReportMs;
    QTimer m_storageReport;
};

} // namespace zt
