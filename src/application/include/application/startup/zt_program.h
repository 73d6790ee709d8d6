#pragma once

#include "application/root/server_connection_controller.h"
#include "application/window/my_app.h"
#include "core/models/zt_configuration_model.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace zt {

class Client;
class PlatformConnectivityMonitor;
class SessionKeyStore;
class ZTSessionManager;

struct ZTProgramOptions
{
    ZTCommandLineOptions commandLine;
    // None: the real one, in the desktop's secret store or the user's own file.
    std::shared_ptr<SessionKeyStore> keyStore;
    ServerConnectionOptions controller;
    MyApp::Options window;
};

// Everything the program makes that lives for the whole run, in the order zmm makes it: the
// bus, the configuration model, the client with its key store and connectivity monitor, the
// session manager; then, with the event loop running, the root controller (whose application
// object holds the preferences), the window and the restored session. zmm is main() around one of
// these; the end-to-end tests start the same composition.
class ZTProgram final
{
public:
    // Throws std::invalid_argument for a host the client cannot use.
    explicit ZTProgram(ZTProgramOptions options);
    // The screens go before the controller, and the controller before what it uses.
    ~ZTProgram();
    ZTProgram(const ZTProgram &) = delete;
    ZTProgram &operator=(const ZTProgram &) = delete;

    // Composes the root, reads the window's geometry from its preferences, logs the flag
    // lines and shows the window, then restores a stored session. Ends when the window shows and
    // the restore has answered; the program must outlive it.
    QCoro::Task<> start();

    ZTEventBus &bus() { return m_bus; }
    ZTConfigurationModel &configuration() const { return *m_configuration; }
    Client &client() const { return *m_client; }
    ZTSessionManager &sessionManager() const { return *m_sessionManager; }
    // None until start() has composed them.
    ServerConnectionController *controller() const { return m_controller.get(); }
    MyApp *window() const { return m_window.get(); }

private:
    void composeRoot();
    void composeWindow();

    ZTProgramOptions m_options;
    // Expires with the program: start() checks it after each wait.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    ZTEventBus m_bus;
    std::unique_ptr<ZTConfigurationModel> m_configuration;
    std::unique_ptr<Client> m_client;
    std::unique_ptr<PlatformConnectivityMonitor> m_connectivity;
    std::unique_ptr<ZTSessionManager> m_sessionManager;
    std::unique_ptr<ServerConnectionController> m_controller;
    std::unique_ptr<MyApp> m_window;
};

} // namespace zt
