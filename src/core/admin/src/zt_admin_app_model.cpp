#include "core/admin/zt_admin_app_model.h"

#include "core/admin/zt_admin_app_lines.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/stores/customers_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/client/client.h"
#include "protocol/talkbacks/talkbacks.h"
#include "protocol/vo/value_objects.h"

using namespace Qt::StringLiterals;

namespace zt {

using ScriptsTalkback = CorvaneAdminActivateScriptsTalkback;
using ServerTalkback = CorvaneAdminActivateServerTalkback;

// The activation under way: a run of the kind its call reports in, and a listener of the other
// kind on the same address (the server may report either way).
struct ZTAdminAppModel::Runs
{
    std::unique_ptr<ZTTalkbackRun<ScriptsTalkback>> scripts;
    std::unique_ptr<ZTTalkbackRun<ServerTalkback>> server;
    ZTEventBusSubscription otherKind;
    ZTUuidFactory ownUuids;

    QString address() const
    {
        if (scripts)
            return scripts->address();
        return server ? server->address() : QString();
    }
    void heard()
    {
        if (scripts)
            scripts->heard();
        if (server)
            server->heard();
    }
    void done()
    {
        if (scripts)
            scripts->done();
        else if (server)
            server->done();
    }
    void fail()
    {
        if (scripts)
            scripts->fail();
        else if (server)
            server->fail();
    }
    // A run of the kind Own on a fresh address, and the listener of the kind Other; each
    // record of either goes to onLine with its address.
    template <class Own, class Other>
    void start(std::unique_ptr<ZTTalkbackRun<Own>> &slot, ZTEventBus *bus, IUuidFactory &uuids,
               QObject *context,
               const std::function<void(const QString &, const QString &, bool)> &onLine,
               std::function<void(ZTTalkbackRunEnd)> onEnd, std::chrono::milliseconds limit)
    {
        slot = std::make_unique<ZTTalkbackRun<Own>>(
            bus, uuids,
            [onLine](const Own &record) {
                onLine(record.talkbackAddress, record.message, record.ready);
            },
            std::move(onEnd), limit);
        if (bus)
            otherKind = bus->listen<Other>(context, [onLine](const Other &record) {
                onLine(record.talkbackAddress, record.message, record.ready);
            });
    }
    void reset()
    {
        otherKind.cancel();
        scripts.reset();
        server.reset();
    }
};

ZTAdminAppModel::ZTAdminAppModel(ZTAdminAppServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_runs(std::make_unique<Runs>())
{
    if (m_services.locale)
        m_localeConnection = connect(m_services.locale, &ZTChangeNotifier::changed, this,
                                     &ZTAdminAppModel::onLocaleChanged);
    // The greeting on a later turn, as the screen is being built.
    scheduleMicrotask([self = QPointer<ZTAdminAppModel>(this)] {
        if (self && !self->m_disposed && self->m_onlyGreeting && self->m_log.isEmpty())
            self->greeting();
    });
}

ZTAdminAppModel::~ZTAdminAppModel()
{
    dispose();
}

QString ZTAdminAppModel::activationAddress() const
{
    return m_runs ? m_runs->address() : QString();
}

void ZTAdminAppModel::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disconnect(m_localeConnection);
    m_runs->reset();
    m_busy.dispose();
}

void ZTAdminAppModel::greeting()
{
    if (m_disposed)
        return;
    const CorvaneText &texts = CorvaneText::current();
    struct Block
    {
        SharedText::Member title;
        SharedText::Member text;
    };
    // The first block reads "Start maintenance" whatever the mode: it says what the tools do.
    const Block blocks[] = {
        {&SharedText::buttonStartMaintenance, &SharedText::buttonStartMaintenanceTooltip},
        {&SharedText::buttonUpdateScripts, &SharedText::buttonUpdateScriptsTooltip},
        {&SharedText::buttonUpdateServer, &SharedText::buttonUpdateServerTooltip},
        {&SharedText::buttonRestart, &SharedText::buttonRestartTooltip},
    };
    clearLog();
    for (const Block &block : blocks) {
        add((texts.*block.title)(), ErrorSeverity::error, true);
        add((texts.*block.text)());
        add(QString());
    }
    m_onlyGreeting = true;
}

void ZTAdminAppModel::onLocaleChanged()
{
    // Rewritten only while it is all the log holds: a running list or activation keeps its lines.
    if (m_onlyGreeting)
        greeting();
}

void ZTAdminAppModel::add(const QString &message, ErrorSeverity severity, bool bold)
{
    m_onlyGreeting = false;
    m_log.actions().add.call(ZTLogInfo(message, {.severity = severity, .bold = bold}));
}

void ZTAdminAppModel::clearLog()
{
    m_log.actions().clear.call(nullptr);
    m_onlyGreeting = true;
}

QCoro::Task<bool> ZTAdminAppModel::ask(ZTFlowQuestion question) const
{
    if (!m_services.ask)
        co_return false;
    co_return co_await m_services.ask(std::move(question));
}

QString ZTAdminAppModel::localeCode() const
{
    // The interface language is the default locale's, as the texts read it.
    return CorvaneText::current().regionalLocaleName();
}

QCoro::Task<> ZTAdminAppModel::futureCalls()
{
    if (m_disposed || !m_busy.isNotBusy())
        co_return;
    clearLog();
    m_busy.increment();
    const QPointer<ZTAdminAppModel> self(this);
    const QPointer<Client> client = m_services.client;
    auto result = co_await ZTClientCallMixin::doClientCall(
        [client]() -> QCoro::Task<QList<FutureCallInfo>> {
            if (!client)
                throw std::runtime_error("no server client");
            return client->corvaneFutureCalls.list();
        },
        u"list the future calls"_s);
    if (!self || m_disposed)
        co_return;
    if (result) {
        const QDateTime now = m_services.now ? m_services.now() : QDateTime::currentDateTime();
        const QPointer<CustomersStore> customers = m_services.customers;
        const auto customerName = [customers](qint64 id) -> std::optional<QString> {
            if (!customers)
                return std::nullopt;
            if (const auto customer = customers->findById(id))
                return customer->name;
            return std::nullopt;
        };
        for (const FutureCallInfo &call : result.value())
            add(futureCallLine(call, customerName, now, CorvaneText::current()));
    }
    m_busy.decrement();
}

QCoro::Task<> ZTAdminAppModel::maintenance(bool shownOn)
{
    if (m_disposed || !m_busy.isNotBusy())
        co_return;
    const QPointer<ZTAdminAppModel> self(this);
    const bool yes = co_await ask({.title = CorvaneText::current().brandListSure(),
                                   .question = CorvaneText::current().maintenanceStarted(),
                                   .icon = ZTControlIcons::warning,
                                   .warning = true});
    if (!self || m_disposed || !yes || !m_busy.isNotBusy())
        co_return;
    // One call at a time: the count disables the buttons until the server has answered.
    m_busy.increment();
    const QPointer<Client> client = m_services.client;
    const bool wanted = !shownOn;
    co_await ZTClientCallMixin::doClientCall(
        [client, wanted]() -> QCoro::Task<void> {
            if (!client)
                throw std::runtime_error("no server client");
            return client->corvaneAdmin.setMaintenanceMode(wanted);
        },
        u"set the maintenance mode"_s);
    if (self && !m_disposed)
        m_busy.decrement();
}

QCoro::Task<> ZTAdminAppModel::updateScripts()
{
    return activate(Activation::scripts);
}

QCoro::Task<> ZTAdminAppModel::updateServer()
{
    return activate(Activation::server);
}

QCoro::Task<> ZTAdminAppModel::activate(Activation which)
{
    if (m_disposed || !m_busy.isNotBusy())
        co_return;
    const QPointer<ZTAdminAppModel> self(this);
    const CorvaneText &texts = CorvaneText::current();
    const bool yes =
        co_await ask({.title = texts.brandListSure(),
                      .question = which == Activation::scripts ? texts.buttonUpdateScriptsTooltip()
                                                               : texts.buttonUpdateServerTooltip(),
                      .icon = ZTControlIcons::warning,
                      .warning = true});
    if (!self || m_disposed || !yes || !m_busy.isNotBusy())
        co_return;
    clearLog();
    m_busy.increment();

    IUuidFactory &uuids = m_services.uuids ? *m_services.uuids : m_runs->ownUuids;
    const auto onLine = [this](const QString &address, const QString &message, bool ready) {
        if (address != m_runs->address())
            return;
        m_runs->heard();
        addTalkback(message);
        if (ready)
            m_runs->done();
    };
    const auto onEnd = [this](ZTTalkbackRunEnd how) { endActivation(how); };
    if (which == Activation::scripts)
        m_runs->start<ScriptsTalkback, ServerTalkback>(m_runs->scripts, m_services.bus, uuids, this,
                                                       onLine, onEnd, m_services.silenceLimit);
    else
        m_runs->start<ServerTalkback, ScriptsTalkback>(m_runs->server, m_services.bus, uuids, this,
                                                       onLine, onEnd, m_services.silenceLimit);
    const QString address = m_runs->address();
    const QString locale = localeCode();
    const QPointer<Client> client = m_services.client;
    auto result = co_await ZTClientCallMixin::doClientCall(
        [client, which, locale, address]() -> QCoro::Task<void> {
            if (!client)
                throw std::runtime_error("no server client");
            return which == Activation::scripts
                       ? client->corvaneAdmin.activateScriptExecutables(locale, address)
                       : client->corvaneAdmin.activateServerExecutables(locale, address);
        },
        which == Activation::scripts ? u"activate the script executables"_s
                                     : u"activate the server executables"_s);
    // The run may have ended meanwhile (ready before the answer, or the silence).
    if (!self || m_disposed || m_runs->address() != address)
        co_return;
    if (result.isFailed())
        m_runs->fail();
    else
        m_runs->heard();
}

void ZTAdminAppModel::addTalkback(const QString &message)
{
    if (const std::optional<ZTAdminTalkbackLine> line = ZTAdminTalkbackLine::of(message))
        add(line->text, ErrorSeverity::ok, line->bold);
}

void ZTAdminAppModel::endActivation(ZTTalkbackRunEnd how)
{
    if (how == ZTTalkbackRunEnd::timedOut) {
        logger().log(Level::WARNING, u"activation %1 silent: given up"_s.arg(m_runs->address()));
        add(CorvaneText::current().adminNoAnswer(), ErrorSeverity::error);
    }
    m_runs->reset();
    m_busy.decrement();
}

QCoro::Task<> ZTAdminAppModel::restart()
{
    if (m_disposed || !m_busy.isNotBusy())
        co_return;
    const QPointer<ZTAdminAppModel> self(this);
    const CorvaneText &texts = CorvaneText::current();
    if (!co_await ask({.title = texts.brandListSure(),
                       .question = texts.buttonRestart(),
                       .icon = ZTControlIcons::warning,
                       .warning = true}))
        co_return;
    if (!self || m_disposed)
        co_return;
    const CorvaneText &now = CorvaneText::current();
    const bool yes =
        co_await ask({.title = now.buttonRestart(),
                      .question = now.buttonRestartTooltip() + u"\n\n"_s + now.brandListSure(),
                      .icon = ZTControlIcons::restart,
                      .warning = true});
    ZTTracerMixin::trace(logger(), u"YESNO DIALOG RETURNED %1"_s.arg(yes ? u"yes"_s : u"no"_s));
    if (!self || m_disposed || !yes || !m_busy.isNotBusy())
        co_return;
    m_busy.increment();
    const QPointer<Client> client = m_services.client;
    co_await ZTClientCallMixin::doClientCall(
        [client]() -> QCoro::Task<void> {
            if (!client)
                throw std::runtime_error("no server client");
            return client->corvaneAdmin.restart();
        },
        u"restart the server"_s);
    if (self && !m_disposed)
        m_busy.decrement();
}

} // namespace zt
