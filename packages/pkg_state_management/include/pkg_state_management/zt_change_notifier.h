#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>

namespace zt {

// The notifier of every model and store. Listeners are connections to changed(); they run
// synchronously, in connection order. After dispose nothing is ever emitted again.
class ZTChangeNotifier : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTChangeNotifier")
    static constexpr int kDefaultDebounceMs = 30;

    explicit ZTChangeNotifier(QObject *parent = nullptr);
    ~ZTChangeNotifier() override;

    bool isDisposed() const { return m_isDisposed; }
    bool hasListeners() const;
    // A debounced notification is still to come.
    bool hasPendingNotification() const { return m_debounce && m_debounce->isActive(); }

    // Emits changed() only while live and listened to. Subclasses may add guards; the debounced
    // form and dispose go through the override.
    virtual void notifyListeners();
    // Folds a burst into one notification, delayMs after the last call; the latest delay wins.
    void notifyListenersDebounced(int delayMs = kDefaultDebounceMs);
    // Silences the notifier for good, drops a pending debounced notification and every listener.
    virtual void dispose();

Q_SIGNALS:
    void changed();

private:
    // Made at the first debounced notification: most notifiers never debounce, and a layout
    // document makes one notifier per element at every load.
    std::unique_ptr<QTimer> m_debounce;
    // When the debounced notification is due: a call while the timer runs with the same delay
    // only moves this, and the timer, once it fires, waits out the rest. Restarting the timer
    // at every call (a burst of pushes makes thousands) cost more than the store's own work.
    std::chrono::steady_clock::time_point m_due{};
    int m_delayMs = -1;
    bool m_isDisposed = false;
};

// One bool listenable over several notifiers: each notification of any source flips value()
// and then emits changed(), so one refresh can follow several sources.
class ZTValuesNotifier final : public QObject
{
    Q_OBJECT
public:
    explicit ZTValuesNotifier(const QList<ZTChangeNotifier *> &sources, QObject *parent = nullptr);

    bool value() const { return m_value; }

Q_SIGNALS:
    void changed();

private:
    void onNotified();

    bool m_value = false;
};

} // namespace zt
