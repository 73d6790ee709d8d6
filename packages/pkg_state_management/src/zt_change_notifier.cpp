/*
 * Delivers change notifications at once or after a quiet period. Both ways end in the virtual
 * notifyListeners, so a subclass guard holds for both, and one disposed flag silences both. The
 * debounced way keeps its due time apart from its timer: calls move the due time, and the timer's
 * slot checks it on firing.
 */
#include "pkg_state_management/zt_change_notifier.h"

#include <QMetaMethod>

namespace zt {

ZTChangeNotifier::ZTChangeNotifier(QObject *parent)
    : QObject(parent)
{}

ZTChangeNotifier::~ZTChangeNotifier() = default;

bool ZTChangeNotifier::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ZTChangeNotifier::changed));
}

void ZTChangeNotifier::notifyListeners()
{
    if (m_isDisposed || !hasListeners())
        return;
    Q_EMIT changed();
}

void ZTChangeNotifier::notifyListenersDebounced(int delayMs)
{
    if (m_isDisposed)
        return;
    m_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    if (!m_debounce) {
        m_debounce = std::make_unique<QTimer>();
        m_debounce->setSingleShot(true);
        connect(m_debounce.get(), &QTimer::timeout, this, [this] {
            // With a delay of 30 and calls at 0 and 20 ms, the timer fires at 30, finds 20 ms left
            // and starts again for those. Rounding up matters: 0.4 ms left counts as 1, where
            // truncation would give 0 and notify early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                m_due - std::chrono::steady_clock::now());
            if (left.count() > 0) {
                m_debounce->start(int(left.count()));
                return;
            }
            // A timer's slot: a failing listener is logged and must not reach the event loop.
            try {
                notifyListeners();
            } catch (const std::exception &error) {
                logger().log(Level::SEVERE, QStringLiteral("Debounced notification failed: ") +
                                                QString::fromUtf8(error.what()));
            } catch (...) {
                logger().log(Level::SEVERE,
                             QStringLiteral("Debounced notification failed: unknown exception"));
            }
        });
    }
    // Another delay needs a real restart: after 300 and then 10, the running timer would fire far
    // too late.
    if (m_debounce->isActive() && delayMs == m_delayMs)
        return;
    m_delayMs = delayMs;
    m_debounce->start(delayMs);
}

void ZTChangeNotifier::dispose()
{
    if (!m_isDisposed) {
        m_isDisposed = true;
        if (m_debounce)
            m_debounce->stop();
    }
    // Outside the check, so a repeated dispose also drops listeners connected since the first.
    disconnect(this, &ZTChangeNotifier::changed, nullptr, nullptr);
}

ZTValuesNotifier::ZTValuesNotifier(const QList<ZTChangeNotifier *> &sources, QObject *parent)
    : QObject(parent)
{
    for (auto *source : sources)
        connect(source, &ZTChangeNotifier::changed, this, &ZTValuesNotifier::onNotified);
}

void ZTValuesNotifier::onNotified()
{
    m_value = !m_value;
    Q_EMIT changed();
}

} // namespace zt
