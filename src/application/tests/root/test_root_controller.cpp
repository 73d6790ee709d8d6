/*
 * Exercises the root controller from construction to shutdown: what its scope provides, which
 * language it starts with, how it listens to the session, and how server pushes reach the bus and
 * stop after a disconnection. Delivery is asynchronous, so the tests subscribe before they act,
 * wait for an event with a time limit, and let events run a little longer where nothing more may
 * arrive. The push tests build on a completed sign-in, while the scope and locale tests need no
 * account.
 */
#include "root_fixture.h"

#include "core/application/corvane_application_impl.h"
#include "core/apps/zt_applications_store.h"
#include "core/cells/zt_image_cache.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/mail_queue_model.h"
#include "core/models/maintenance_model.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/server_time_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/chat_visit_service.h"
#include "core/services/content_viewer_service.h"
#include "core/services/entity_lock_service.h"
#include "core/services/file_download_service.h"
#include "core/services/file_io.h"
#include "core/services/file_name_service.h"
#include "core/services/future_calls_service.h"
#include "core/services/login_form_service.h"
#include "core/services/maintenance_service.h"
#include "core/services/server_info_service.h"
#include "core/services/sign_in_block_service.h"
#include "core/services/spreadsheet_sample_service.h"
#include "core/services/storage_usage_service.h"
#include "core/services/temp_file_service.h"
#include "core/services/upload_service.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/stores/cards_store.h"
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/histories_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/machine_metrics_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/queue_metrics_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_carts_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "core/theme/zt_dark_mode_model.h"
#include "core/theme/zt_theme_model.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_core_ui/zt_preferences.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "protocol/messages/push_messages.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QSettings>
#include <QTemporaryDir>

#include <set>

