/*
 * Keeps the latest talkback for one address and notifies listeners when it changes. Events come
 * from the bus into onTalkback, which drops foreign and repeated ones, and get returns what is
 * held.
 */
#include "core/admin/zt_json_importer_status_model.h"

#include "pkg_core/zt_tracer_mixin.h"

namespace zt {

ZTJsonImporterStatusModel::ZTJsonImporterStatusModel(ZTEventBus &bus, QString talkbackAddress,
                                                     QObject *parent)
    : ZTChangeNotifier(parent)
    , m_address(std::move(talkbackAddress))
{
    m_subscription = bus.listen<CorvaneJsonImporterTalkback>(
        this, [this](const CorvaneJsonImporterTalkback &talkback) { onTalkback(talkback); });
}

CorvaneJsonImporterTalkback ZTJsonImporterStatusModel::get() const
{
    if (m_last)
        return *m_last;
    // Before the first talkback the counts are set to 0, so a reader finds numbers in place of
    // unset values.
    CorvaneJsonImporterTalkback blank;
    blank.talkbackAddress = QString();
    blank.invalid = 0;
    blank.created = 0;
    blank.saved = 0;
    blank.failed = 0;
    blank.unhandled = 0;
    return blank;
}

void ZTJsonImporterStatusModel::onTalkback(const CorvaneJsonImporterTalkback &talkback)
{
    ZTTracerMixin::trace(logger(), QString::fromUtf8(talkback.toJsonText()));
    // A model without an address takes nothing, not even a talkback whose own address is empty.
    if (m_address.isEmpty() || talkback.talkbackAddress != m_address)
        return;
    // The very talkback held already tells nothing new.
    if (m_last && m_last->toJsonText() == talkback.toJsonText())
        return;
    m_last = talkback;
    notifyListeners();
}

void ZTJsonImporterStatusModel::dispose()
{
    // Unsubscribed first, so that no event can reach listeners through a disposed notifier.
    m_subscription = {};
    ZTChangeNotifier::dispose();
}

} // namespace zt
