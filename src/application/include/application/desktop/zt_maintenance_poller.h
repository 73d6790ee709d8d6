#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace zt {

class IMaintenanceService;
class ZTListeningElement;
class ZTMaintenanceModel;

struct ZTMaintenancePollerOptions
{
    // From one answer (or failed call) to the next call.
    std::chrono::milliseconds interval{15000};
    // The quiet time of the maintenance flag before the display follows it.
    int debounceMs = 500;
};

// Asks the server whether it is in maintenance: first in a task of its own once it sits in a
// tree that provides the maintenance service, then one interval after each answer, with never
// more than one call in flight. A failed call is tried again after the interval too, so a
// server that was briefly out of reach is followed again. Each answer goes to the maintenance model
// above the application's navigator (else to the one above the poller), which reports changes to
// the user once however many pollers feed it.
//
// It shows maintenanceChild while the model says maintenance, child otherwise, nothing when
// the one to show is absent; the display follows the model after a quiet time. Both children
// are built once by the owner and only shown or hidden here.
class ZTMaintenancePoller final : public QWidget, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMaintenancePoller")

    using Options = ZTMaintenancePollerOptions;

    // The registry's poller: no children, so it shows nothing and only polls.
    static ZTComponentConstructor create;

    explicit ZTMaintenancePoller(const ZTComponentContext &context,
                                 QWidget *maintenanceChild = nullptr, QWidget *child = nullptr,
                                 Options options = {}, QWidget *parent = nullptr);
    ~ZTMaintenancePoller() override;

    QWidget *maintenanceChild() const { return m_maintenanceChild; }
    QWidget *child() const { return m_child; }
    // The child now shown, or null.
    QWidget *shown() const { return m_shown; }

    bool pollingStarted() const { return m_started; }
    bool callInFlight() const { return m_callInFlight; }
    bool timerArmed() const { return m_timer.isActive(); }
    std::chrono::milliseconds interval() const { return m_options.interval; }
    bool isDisposed() const { return m_disposed; }

    // Ends polling: the pending poll is cancelled; an answer still on its way updates the model
    // and arms nothing.
    void dispose();

private:
    void attach();
    void ON_Timer();
    void poll();
    QCoro::Task<void> update();
    void showFor(bool maintenance);

    ZTComponentContext m_context;
    QPointer<QWidget> m_maintenanceChild;
    QPointer<QWidget> m_child;
    QPointer<QWidget> m_shown;
    Options m_options;
    IMaintenanceService *m_service = nullptr; // the root scope's, outliving the poller
    QPointer<ZTMaintenanceModel> m_model;
    ZTListeningElement *m_consumer = nullptr;
    QTimer m_timer;
    bool m_started = false;
    bool m_callInFlight = false;
    bool m_disposed = false;
};

} // namespace zt