namespace zt {
namespace {

class RootScopeTest : public RootControllerTest
{
protected:
    // Each type is provided once, by the root scope, as the same object on every read.
    template <class... T>
    void expectProvidedOnce(std::set<const void *> &seen)
    {
        (expectOne<T>(seen), ...);
    }
    // Looks T up twice from the screen and once directly in the root scope, and expects the same
    // address each time. A failed null check leaves only this function, so the types after it in
    // the fold are still tested.
    template <class T>
    void expectOne(std::set<const void *> &seen)
    {
        // Names the type in a failure message, since the lines below are the same for each T.
        SCOPED_TRACE(ZTProvider::typeName<T>().toStdString());
        // A screen of a window linked to the root scope, as the program's window is.
        QObject window;
        new ZTProvider(&window, &m_controller->scope());
        // Declared after its parent on purpose: locals are destroyed in reverse order, so the
        // screen leaves the window's child list before the window deletes its children. The other
        // way round, the window would delete a stack object.
        QObject screen(&window);
        T *first = maybeOf<T>(&screen);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(&m_controller->scope().template read<T>(), first);
        EXPECT_EQ(maybeOf<T>(&screen), first);
        // The insertion fails if an earlier type already gave this address. Two listed types may
        // therefore not resolve to one address, such as a class and an interface it implements.
        EXPECT_TRUE(seen.insert(static_cast<const void *>(first)).second);
    }
};

TEST_F(RootScopeTest, EveryTypeIsProvidedAsOneObject)
{
    makeController();
    // Shared by the three calls below, so an object provided under two types is noticed even when
    // they stand in different lists.
    std::set<const void *> seen;
    expectProvidedOnce<
        IApplication, Client, ZTSessionManager, ZTEmailAuthController, ZTEventBus,
        ZTConfigurationModel, IUuidFactory, MyNavigatorObserver, IWidgetFactory, ZTBusyModel,
        ZTLocaleModel, ZTThemeModel, ZTDarkModeModel, ZTButtonStyleModel, ZTHistoryDiffModel,
        ZTValidationReportModel, ZTScaffoldModel, ZTApplicationsStore, ZTFormFieldModel,
        ZTFontAvailabilityModel, ZTCustomerConfiguration, ZTCustomerCallbackProviders,
        ZTDesktopConfigurationModel, SimpleCaching, ZTServerTimeModel, ZTMailQueueModel>(seen);
    expectProvidedOnce<ZTUserInfoModel, CardsStore, CustomersStore, MetadataDefinitionsStore,
                       FoldersStore, FilesStore, HistoriesStore, ImportDefinitionsStore,
                       ShopCartsStore, ShopCartItemsStore, UserGroupsStore, UserSettingsStore,
                       UsersStore, MachineMetricsStore, QueueMetricsStore, ChatMessagesStore,
                       ChatUsersStore, ZTMaintenanceModel, FileIo, ZTImageCache>(seen);
    expectProvidedOnce<StorageUsageService, ISpreadsheetSampleService, IChatVisitService,
                       IFileNameService, IFutureCallsService, ITempFileService, IEntityLockService,
                       ISignInBlockService, IMaintenanceService, IContentViewerService,
                       IServerInfoService, IFileDownloadService, IUploadService, ILoginFormService,
                       ZTDesktopConfigurationLoader>(seen);

    // The objects handed in are the ones provided, and the one customer configuration is
    // what the client reads its field names from.
    const ZTProvider &scope = m_controller->scope();
    // Addresses are compared, not values: a copy held by the scope would fail here.
    EXPECT_EQ(&scope.read<Client>(), m_client.get());
    EXPECT_EQ(&scope.read<ZTSessionManager>(), m_session.get());
    EXPECT_EQ(&scope.read<ZTEventBus>(), &m_bus);
    EXPECT_EQ(&scope.read<ZTConfigurationModel>(), m_configuration.get());
    // The cast gives the address of the interface part, which can differ from that of the whole
    // object.
    EXPECT_EQ(&scope.read<IApplication>(),
              static_cast<IApplication *>(&m_controller->application()));
    EXPECT_EQ(m_client->metaParameterSource(),
              static_cast<const IMetaParameterSource *>(&scope.read<ZTCustomerConfiguration>()));
    // The file service the export dialogs know by its interface is the one provided.
    EXPECT_EQ(&scope.read<IFileIo>(), static_cast<IFileIo *>(&scope.read<FileIo>()));
    // Both storage questions are the one service's.
    auto &storage = scope.read<StorageUsageService>();
    // This interface and the next are checked here rather than in the lists above, because they
    // share their object with StorageUsageService.
    EXPECT_EQ(&scope.read<IStorageUsageService>(), static_cast<IStorageUsageService *>(&storage));
    EXPECT_EQ(&scope.read<IFolderStackService>(), static_cast<IFolderStackService *>(&storage));
    // No command-line customer: the maker's theme.
    EXPECT_EQ(scope.read<ZTThemeModel>().theme(), ZTTheme::ZelmoTarrowin);
}

// The preferences of this machine in a folder of their own, whichever format is the default.
class RootLocaleTest : public RootControllerTest
{
protected:
    // The settings path must be set before a controller is made, since QSettings applies a new
    // path only to objects created afterwards. If the folder could not be made, the fatal check
    // ends the set-up and the test body does not run.
    void SetUp() override
    {
        RootControllerTest::SetUp();
        ASSERT_TRUE(m_preferences.isValid());
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_preferences.path());
        // The default locale outlives a single test, so it is cleared here and again in TearDown,
        // where the controller is already gone.
        ZTLocaleModel::clearDefaultLocale();
    }
    void TearDown() override
    {
        RootControllerTest::TearDown();
        ZTLocaleModel::clearDefaultLocale();
    }

