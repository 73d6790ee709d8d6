/*
 * Carries a change count to a refresh in stages: an optional debounce timer, a microtask that
 * calls applyUpdate, and a queued call that runs rebuild.
 */
#include "pkg_state_management/zt_consumer.h"

#include "pkg_core/zt_microtask.h"

#include <QMetaObject>
#include <QPointer>

namespace zt {

ZTListeningElement::ZTListeningElement(QObject *host, int debounceMs)
    : QObject(host)
    , m_debounceMs(debounceMs)
{
    m_debounce.setSingleShot(true);
    connect(&m_debounce, &QTimer::timeout, this, [this] { scheduleStep(m_pendingCount); });
}

void ZTListeningElement::queueUpdate(int count)
{
    if (m_debounceMs >= 1) {
        // Each call replaces the count and restarts the timer: counts 1, 2 and 3 within one period
        // give a single step with 3.
        m_pendingCount = count;
        m_debounce.start(m_debounceMs);
        return;
    }
    scheduleStep(count);
}

void ZTListeningElement::scheduleStep(int count)
{
    // The microtask is not tied to this object's lifetime, hence the guarded pointer.
    scheduleMicrotask([self = QPointer<ZTListeningElement>(this), count] {
        if (self)
            self->applyUpdate(count);
    });
}

void ZTListeningElement::requestRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before rebuild, so a request made during the refresh posts another one, and
            // a throw cannot block later ones.
            m_rebuildPending = false;
            // A posted call: a failing refresh is logged and must not reach the event loop.
            try {
                rebuild();
            } catch (const std::exception &error) {
                logger().log(Level::SEVERE,
                             QStringLiteral("Rebuild failed: ") + QString::fromUtf8(error.what()));
            } catch (...) {
                logger().log(Level::SEVERE, QStringLiteral("Rebuild failed: unknown exception"));
            }
        },
        Qt::QueuedConnection);
}

} // namespace zt
