/*
 * Ties the session to the server connection of one client and owns the scope from which the models
 * are read. start() restores the session and signs out if that fails. A session change opens the
 * status connection when an account is signed in, or cancels the bootstrap and signs out when none
 * is. A connected status then opens the push router and schedules the bootstrap, and a
 * disconnected one resets both along with several models. The coroutines can outlast the object,
 * so they hold a QPointer to it and test it before touching members after a wait.
 */
#include "application/root/server_connection_controller.h"

#include "application/root/zt_provide_shell.h"
#include "application/root/zt_push_router.h"
#include "core/application/corvane_application_impl.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/events/app_events.h"
#include "core/models/maintenance_model.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "core/theme/zt_dark_mode_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "protocol/client/client.h"
#include "widgets/common/zt_scope_context.h"

#include <QPointer>

namespace zt {

ServerConnectionController::ServerConnectionController(Client &client,
                                                       ZTSessionManager &sessionManager,
                                                       ZTEventBus &bus,
                                                       ZTConfigurationModel &configuration,
                                                       Options options, QObject *parent)
    : QObject(parent)
    , m_deps{.client = client,
             .sessionManager = sessionManager,
             .bus = bus,
             .configuration = configuration,
             .desktop = std::move(options.desktop),
             .fonts = std::move(options.fonts)}
    , m_extraProviders(std::move(options.extraProviders))
    , m_scope(std::make_unique<ZTProvider>(this))
    , m_pushRouter(std::make_unique<ZTPushRouter>(client, bus))
{
    trace(logger());
    // User info and query are cut from the address, so that credentials or tokens held there do
    // not reach the log.
    trace(logger(), QStringLiteral("init ") +
                        client.serverAddress().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    // The scope is filled before componentContextOf() and the bootstrap's fromScope() read from
    // it. Extra providers run last, when the built-in ones have been called.
    provideConfiguration(*m_scope, m_deps);
    provideStores(*m_scope, m_deps);
    provideServices(*m_scope, m_deps.client);
    provideShell(*m_scope, m_deps, m_context);
    for (const auto &extra : m_extraProviders)
        extra(*m_scope);
    m_context = componentContextOf(*m_scope);
    m_bootstrap = std::make_unique<ZTSignInBootstrap>(
        ZTSignInBootstrapDeps::fromScope(*m_scope, m_deps),
        ZTSignInBootstrapOptions{.delays = options.delays,
                                 .makerMailDomain = std::move(options.makerMailDomain)});
    // Attached once m_pushRouter and m_bootstrap exist, as the callback uses both.
    m_statusListener =
        client.statusConnection().addStatusListener([this] { ON_ChangedWebsocketStatus(); });
    attachSessionListener();
}

ServerConnectionController::~ServerConnectionController()
{
    trace(logger());
    m_deps.bus.close();
    // The callbacks capture this, so both listeners are cancelled in the destructor body, while
    // the members they use still exist.
    m_sessionListener.cancel();
    m_statusListener.cancel();
}

qint64 ServerConnectionController::messageCount() const
{
    return m_pushRouter->messageCount();
}

qint64 ServerConnectionController::notifyCount() const
{
    return m_pushRouter->notifyCount();
}

int ServerConnectionController::openSubscriptionCount() const
{
    return m_pushRouter->openSubscriptionCount();
}

ZTEmailAuthController &ServerConnectionController::emailAuthController() const
{
    // Read from the scope at each call, like the accessors below, so it relies on the constructor
    // having provided the type.
    return m_scope->read<ZTEmailAuthController>();
}

CorvaneApplicationImpl &ServerConnectionController::application() const
{
    return m_scope->read<CorvaneApplicationImpl>();
}

ZTUserInfoModel &ServerConnectionController::userInfoModel() const
{
    return m_scope->read<ZTUserInfoModel>();
}

ZTCustomerConfiguration &ServerConnectionController::customerConfiguration() const
{
    return m_scope->read<ZTCustomerConfiguration>();
}

ZTDesktopConfigurationModel &ServerConnectionController::desktopConfigurationModel() const
{
    return m_scope->read<ZTDesktopConfigurationModel>();
}

ZTMaintenanceModel &ServerConnectionController::maintenanceModel() const
{
    return m_scope->read<ZTMaintenanceModel>();
}

QCoro::Task<void> ServerConnectionController::start()
{
    trace(logger(), QStringLiteral("start session"));
    QPointer<ServerConnectionController> self(this);
    ZTSessionManager *session = &m_deps.sessionManager;
    bool restored = false;
    try {
        restored = co_await session->initialize();
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("restoring the session failed: ") +
                                         QString::fromUtf8(error.what()));
    }
    // A restore that returns false and one that throws end alike, since restored is set only on a
    // normal return.
    if (!restored && self)
        signOut();
}

void ServerConnectionController::attachSessionListener()
{
    // Replacing the subscription cancels the one before, so the listener is attached once.
    m_sessionListener = m_deps.sessionManager.addListener([this] { ON_ChangedSessionStatus(); });
}

void ServerConnectionController::ON_ChangedSessionStatus()
{
    const bool signedIn = m_deps.sessionManager.hasSignedInAccount();
    trace(logger(), QStringLiteral("signed in: ") +
                        (signedIn ? QStringLiteral("true") : QStringLiteral("false")));
    if (!signedIn) {
        // A bootstrap still waiting or running belongs to the account that is gone.
        m_bootstrap->cancel();
        signOut();
        return;
    }
    // m_opening covers the time in which an open is under way but the status still reads
    // disconnected; another session change then starts no second open.
    if (m_deps.client.statusConnection().status() == ConnectionStatus::disconnected && !m_opening)
        detach(openStatusConnection(), "opening the connection");
}

QCoro::Task<void> ServerConnectionController::openStatusConnection()
{
    QPointer<ServerConnectionController> self(this);
    StatusConnection *status = &m_deps.client.statusConnection();
    // Set before the first wait: a QCoro task runs at once up to there, so the flag stands before
    // detach() gets the task.
    m_opening = true;
    bool failed = false;
    try {
        co_await status->open();
    } catch (const std::exception &error) {
        // The failure is only noted here, as signOut() uses members and has to come after the
        // check of self.
        failed = true;
        logger().log(Level::WARNING, QStringLiteral("opening the connection failed: ") +
                                         QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    m_opening = false;
    if (failed)
        signOut();
}

void ServerConnectionController::signOut()
{
    trace(logger(), QStringLiteral("sign out"));
    signOutAndDisconnect(m_deps.sessionManager, m_deps.client);
}

void ServerConnectionController::ON_ChangedWebsocketStatus()
{
    const ConnectionStatus status = m_deps.client.statusConnection().status();
    switch (status) {
    case ConnectionStatus::connecting:
        trace(logger(), QStringLiteral("Connection status: connecting"));
        break;
    case ConnectionStatus::connected:
        trace(logger(), QStringLiteral("Connection status: connected"));
        // The router opens before the bootstrap is scheduled; resetOnDisconnect() takes them down
        // in the reverse order.
        m_pushRouter->open();
        m_bootstrap->schedule();
        break;
    case ConnectionStatus::disconnected:
        trace(logger(), QStringLiteral("Connection status: disconnected"));
        resetOnDisconnect();
        break;
    }
}

void ServerConnectionController::resetOnDisconnect()
{
    // Runs on a disconnected status without asking the session, so a dropped connection resets the
    // same state as a sign-out. The bootstrap is cancelled first, so that one still waiting does
    // not carry on while the models are reset.
    m_bootstrap->cancel();
    m_deps.bus.fire(SignedOutEvent{});
    m_scope->read<ZTDarkModeModel>().setMode(ZTThemeMode::light);
    ZTButtonStyleModel &buttons = m_scope->read<ZTButtonStyleModel>();
    buttons.setStyle(ZTButtonStyle::icon);
    buttons.setWithAccentColor(true);
    // The desktop configuration stays until the next load replaces it.
    m_scope->read<ZTFontAvailabilityModel>().clear();
    m_scope->read<ZTMaintenanceModel>().resetMaintenance();
    m_pushRouter->reset();
}

} // namespace zt
