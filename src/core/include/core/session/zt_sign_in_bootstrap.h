#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace zt {

class Client;
class CorvaneApplicationImpl;
class CustomersStore;
class FilesStore;
class FoldersStore;
class MetadataDefinitionsStore;
class ShopCartStore;
class UserGroupsStore;
class ZTCustomerConfiguration;
struct ZTCoreDeps;
class ZTDesktopConfigurationModel;
class ZTEventBus;
class ZTFontAvailabilityModel;
class ZTMaintenanceModel;
class ZTProvider;
class ZTSessionManager;
class ZTUserInfoModel;

// The fixed waits of the sign-in start; tests pass short ones.
struct ZTSignInDelays
{
    // From the status connection coming up to the bootstrap.
    std::chrono::milliseconds bootstrap{2'000};
    // From the end of the user-record step to SignedInEvent.
    std::chrono::milliseconds signedIn{1'000};
    // From a sign-in with an existing user record to the development-data check.
    std::chrono::milliseconds developmentData{5'000};
};

struct ZTSignInBootstrapOptions
{
    ZTSignInDelays delays;
    // The e-mail domain of the maker's own customer, created on an empty server.
    QString makerMailDomain = QStringLiteral("zelmotarrowin.example");
};

// What the bootstrap reads and fills; all of it outlives the bootstrap.
struct ZTSignInBootstrapDeps
{
    Client &client;
    ZTSessionManager &sessionManager;
    ZTEventBus &bus;
    ZTUserInfoModel &userInfo;
    CustomersStore &customers;
    MetadataDefinitionsStore &metadataDefinitions;
    FoldersStore &folders;
    UserGroupsStore &userGroups;
    FilesStore &files;
    CorvaneApplicationImpl &application;
    ZTCustomerConfiguration &customerConfiguration;
    ZTFontAvailabilityModel &fontAvailability;
    ZTDesktopConfigurationModel &desktopConfiguration;
    ZTMaintenanceModel &maintenance;
    ShopCartStore &shopCart;

    // The handed-in objects of deps and the models and stores that provideConfiguration and
    // provideStores put into the scope.
    static ZTSignInBootstrapDeps fromScope(const ZTProvider &scope, const ZTCoreDeps &deps);
};

// Signs this device out and closes the status connection; both run detached.
void signOutAndDisconnect(ZTSessionManager &sessionManager, Client &client);

// The sign-in start, run each time the status connection comes up with an account signed in:
// after a wait, the maker's customer on an empty server, then the account's user record
// (found, or created for the customer of its mail domain and named after the account), the
// stores' loads, the desktop configuration, SignedInEvent a moment later and the maintenance
// mode; an existing user record also leads to the development-data check. A failed step of the
// user record is shown and signs the device out. cancel() (sign-out, disconnection) stops a
// bootstrap still waiting or running at its next step. Runs on the UI thread.
class ZTSignInBootstrap final : public QObject, public ZTTracerMixin, public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSignInBootstrap")
    using Deps = ZTSignInBootstrapDeps;
    using Options = ZTSignInBootstrapOptions;

    explicit ZTSignInBootstrap(Deps deps, Options options = {}, QObject *parent = nullptr);
    ~ZTSignInBootstrap() override;

    // The connection is up: the bootstrap starts after its wait.
    void schedule();
    // Stops every wait; a bootstrap under way stops at its next step.
    void cancel();
    // Whether a bootstrap (its waits included) is under way.
    bool isRunning() const { return m_runs > 0 || m_bootstrapTimer.isActive(); }

private:
    using Ticket = ZTLatestLoad::Ticket;

    QCoro::Task<void> run(Ticket ticket);
    QCoro::Task<void> doEnsureDefaultCustomer();
    // False when the user-record step failed (the device is then signed out).
    QCoro::Task<bool> doEnsureCorvaneUserRecord(Ticket ticket);
    QCoro::Task<void> doEnsureDevelopmentData(Ticket ticket);
    // The sign-in start's load of the shop cart data store (none yet: it loads nothing).
    QCoro::Task<void> fetchShopCartData();
    void failUserRecordStep(const QString &step);

    Deps m_deps;
    Options m_options;
    // Dropped by every cancel: a step of a load started before stops.
    ZTLatestLoad m_load{this, "bootstrap"};
    // The load the development-data check belongs to.
    Ticket m_developmentFor;
    int m_runs = 0; // bootstraps under way
    QTimer m_bootstrapTimer;
    QTimer m_signedInTimer;
    QTimer m_developmentTimer;
};

} // namespace zt
