#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/fonts/zt_font_registry.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace zt {

class CardsStore;
class ChatMessagesStore;
class ChatUsersStore;
class Client;
class CorvaneApplicationImpl;
class CustomersStore;
class FilesStore;
class FoldersStore;
class HistoriesStore;
class ImportDefinitionsStore;
class MachineMetricsStore;
class MetadataDefinitionsStore;
class QueueMetricsStore;
class ShopCartItemsStore;
class ShopCartsStore;
class SimpleCaching;
class UserGroupsStore;
class UserSettingsStore;
class UsersStore;
class ZTButtonStyleModel;
class ZTConfigurationModel;
class ZTCustomerCallbackProviders;
class ZTCustomerConfiguration;
class ZTDarkModeModel;
class ZTEmailAuthController;
class ZTEventBus;
class ZTFontAvailabilityModel;
class ZTMaintenanceModel;
class ZTProvider;
class ZTSessionManager;
class ZTThemeModel;
class ZTUserInfoModel;

// The fixed waits of the sign-in start; tests pass short ones.
struct ServerConnectionDelays
{
    // From the status connection coming up to the bootstrap.
    std::chrono::milliseconds bootstrap{2'000};
    // From the end of the user-record step to SignedInEvent.
    std::chrono::milliseconds signedIn{1'000};
    // From a sign-in with an existing user record to the development-data check.
    std::chrono::milliseconds developmentData{5'000};
};

struct ServerConnectionOptions
{
    ServerConnectionDelays delays;
    // The e-mail domain of the maker's own customer, created on an empty server.
    QString makerMailDomain = QStringLiteral("zelmotarrowin.example");
    ZTDesktopConfigurationOptions desktop;
    ZTFontRegistryOptions fonts;
    // Appended after the controller's own providers, in this order.
    std::vector<std::function<void(ZTProvider &)>> extraProviders;
};

// The root of the program: owns every long-lived model and store and hands them to the screens
// through the root provider scope (ZTProvider::root()), follows the session manager and the
// status connection, forwards every pushed record to the bus, runs the sign-in start (customer
// and user record, the stores, SignedInEvent) and resets the shell when the connection goes.
// Everything runs on the UI thread. The client, session manager, bus and configuration model
// belong to the caller and must outlive the controller.
class ServerConnectionController final : public QObject,
                                         public ZTTracerMixin,
                                         public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ServerConnectionController")
    using Options = ServerConnectionOptions;

    // Creates every model and store and the root scope (set as ZTProvider::root()); calls no
    // server.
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

    qint64 messageCount() const { return m_messageCount; }
    qint64 notifyCount() const { return m_notifyCount; }
    // The notification subscriptions open now.
    int openSubscriptionCount() const;
    // Whether a bootstrap (its waits included) is under way.
    bool isBootstrapping() const { return m_bootstrapRunning || m_bootstrapTimer.isActive(); }

    Client &client() const { return m_client; }
    ZTSessionManager &sessionManager() const { return m_sessionManager; }
    ZTEventBus &bus() const { return m_bus; }
    ZTConfigurationModel &configuration() const { return m_configuration; }
    ZTEmailAuthController &emailAuthController() const { return *m_emailAuthController; }
    CorvaneApplicationImpl &application() const { return *m_application; }
    ZTUserInfoModel &userInfoModel() const { return *m_userInfoModel; }
    ZTCustomerConfiguration &customerConfiguration() const { return *m_customerConfiguration; }
    ZTDesktopConfigurationModel &desktopConfigurationModel() const
    {
        return *m_desktopConfigurationModel;
    }
    ZTMaintenanceModel &maintenanceModel() const { return *m_maintenanceModel; }

private:
    void createModels();
    void provideAll();

    void ON_ChangedSessionStatus();
    void ON_ChangedWebsocketStatus();
    void ON_Message(const std::any &record);
    void ON_Notify(const std::any &record);
    void fireRecord(const std::any &record, qint64 &counter);
    void openNotificationStreams();
    void cancelNotificationStreams();
    void resetOnDisconnect();
    void signOut();
    QCoro::Task<void> openStatusConnection();

    QCoro::Task<void> runBootstrap(quint64 generation);
    QCoro::Task<void> doEnsureDefaultCustomer();
    // False when the user-record step failed (the device is then signed out).
    QCoro::Task<bool> doEnsureCorvaneUserRecord(quint64 generation);
    QCoro::Task<void> doEnsureDevelopmentData(quint64 generation);
    // The sign-in start's load of the shop cart data store (none yet: it loads nothing).
    QCoro::Task<void> fetchShopCartData();
    QCoro::Task<void> fireSignedInLater(quint64 generation);
    // Whether the bootstrap of that generation may go on (no sign-out, no disconnection since).
    bool bootstrapGoesOn(quint64 generation) const;
    void failUserRecordStep(const QString &step);

    Client &m_client;
    ZTSessionManager &m_sessionManager;
    ZTEventBus &m_bus;
    ZTConfigurationModel &m_configuration;
    Options m_options;

    qint64 m_messageCount = 0;
    qint64 m_notifyCount = 0;
    std::vector<ZTSubscription> m_subscriptions;
    ZTSubscription m_sessionListener;
    ZTSubscription m_statusListener;
    bool m_opening = false;

    // Raised by every disconnection and sign-out; a bootstrap step of an older value stops.
    quint64 m_generation = 0;
    bool m_bootstrapRunning = false;
    QTimer m_bootstrapTimer;
    QTimer m_signedInTimer;
    QTimer m_developmentTimer;

    // Owned for the whole run; the scope holds the ones it provides.
    std::unique_ptr<ZTEmailAuthController> m_emailAuthController;
    std::shared_ptr<ZTDarkModeModel> m_darkModeModel;
    std::shared_ptr<ZTButtonStyleModel> m_buttonStyleModel;
    std::shared_ptr<ZTThemeModel> m_themeModel;
    std::shared_ptr<ZTCustomerConfiguration> m_customerConfiguration;
    std::shared_ptr<ZTCustomerCallbackProviders> m_customerCallbackProviders;
    std::unique_ptr<ZTFontRegistry> m_fontRegistry;
    std::shared_ptr<ZTDesktopConfigurationModel> m_desktopConfigurationModel;
    std::shared_ptr<CorvaneApplicationImpl> m_application;
    std::shared_ptr<ZTFontAvailabilityModel> m_fontAvailabilityModel;
    std::shared_ptr<CustomersStore> m_customersStore;
    std::shared_ptr<ZTUserInfoModel> m_userInfoModel;
    std::shared_ptr<SimpleCaching> m_simpleCaching;
    std::shared_ptr<CardsStore> m_cardsStore;
    std::shared_ptr<MetadataDefinitionsStore> m_metadataDefinitionsStore;
    std::shared_ptr<FoldersStore> m_foldersStore;
    std::shared_ptr<FilesStore> m_filesStore;
    std::shared_ptr<HistoriesStore> m_historiesStore;
    std::shared_ptr<ImportDefinitionsStore> m_importDefinitionsStore;
    std::shared_ptr<ShopCartItemsStore> m_shopCartItemsStore;
    std::shared_ptr<ShopCartsStore> m_shopCartsStore;
    std::shared_ptr<UserGroupsStore> m_userGroupsStore;
    std::shared_ptr<UserSettingsStore> m_userSettingsStore;
    std::shared_ptr<UsersStore> m_usersStore;
    std::shared_ptr<MachineMetricsStore> m_machineMetricsStore;
    std::shared_ptr<QueueMetricsStore> m_queueMetricsStore;
    std::shared_ptr<ChatMessagesStore> m_chatMessagesStore;
    std::shared_ptr<ChatUsersStore> m_chatUsersStore;
    std::shared_ptr<ZTMaintenanceModel> m_maintenanceModel;

    std::unique_ptr<ZTProvider> m_scope;
};

} // namespace zt
