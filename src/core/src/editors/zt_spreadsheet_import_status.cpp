/*
 * Keeps the latest import talkback for one address and tells listeners about each new one. Bus
 * events enter through onTalkback, which filters, stores and notifies; get reads what was stored.
 */
#include "core/editors/zt_spreadsheet_import_status.h"

#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

ZTSpreadsheetImportStatusModel::ZTSpreadsheetImportStatusModel(ZTEventBus &bus,
                                                               QString talkbackAddress,
                                                               QObject *parent)
    : ZTChangeNotifier(parent)
    , m_address(std::move(talkbackAddress))
{
    m_subscription = bus.listen<CorvaneSpreadsheetImportTalkback>(
        this, [this](const CorvaneSpreadsheetImportTalkback &talkback) { onTalkback(talkback); });
}

CorvaneSpreadsheetImportTalkback ZTSpreadsheetImportStatusModel::get() const
{
    if (m_last)
        return *m_last;
    // Before the first talkback the caller gets zero counts and empty texts, not an absent value.
    CorvaneSpreadsheetImportTalkback blank;
    blank.talkbackAddress = QString();
    blank.invalid = 0;
    blank.created = 0;
    blank.saved = 0;
    blank.failed = 0;
    blank.unhandled = 0;
    blank.message = QString();
    return blank;
}

void ZTSpreadsheetImportStatusModel::onTalkback(const CorvaneSpreadsheetImportTalkback &talkback)
{
    // A model without an address takes nothing, not even a talkback whose address is empty too.
    if (m_address.isEmpty() || talkback.talkbackAddress != m_address)
        return;
    ZTTracerMixin::trace(logger(), QString::fromUtf8(talkback.toJsonText()));
    // Stored before notifying, so a listener that calls get sees this talkback.
    m_last = talkback;
    notifyListeners();
}

void ZTSpreadsheetImportStatusModel::dispose()
{
    m_subscription = {};
    ZTChangeNotifier::dispose();
}

} // namespace zt
