#pragma once

#include "core/edit/zt_flow_question.h"
#include "core/jobs/zt_talkback_run.h"
#include "core/models/zt_busy_model.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_log_viewer_store.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <functional>
#include <memory>

namespace zt {

class Client;
class CustomersStore;
class IUuidFactory;
class ZTEventBus;

struct ZTAdminAppServices
{
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    QPointer<CustomersStore> customers; // names the future calls' customers
    // The locale model: its change is a change of the interface language (the default locale).
    QPointer<ZTChangeNotifier> locale;
    IUuidFactory *uuids = nullptr; // the activations' talkback addresses
    // Yes (true) or anything else; none given answers no.
    std::function<QCoro::Task<bool>(ZTFlowQuestion)> ask = {};
    // An activation silent for this long ends with "No answer from the server".
    std::chrono::milliseconds silenceLimit = kTalkbackSilenceLimit;
    std::function<QDateTime()> now = {}; // the future calls' "now"; none: the clock
};

// The admin tools without a window: the log, the count of running operations that disables the
// five buttons, and what each button does. Every server call goes through the call wrapper and
// drops the count when it ends, however it ends; an activation listens to an address of its
// own and ends when the server says ready, when its call fails, or after the silence limit.
class ZTAdminAppModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTAdminApp")

    explicit ZTAdminAppModel(ZTAdminAppServices services, QObject *parent = nullptr);
    ~ZTAdminAppModel() override;

    ZTBusyModel &busy() { return m_busy; }
    ZTLogViewerStore &log() { return m_log; }
    // The address of the activation under way; empty when none runs.
    QString activationAddress() const;

    // The four blocks that say what the buttons do, in the language of the moment.
    void greeting();

    // The buttons. Each asks first where the tools ask (all but the future calls) and does
    // nothing while another operation runs.
    QCoro::Task<> futureCalls();
    // Sends the opposite of what the button showed.
    QCoro::Task<> maintenance(bool shownOn);
    QCoro::Task<> updateScripts();
    QCoro::Task<> updateServer();
    QCoro::Task<> restart();

    // Stops listening to the language and the talkbacks and ends what runs; idempotent.
    void dispose();

private:
    enum class Activation { scripts, server };
    struct Runs;

    QCoro::Task<> activate(Activation which);
    void onLocaleChanged();
    void add(const QString &message, ErrorSeverity severity = ErrorSeverity::ok, bool bold = false);
    void clearLog();
    void addTalkback(const QString &message);
    void endActivation(ZTTalkbackRunEnd how);
    QCoro::Task<bool> ask(ZTFlowQuestion question) const;
    QString localeCode() const;

    ZTAdminAppServices m_services;
    ZTBusyModel m_busy;
    ZTLogViewerStore m_log;
    std::unique_ptr<Runs> m_runs;
    QMetaObject::Connection m_localeConnection;
    bool m_onlyGreeting = true; // the log holds nothing but the greeting
    bool m_disposed = false;
};

} // namespace zt