    QTemporaryDir m_preferences;
};

// The language chosen at sign-in is kept on this machine as the cookie "userlocale"; the root
// scope of the next start reads it before anyone signs in, and it wins over the system's
// locale (either language: one of them is not the system's).
TEST_F(RootLocaleTest, TheLanguageStoredAtSignInIsTheOneOfTheNextStart)
{
    for (const QString &stored : {ZTLocaleModel::kEnglish, ZTLocaleModel::kDutch}) {
        SCOPED_TRACE(stored.toStdString());
        ZTLocaleModel::clearDefaultLocale();
        // Stored before the controller is made, because the root scope is expected to pick it up
        // while starting. runTask returns only when the write has finished.
        runTask(ZTPreferences::set(ZTLocaleModel::kCookie, stored));
        makeController();
        const ZTLocaleModel &model = m_controller->scope().read<ZTLocaleModel>();
        // The stored value arrives asynchronously, so the model may show another locale at first.
        EXPECT_TRUE(waitUntil([&] { return model.locale() == stored; }, 5'000))
            << "chosen: " << model.locale().toStdString();
        // A default-constructed QLocale reflects the application-wide default, so this proves that
        // the choice went beyond the model. The name has the form language_TERRITORY, which the
        // stored constant has to match exactly.
        EXPECT_EQ(QLocale().name(), stored);
        // Ends this start before the next round clears the default locale and stores the other
        // language.
        m_controller.reset();
    }
}

// Construction already attaches the listener, and further calls to attachSessionListener must
// leave the count at 1. A second listener would have the controller handle each session change
// twice.
TEST_F(RootScopeTest, TheSessionListenerIsAttachedOnce)
{
    makeController();
    EXPECT_EQ(m_session->listenerCount(), 1);
    m_controller->attachSessionListener();
    m_controller->attachSessionListener();
    EXPECT_EQ(m_session->listenerCount(), 1);
}

TEST_F(RootScopeTest, DisposeClosesTheBusAndLetsGoOfTheListeners)
{
    makeController();
    RootHeard<SignedOutEvent> heard(m_bus);
    // Firing only queues the event; the reset on the next line comes before its delivery.
    m_bus.fire(SignedOutEvent{}); // fired before the end, delivered after it: never
    m_controller.reset();
    // Runs what is still queued, which would hand the event to the listener if closing the bus had
    // not dropped it.
    drainMicrotasks();
    EXPECT_TRUE(m_bus.isClosed());
    EXPECT_TRUE(heard.events.isEmpty());
    EXPECT_EQ(m_session->listenerCount(), 0);
}

// Nothing has signed in before start, so there is no session to restore. The controller must then
// stay disconnected and not ask the server for user info.
TEST_F(RootScopeTest, AFalseRestoreSignsOutAndOpensNothing)
{
    makeController();
    runTask(m_controller->start());
    runEventsFor(100);
    EXPECT_FALSE(m_session->hasSignedInAccount());
    EXPECT_EQ(m_client->statusConnection().status(), ConnectionStatus::disconnected);
    EXPECT_EQ(callCount(QStringLiteral("auth.status"), QStringLiteral("getUserInfo")), 0);
}

// Signed in and started, with the 18 notification streams open.
class RootPushTest : public RootControllerTest
{
protected:
    // The tenant is filled before the sign-in, because the bootstrap reads it. The user belongs to
    // customer 3, the one customer that exists, so each push test starts from a finished sign-in.
    void SetUp() override
    {
        RootControllerTest::SetUp();
        m_tenant.customers = {customerOf(3, u"Noord", u"noord.example")};
        m_tenant.user = existingUser(3);
        m_tenant.runMode = QStringLiteral("production");
        makeController();
        RootHeard<SignedInEvent> signedIn(m_bus);
        signIn();
        ASSERT_TRUE(waitUntil([&] { return !signedIn.events.isEmpty(); }, 20'000));
        // The signed-in event does not show that the streams are open at the server, so that is
        // waited for separately. The line after it checks the controller's own count against the
        // same number.
        ASSERT_TRUE(
            waitUntil([&] { return m_server.sockets().openStreams().size() == 18; }, 20'000));
        EXPECT_EQ(m_controller->openSubscriptionCount(), 18);
    }

    // Wraps the data with its class name, as {"className": ..., "data": ...}, and sends it to one
    // group. The result tells how many streams took it: 1 while the controller is subscribed, 0
    // once the connection is gone.
    int push(const QString &group, const QString &className, const JsonValue &data)
    {
        return m_server.sockets().pushNotification(
            group, JsonValue(JsonMap::create({{QStringLiteral("className"), className},
                                              {QStringLiteral("data"), data}})));
    }
    // An entity event for customer 3, the customer of the signed-in user; the id lets a test
    // recognise its own push on the bus.
    static JsonValue created(qint64 id)
    {
        CorvaneEntityCreated e;
        e.id = id;
        e.customerId = 3;
        e.className = QStringLiteral("CorvaneHistory");
        return wire(e);
    }
    static JsonValue serverTime()
    {
        CorvaneServerTime t;
        t.time = ZTDateTime::now();
        return wire(t);
    }
};

TEST_F(RootPushTest, EveryPushReachesTheBusOnceFollowedByTheCounts)
{
    RootHeard<CorvaneEntityCreated> entities(m_bus);
    RootHeard<CorvaneServerTime> times(m_bus);
    RootHeard<WebSocketInfoEvent> infos(m_bus);
    ASSERT_EQ(push(QStringLiteral("corvaneEntityNotifier"), QStringLiteral("CorvaneEntityCreated"),
                   created(901)),
              1);
    // Waiting for the counts of the first push before sending the second fixes the order of the
    // two info events.
    ASSERT_TRUE(waitUntil([&] { return infos.events.size() == 1; }, 20'000));
    ASSERT_EQ(push(QStringLiteral("corvaneServerTime"), QStringLiteral("CorvaneServerTime"),
                   serverTime()),
              1);
    ASSERT_TRUE(waitUntil([&] { return infos.events.size() == 2; }, 20'000));
    // A push delivered twice would show up in this time and break the exact sizes below.
    runEventsFor(100);

    ASSERT_EQ(entities.events.size(), 1);
    EXPECT_EQ(entities.events.first().id, 901);
    EXPECT_EQ(times.events.size(), 1);
    ASSERT_EQ(infos.events.size(), 2);
    // The entity push raises notifyCount to 1 and leaves messageCount at 0. The server time then
    // raises messageCount to 1 and leaves notifyCount at 1, so each push counts in one of the two
    // only.
    EXPECT_EQ(infos.events[0].notifyCount, 1);
    EXPECT_EQ(infos.events[0].messageCount, 0);
    EXPECT_EQ(infos.events[1].notifyCount, 1);
    EXPECT_EQ(infos.events[1].messageCount, 1);
}

TEST_F(RootPushTest, ADisconnectionResetsTheShellInOrder)
{
    // Brings messageCount to 1, so that the zero expected after the disconnection proves a reset.
    ASSERT_EQ(push(QStringLiteral("corvaneServerTime"), QStringLiteral("CorvaneServerTime"),
                   serverTime()),
              1);
    ASSERT_TRUE(waitUntil([&] { return m_controller->messageCount() == 1; }, 20'000));
    const ZTProvider &scope = m_controller->scope();
    // Mode, style and accent are all set to something other than what is expected later (light,
    // icon, true); otherwise the checks would pass without a reset.
    scope.read<ZTDarkModeModel>().setMode(ZTThemeMode::dark);
    scope.read<ZTButtonStyleModel>().setStyle(ZTButtonStyle::filled);
    scope.read<ZTButtonStyleModel>().setWithAccentColor(false);
    // Kept for comparison: unlike the theme and the counts, the desktop configuration must survive
    // the disconnection.
    const JsonMapPtr configuration = m_controller->desktopConfigurationModel().configuration();
    RootHeard<SignedOutEvent> signedOut(m_bus);
    RootHeard<SimpleWarningEvent> warnings(m_bus);
    // Subscribed after the first server time was counted, so only a push after the disconnection
    // could land here.
    RootHeard<CorvaneServerTime> times(m_bus);

    m_server.sockets().dropAll();
    ASSERT_TRUE(waitUntil([&] { return !signedOut.events.isEmpty(); }, 20'000));
    // Checked as soon as the signed-out event is heard, without further waiting: the reset has to
    // be complete by the time listeners learn of it.
    EXPECT_EQ(scope.read<ZTDarkModeModel>().mode(), ZTThemeMode::light);
    EXPECT_EQ(scope.read<ZTButtonStyleModel>().style(), ZTButtonStyle::icon);
    EXPECT_TRUE(scope.read<ZTButtonStyleModel>().withAccentColor());
    EXPECT_EQ(m_controller->messageCount(), 0);
    EXPECT_EQ(m_controller->notifyCount(), 0);
    EXPECT_FALSE(m_controller->maintenanceModel().maintenance());
    EXPECT_EQ(m_controller->desktopConfigurationModel().configuration(), configuration);
    EXPECT_EQ(m_controller->openSubscriptionCount(), 0);
    runEventsFor(100);
    // No stream is left to take the push, hence 0, and the bus must stay silent as well.
    EXPECT_EQ(push(QStringLiteral("corvaneServerTime"), QStringLiteral("CorvaneServerTime"),
                   serverTime()),
              0);
    runEventsFor(100);
    EXPECT_TRUE(times.events.isEmpty());
    EXPECT_TRUE(warnings.events.isEmpty());
    // Still signed in at the session manager, and nothing reconnects.
    EXPECT_TRUE(m_session->hasSignedInAccount());
    EXPECT_EQ(m_client->statusConnection().status(), ConnectionStatus::disconnected);
}

} // namespace
} // namespace zt
