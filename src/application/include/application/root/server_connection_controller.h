#pragma once

#include "core/composition/zt_component_context.h"
#include "core/composition/zt_provide_core.h"
#include "core/session/zt_sign_in_bootstrap.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace zt {

class Client;
class CorvaneApplicationImpl;
class ZTConfigurationModel;
class ZTCustomerConfiguration;
class ZTEmailAuthController;
class ZTEventBus;
class ZTMaintenanceModel;
class ZTProvider;
class ZTPushRouter;
class ZTSessionManager;
class ZTUserInfoModel;

using ServerConnectionDelays = ZTSignInDelays;

struct ServerConnectionOptions
{
    ServerConnectionDelays delays;
    // The e-mail domain of the maker's own customer, created on an empty server.
    QString makerMailDomain = ZTSignInBootstrapOptions{}.makerMailDomain;
    ZTDesktopConfigurationOptions desktop;
    ZTFontRegistryOptions fonts;
    // Appended after the composition's own providers, in this order.
    std::vector<std::function<void(ZTProvider &)>> extraProviders;
};

// The root of the program: composes the root provider scope from the areas' provideX functions
// (the window links it upstream of its own), follows the session manager and the status connection,
// and wires the push router (pushed records to the bus) and the sign-in bootstrap to them; it
// resets the shell when the connection goes. Everything runs on the UI thread. The client, session
// manager, bus and configuration model belong to the caller and must outlive the controller.
class ServerConnectionController final : public QObject, public ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ServerConnectionController")
    using Options = ServerConnectionOptions;

    // Creates every model and store and the root scope; calls no server.
    ServerConnectionController(Client &client, ZTSessionManager &sessionManager, ZTEventBus &bus,
                               ZTConfigurationModel &configuration, Options options = {},
                               QObject *parent = nullptr);
    // Closes the bus first, then lets go of both listeners; the scope's objects go last.
    ~ServerConnectionController() override;

    // Restores the stored session; a false or failed restore signs this device out. Call once.
    QCoro::Task<void> start();

    // Re-attaches the session listener (it is attached exactly once however often called).
    void attachSessionListener();

    ZTProvider &scope() const { return *m_scope; }
    // What every screen is built with, read once out of the composed scope (extra providers
    // included); it points into the scope, which outlives the screens.
    const ZTComponentContext &context() const { return m_context; }

    qint64 messageCount() const;
    qint64 notifyCount() const;
    // The notification subscriptions open now.
    int openSubscriptionCount() const;
    // Whether a bootstrap (its waits included) is under way.
    bool isBootstrapping() const { return m_bootstrap->isRunning(); }

    Client &client() const { return m_deps.client; }
    ZTSessionManager &sessionManager() const { return m_deps.sessionManager; }
    ZTEventBus &bus() const { return m_deps.bus; }
    ZTConfigurationModel &configuration() const { return m_deps.configuration; }
    ZTEmailAuthController &emailAuthController() const;
    CorvaneApplicationImpl &application() const;
    ZTUserInfoModel &userInfoModel() const;
    ZTCustomerConfiguration &customerConfiguration() const;
    ZTDesktopConfigurationModel &desktopConfigurationModel() const;
    ZTMaintenanceModel &maintenanceModel() const;

private:
    void ON_ChangedSessionStatus();
    void ON_ChangedWebsocketStatus();
    void resetOnDisconnect();
    void signOut();
    QCoro::Task<void> openStatusConnection();

    ZTCoreDeps m_deps;
    std::vector<std::function<void(ZTProvider &)>> m_extraProviders;

    ZTSubscription m_sessionListener;
    ZTSubscription m_statusListener;
    bool m_opening = false;

    // The scope owns every object it provides; the parts below only use them.
    std::unique_ptr<ZTProvider> m_scope;
    ZTComponentContext m_context;
    std::unique_ptr<ZTPushRouter> m_pushRouter;
    std::unique_ptr<ZTSignInBootstrap> m_bootstrap;
};

} // namespace zt
