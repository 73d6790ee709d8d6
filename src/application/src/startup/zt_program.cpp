#include "application/startup/zt_program.h"

#include "application/startup/zt_startup.h"
#include "core/application/corvane_application_impl.h"
#include "core/models/my_navigator_observer.h"
#include "core/session/zt_session_manager.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/program_look.h"
#include "protocol/client/client.h"
#include "protocol/client/connectivity_monitor.h"
#include "protocol/client/session_key_store.h"

namespace zt {

ZTProgram::ZTProgram(ZTProgramOptions options)
    : m_options(std::move(options))
    , m_configuration(std::make_unique<ZTConfigurationModel>(m_bus, m_options.commandLine))
{
    std::shared_ptr<SessionKeyStore> keys =
        m_options.keyStore ? m_options.keyStore : std::make_shared<SessionKeyStore>();
    m_client = std::make_unique<Client>(QUrl(m_configuration->host()), std::move(keys),
                                        &Client::logFailedCall);
    m_connectivity = std::make_unique<PlatformConnectivityMonitor>();
    m_client->attachConnectivityMonitor(m_connectivity.get());
    m_configuration->setClient(*m_client);
    // Initialised by the root controller when it starts.
    m_sessionManager = std::make_unique<ZTSessionManager>(*m_client);
}

ZTProgram::~ZTProgram()
{
    m_lifetime.reset();
    if (m_window)
        m_window->dispose();
    m_window.reset();
    m_controller.reset();
}

// The root controller with its provider scope above everything; it makes the one
// application object, which also holds the preferences read before the window shows.
void ZTProgram::composeRoot()
{
    m_controller = std::make_unique<ServerConnectionController>(
        *m_client, *m_sessionManager, m_bus, *m_configuration, m_options.controller);
}

// The window, linked to the root scope, holds the toast place around the minimum-size container
// around the navigator.
void ZTProgram::composeWindow()
{
    auto &observer = m_controller->scope().read<MyNavigatorObserver>();
    MyApp::Options options = m_options.window;
    options.upstream = &m_controller->scope();
    options.context = m_controller->context();
    m_window =
        std::make_unique<MyApp>(startup::appRoutes(m_controller->context(), *m_configuration),
                                QList<MyNavigatorObserver *>{&observer}, options);
}

QCoro::Task<> ZTProgram::start()
{
    const std::weak_ptr<int> alive = m_lifetime;
    composeRoot();
    // The preferences are read without blocking the event loop.
    const startup::WindowGeometry geometry =
        co_await startup::readWindowGeometry(m_controller->application());
    if (alive.expired())
        co_return;
    for (const QString &line : startup::featureFlagLines())
        startup::mainLogger().log(Level::INFO, line);
    composeWindow();
    startup::showWindow(*m_window, geometry);
    // Neither is the platform's network information needed for the first picture, nor are the
    // faces it does not draw with (main registers only those it does).
    startup::afterFirstPaint(*m_connectivity, [monitor = m_connectivity.get()] {
        startup::logFontsNotLoaded(ProgramLook::installPendingFaces());
        monitor->start();
    });
    co_await m_controller->start();
}

} // namespace zt
