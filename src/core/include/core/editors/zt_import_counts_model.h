#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QString>

#include <optional>

namespace zt {

// The running counts of one server import that talks back records with the import counters
// (ImportCounterFields): the last talkback to its address (matched exactly; any other address,
// and the very talkback held already, change nothing), told to the listeners at once.
template <class Talkback>
class ZTImportCountsModel : public ZTChangeNotifier
{
public:
    ZTImportCountsModel(ZTEventBus &bus, QString talkbackAddress, const Logger &log,
                        QObject *parent = nullptr)
        : ZTChangeNotifier(parent)
        , m_address(std::move(talkbackAddress))
        , m_log(log)
    {
        m_subscription =
            bus.listen<Talkback>(this, [this](const Talkback &talkback) { onTalkback(talkback); });
    }

    const QString &talkbackAddress() const { return m_address; }
    // The last talkback, or before any a blank one: no address, all counts 0, no result.
    Talkback get() const
    {
        if (m_last)
            return *m_last;
        Talkback blank;
        blank.talkbackAddress = QString();
        blank.invalid = 0;
        blank.created = 0;
        blank.saved = 0;
        blank.failed = 0;
        blank.unhandled = 0;
        return blank;
    }
    // Disconnects from the bus; nothing is told after.
    void dispose() override
    {
        m_subscription = {};
        ZTChangeNotifier::dispose();
    }

private:
    void onTalkback(const Talkback &talkback)
    {
        if (m_address.isEmpty() || talkback.talkbackAddress != m_address)
            return;
        const QByteArray text = talkback.toJsonText();
        ZTTracerMixin::trace(m_log, QString::fromUtf8(text));
        if (m_last && m_last->toJsonText() == text)
            return;
        m_last = talkback;
        notifyListeners();
    }

    QString m_address;
    const Logger &m_log;
    ZTEventBusSubscription m_subscription;
    std::optional<Talkback> m_last;
};

} // namespace zt
