/*
 * Each change notification restarts a single-shot timer; once it fires, storage is measured in
 * slices, with a return to the event loop between them, and the total then goes out on the bus.
 */
#include "core/stores/zt_reporting_store.h"

namespace zt {

ZTReportingStore::ZTReportingStore(ZTEventBus &bus, EntityClass reportedClass, int storageReportMs)
    : m_bus(&bus)
    , m_reportedClass(reportedClass)
    , m_storageReportMs(storageReportMs)
{
    m_storageReport.setSingleShot(true);
    QObject::connect(&m_storageReport, &QTimer::timeout, this, [this] {
        if (measureSome(kMeasuredInOneTurn))
            m_storageReport.start(0);
        else
            notifyUsedStorage();
    });
}

void ZTReportingStore::notifyListeners()
{
    ZTChangeNotifier::notifyListeners();
    // A listener may have disposed the store during the call above. Restarting a running timer
    // postpones it, so a burst of changes ends in one report.
    if (!isDisposed())
        m_storageReport.start(m_storageReportMs);
}

void ZTReportingStore::notifyUsedStorage()
{
    if (m_bus)
        m_bus->fire(UsedStorageEvent{m_reportedClass, usedStorage()});
}

void ZTReportingStore::dispose()
{
    cancelStorageReport();
    ZTChangeNotifier::dispose();
}

} // namespace zt
