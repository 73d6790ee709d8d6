#include "application/root/server_connection_controller.h"

#include "application/registry/zt_widget_factory.h"
#include "core/apps/applications_store.h"

#include "core/application/corvane_application_impl.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/events/app_events.h"
#include "core/models/mail_queue_model.h"
#include "core/models/maintenance_model.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/server_time_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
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
#include "core/theme/zt_theme.h"
#include "core/theme/zt_theme_model.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_server_utils/customer_name_util.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "protocol/client/client.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "zt_record_bus.h"

#include <QNetworkAccessManager>

namespace zt {

namespace {

// The two groups whose records count as notifications; every other group's as messages.
bool isNotifyGroup(const QString &wireName)
{
    return wireName == QLatin1String("corvaneEntityLocks") ||
           wireName == QLatin1String("corvaneEntityNotifier");
}

// The part of the e-mail from its first "@" on (all of it without one), lower-cased.
QString mailDomainOf(const QString &email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return (at < 0 ? email : email.mid(at)).toLower();
}

} // namespace

ServerConnectionController::ServerConnectionController(Client &client,
                                                       ZTSessionManager &sessionManager,
                                                       ZTEventBus &bus,
                                                       ZTConfigurationModel &configuration,
                                                       Options options, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_sessionManager(sessionManager)
    , m_bus(bus)
    , m_configuration(configuration)
    , m_options(std::move(options))
{
    trace(logger());
    for (QTimer *timer : {&m_bootstrapTimer, &m_signedInTimer, &m_developmentTimer})
        timer->setSingleShot(true);
    m_bootstrapTimer.setInterval(m_options.delays.bootstrap);
    m_signedInTimer.setInterval(m_options.delays.signedIn);
    m_developmentTimer.setInterval(m_options.delays.developmentData);
    connect(&m_bootstrapTimer, &QTimer::timeout, this,
            [this] { detach(runBootstrap(m_generation), "bootstrap"); });
    connect(&m_signedInTimer, &QTimer::timeout, this, [this] {
        if (m_sessionManager.hasSignedInAccount())
            m_bus.fire(SignedInEvent{});
    });
    connect(&m_developmentTimer, &QTimer::timeout, this,
            [this] { detach(doEnsureDevelopmentData(m_generation), "development data"); });

    createModels();
    provideAll();
    ZTProvider::setRoot(m_scope.get());
}

ServerConnectionController::~ServerConnectionController()
{
    trace(logger());
    m_bus.close();
    m_sessionListener.cancel();
    m_statusListener.cancel();
    if (ZTProvider::root() == m_scope.get())
        ZTProvider::setRoot(nullptr);
}

void ServerConnectionController::createModels()
{
    m_emailAuthController = std::make_unique<ZTEmailAuthController>(m_client, m_sessionManager);
    m_darkModeModel = std::make_shared<ZTDarkModeModel>();
    m_buttonStyleModel = std::make_shared<ZTButtonStyleModel>();
    m_themeModel = std::make_shared<ZTThemeModel>(ZTThemes::forCustomer(
        normalizeCustomerName(m_configuration.customer()), ZTTheme::ZelmoTarrowin));
    m_customerConfiguration = std::make_shared<ZTCustomerConfiguration>();
    m_customerCallbackProviders = std::make_shared<ZTCustomerCallbackProviders>();
    m_fontRegistry = std::make_unique<ZTFontRegistry>(m_client, m_options.fonts);
    m_desktopConfigurationModel =
        std::make_shared<ZTDesktopConfigurationModel>(*m_fontRegistry, m_options.desktop);

    // The stores' shared wiring.
    trace(logger(), QStringLiteral("init ") + m_client.serverAddress().toString(
                                                  QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    m_statusListener =
        m_client.statusConnection().addStatusListener([this] { ON_ChangedWebsocketStatus(); });
    attachSessionListener();
    m_application = std::make_shared<CorvaneApplicationImpl>(m_bus, m_client);
    m_fontAvailabilityModel = std::make_shared<ZTFontAvailabilityModel>();
    m_customersStore = std::make_shared<CustomersStore>(m_client, m_bus);
    m_userInfoModel = std::make_shared<ZTUserInfoModel>(
        m_client, m_sessionManager, m_bus, m_configuration, m_themeModel.get(), *m_customersStore);
    m_simpleCaching = std::make_shared<SimpleCaching>(m_bus);
    m_cardsStore = std::make_shared<CardsStore>(m_client, m_bus, *m_userInfoModel);
    m_metadataDefinitionsStore =
        std::make_shared<MetadataDefinitionsStore>(m_client, m_bus, *m_userInfoModel);
    m_foldersStore = std::make_shared<FoldersStore>(
        m_client, m_bus, *m_simpleCaching, *m_userInfoModel, *m_metadataDefinitionsStore,
        std::nullopt, FoldersStoreOptions{.metaSource = m_customerConfiguration.get()});
    m_filesStore = std::make_shared<FilesStore>(m_client, m_bus, *m_userInfoModel);
    m_historiesStore = std::make_shared<HistoriesStore>(m_client, m_bus, *m_userInfoModel);
    m_importDefinitionsStore =
        std::make_shared<ImportDefinitionsStore>(m_client, m_bus, *m_userInfoModel);
    m_shopCartItemsStore = std::make_shared<ShopCartItemsStore>(m_client, m_bus, *m_userInfoModel);
    m_shopCartsStore = std::make_shared<ShopCartsStore>(m_client, m_bus, *m_userInfoModel);
    m_userGroupsStore = std::make_shared<UserGroupsStore>(m_client, m_bus, *m_userInfoModel);
    m_userSettingsStore = std::make_shared<UserSettingsStore>(m_client, m_bus, *m_userInfoModel);
    m_usersStore = std::make_shared<UsersStore>(m_client, m_bus, *m_userInfoModel);
    m_machineMetricsStore = std::make_shared<MachineMetricsStore>(m_bus);
    m_queueMetricsStore = std::make_shared<QueueMetricsStore>(m_bus);
    m_chatMessagesStore = std::make_shared<ChatMessagesStore>(m_client, m_bus, *m_userInfoModel);
    m_chatUsersStore = std::make_shared<ChatUsersStore>(m_client, m_bus, *m_userInfoModel);
    m_maintenanceModel = std::make_shared<ZTMaintenanceModel>(m_bus);

    // The one customer configuration is what the endpoints, the user-info model and the
    // folders store read their metadata field names from.
    m_userInfoModel->setMetaParameterSource(m_customerConfiguration.get());
    m_userInfoModel->setUserGroupsStore(
        m_userGroupsStore.get(), [store = m_userGroupsStore.get()] { return store->fetch(); });
    m_userInfoModel->setMetadataDefinitionsStore(m_metadataDefinitionsStore.get());
    // The groups shown are computed from the store: a reload of it (a push, a customer
    // switch) must reach the model also when it ends after the model last recomputed.
    QObject::connect(m_userGroupsStore.get(), &ZTChangeNotifier::changed, m_userInfoModel.get(),
                     [model = m_userInfoModel.get()] { model->refreshUserGroups(); });
    m_client.setMetaParameterSource(std::shared_ptr<const IMetaParameterSource>(
        m_customerConfiguration, m_customerConfiguration.get()));
}

void ServerConnectionController::provideAll()
{
    m_scope = std::make_unique<ZTProvider>(this);
    ZTProvider &scope = *m_scope;
    const auto shared = [](auto pointer) {
        return [pointer](const ZTProvider &) { return pointer; };
    };
    // In this order: a create may read what was provided before it.
    scope.provide<QNetworkAccessManager>(
        [](const ZTProvider &) { return std::make_shared<QNetworkAccessManager>(); },
        {.disposeValue = false});
    scope.provide<IApplication>(shared(std::shared_ptr<IApplication>(m_application)),
                                {.disposeValue = false});
    scope.provideExternal<Client>(&m_client);
    scope.provideExternal<ZTSessionManager>(&m_sessionManager);
    scope.provideExternal<ZTEmailAuthController>(m_emailAuthController.get());
    scope.provideExternal<ZTEventBus>(&m_bus);
    scope.provideExternal<ZTConfigurationModel>(&m_configuration);
    scope.provideExternal<IUuidFactory>(&ZTUuidFactory::instance());
    scope.provide<MyNavigatorObserver>(
        [](const ZTProvider &) { return std::make_shared<MyNavigatorObserver>(); });
    scope.provide<IWidgetFactory>(
        [](const ZTProvider &) { return std::make_shared<ZTWidgetFactory>(); },
        {.disposeValue = false});
    scope.provide<ZTBusyModel>([](const ZTProvider &) { return std::make_shared<ZTBusyModel>(); });
    scope.provide<ZTLocaleModel>(
        [](const ZTProvider &) { return std::make_shared<ZTLocaleModel>(); },
        {.onCreated = [](ZTLocaleModel &model) { detach(model.initLocale(), "initLocale"); }});
    scope.provide<ZTThemeModel>(shared(m_themeModel), {.disposeValue = false});
    scope.provide<ZTDarkModeModel>(shared(m_darkModeModel), {.disposeValue = false});
    scope.provide<ZTButtonStyleModel>(shared(m_buttonStyleModel), {.disposeValue = false});
    scope.provide<ZTHistoryDiffModel>(
        [](const ZTProvider &) { return std::make_shared<ZTHistoryDiffModel>(); });
    scope.provide<ZTValidationReportModel>(
        [](const ZTProvider &) { return std::make_shared<ZTValidationReportModel>(); });
    scope.provide<ZTScaffoldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTScaffoldModel>(); });
    scope.provide<ZTApplicationsStore>([this](const ZTProvider &provided) {
        return std::make_shared<ApplicationsStore>(m_bus, provided.maybeOf<IWidgetFactory>());
    });
    scope.provide<ZTFormFieldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(); });
    scope.provide<ZTFontAvailabilityModel>(shared(m_fontAvailabilityModel));
    scope.provide<ZTCustomerConfiguration>(shared(m_customerConfiguration));
    scope.provide<ZTCustomerCallbackProviders>(shared(m_customerCallbackProviders));
    scope.provide<ZTDesktopConfigurationModel>(shared(m_desktopConfigurationModel));
    scope.provide<SimpleCaching>(shared(m_simpleCaching));
    scope.provide<ZTServerTimeModel>(
        [this](const ZTProvider &) { return std::make_shared<ZTServerTimeModel>(m_bus); });
    scope.provide<ZTMailQueueModel>(
        [this](const ZTProvider &) { return std::make_shared<ZTMailQueueModel>(m_bus); });
    scope.provide<ZTUserInfoModel>(shared(m_userInfoModel));
    scope.provide<CardsStore>(shared(m_cardsStore));
    scope.provide<CustomersStore>(shared(m_customersStore));
    scope.provide<MetadataDefinitionsStore>(shared(m_metadataDefinitionsStore));
    scope.provide<FoldersStore>(shared(m_foldersStore));
    scope.provide<FilesStore>(shared(m_filesStore));
    scope.provide<HistoriesStore>(shared(m_historiesStore));
    scope.provide<ImportDefinitionsStore>(shared(m_importDefinitionsStore));
    scope.provide<ShopCartsStore>(shared(m_shopCartsStore));
    scope.provide<ShopCartItemsStore>(shared(m_shopCartItemsStore));
    scope.provide<UserGroupsStore>(shared(m_userGroupsStore));
    scope.provide<UserSettingsStore>(shared(m_userSettingsStore));
    scope.provide<UsersStore>(shared(m_usersStore));
    scope.provide<MachineMetricsStore>(shared(m_machineMetricsStore));
    scope.provide<QueueMetricsStore>(shared(m_queueMetricsStore));
    scope.provide<ChatMessagesStore>(shared(m_chatMessagesStore));
    scope.provide<ChatUsersStore>(shared(m_chatUsersStore));
    scope.provide<ZTMaintenanceModel>(shared(m_maintenanceModel));
    scope.provideExternal<IFileIo>(scope.provide<FileIo>(
        [this](const ZTProvider &) { return std::make_shared<FileIo>(m_bus); }));
    for (const auto &extra : m_options.extraProviders)
        extra(scope);
}

QCoro::Task<void> ServerConnectionController::start()
{
    trace(logger(), QStringLiteral("start session"));
    QPointer<ServerConnectionController> self(this);
    ZTSessionManager *session = &m_sessionManager;
    bool restored = false;
    try {
        restored = co_await session->initialize();
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("restoring the session failed: ") +
                                         QString::fromUtf8(error.what()));
    }
    if (!restored && self)
        signOut();
}

void ServerConnectionController::attachSessionListener()
{
    // Replacing the subscription cancels the one before, so the listener is attached once.
    m_sessionListener = m_sessionManager.addListener([this] { ON_ChangedSessionStatus(); });
}

int ServerConnectionController::openSubscriptionCount() const
{
    return int(std::count_if(m_subscriptions.begin(), m_subscriptions.end(),
                             [](const ZTSubscription &s) { return s.isActive(); }));
}

void ServerConnectionController::ON_ChangedSessionStatus()
{
    const bool signedIn = m_sessionManager.hasSignedInAccount();
    trace(logger(), QStringLiteral("signed in: ") +
                        (signedIn ? QStringLiteral("true") : QStringLiteral("false")));
    if (!signedIn) {
        // A bootstrap still waiting or running belongs to the account that is gone.
        ++m_generation;
        m_bootstrapTimer.stop();
        m_signedInTimer.stop();
        m_developmentTimer.stop();
        signOut();
        return;
    }
    if (m_client.statusConnection().status() == ConnectionStatus::disconnected && !m_opening)
        detach(openStatusConnection(), "opening the connection");
}

QCoro::Task<void> ServerConnectionController::openStatusConnection()
{
    QPointer<ServerConnectionController> self(this);
    StatusConnection *status = &m_client.statusConnection();
    m_opening = true;
    bool failed = false;
    try {
        co_await status->open();
    } catch (const std::exception &error) {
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
    detach(m_sessionManager.signOutThisDevice(), "sign out");
    detach(m_client.statusConnection().close(), "close the connection");
}

void ServerConnectionController::ON_ChangedWebsocketStatus()
{
    const ConnectionStatus status = m_client.statusConnection().status();
    switch (status) {
    case ConnectionStatus::connecting:
        trace(logger(), QStringLiteral("Connection status: connecting"));
        break;
    case ConnectionStatus::connected:
        trace(logger(), QStringLiteral("Connection status: connected"));
        openNotificationStreams();
        m_bootstrapTimer.start();
        break;
    case ConnectionStatus::disconnected:
        trace(logger(), QStringLiteral("Connection status: disconnected"));
        resetOnDisconnect();
        break;
    }
}

void ServerConnectionController::openNotificationStreams()
{
    cancelNotificationStreams();
    for (NotifyingEndpointRef *endpoint : m_client.notificationEndpoints()) {
        const bool notify = isNotifyGroup(endpoint->name());
        const QString name = endpoint->name();
        ZTStreamHandlers<std::any> handlers;
        handlers.onData = [this, notify](const std::any &record) {
            notify ? ON_Notify(record) : ON_Message(record);
        };
        handlers.onError = [name](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                logger().log(Level::FINE, name + QStringLiteral(" notifications ended: ") +
                                              QString::fromUtf8(e.what()));
            } catch (...) {
                logger().log(Level::FINE, name + QStringLiteral(" notifications ended"));
            }
        };
        m_subscriptions.push_back(endpoint->notifications().listen(std::move(handlers)));
    }
}

void ServerConnectionController::cancelNotificationStreams()
{
    for (ZTSubscription &subscription : m_subscriptions)
        subscription.cancel();
    m_subscriptions.clear();
}

void ServerConnectionController::ON_Message(const std::any &record)
{
    fireRecord(record, m_messageCount);
}

void ServerConnectionController::ON_Notify(const std::any &record)
{
    fireRecord(record, m_notifyCount);
}

void ServerConnectionController::fireRecord(const std::any &record, qint64 &counter)
{
    if (logger().isLoggable(Level::FINEST))
        logger().log(Level::FINEST,
                     QStringLiteral("pushed ") + demangledTypeName(record.type().name()));
    if (!fireWireRecord(m_bus, record))
        logger().log(Level::FINE, QStringLiteral("pushed value of no wire class: ") +
                                      demangledTypeName(record.type().name()));
    ++counter;
    m_bus.fire(WebSocketInfoEvent{m_messageCount, m_notifyCount});
}

void ServerConnectionController::resetOnDisconnect()
{
    ++m_generation;
    m_bootstrapTimer.stop();
    m_signedInTimer.stop();
    m_developmentTimer.stop();
    m_bus.fire(SignedOutEvent{});
    m_darkModeModel->setMode(ZTThemeMode::light);
    m_buttonStyleModel->setStyle(ZTButtonStyle::icon);
    m_buttonStyleModel->setWithAccentColor(true);
    m_messageCount = 0;
    m_notifyCount = 0;
    // The desktop configuration stays until the next load replaces it.
    m_fontAvailabilityModel->clear();
    m_maintenanceModel->resetMaintenance();
    cancelNotificationStreams();
}

bool ServerConnectionController::bootstrapGoesOn(quint64 generation) const
{
    return generation == m_generation && m_sessionManager.hasSignedInAccount();
}

void ServerConnectionController::failUserRecordStep(const QString &step)
{
    logger().log(Level::WARNING, QStringLiteral("sign-in stopped: ") + step);
    m_bus.fire(SimpleErrorEvent{CorvaneText::current().signInStepFailed(step), std::nullopt});
    signOut();
}

QCoro::Task<void> ServerConnectionController::runBootstrap(quint64 generation)
{
    QPointer<ServerConnectionController> self(this);
    if (!bootstrapGoesOn(generation))
        co_return;
    m_bootstrapRunning = true;
    co_await doEnsureDefaultCustomer();
    if (!self)
        co_return;
    if (!bootstrapGoesOn(generation)) {
        m_bootstrapRunning = false;
        co_return;
    }
    const bool ready = co_await doEnsureCorvaneUserRecord(generation);
    if (!self)
        co_return;
    m_bootstrapRunning = false;
    if (!ready || !bootstrapGoesOn(generation))
        co_return;
    m_signedInTimer.start();
    m_maintenanceModel->resetMaintenance();
    Client *client = &m_client;
    const auto maintenance =
        co_await doClientCall([client] { return client->corvanePublicApi.getMaintenanceMode(); },
                              QStringLiteral("get maintenance mode"));
    if (self && maintenance.isAnswered() && bootstrapGoesOn(generation))
        m_maintenanceModel->setMaintenance(maintenance.value());
}

QCoro::Task<void> ServerConnectionController::doEnsureDefaultCustomer()
{
    trace(logger());
    QPointer<ServerConnectionController> self(this);
    Client *client = &m_client;
    const auto empty =
        co_await doClientCall([client] { return client->corvanePublicApi.isEmpty(); },
                              QStringLiteral("checking if there are any customers"));
    if (!self || !empty.isAnswered() || !empty.value())
        co_return;
    CorvaneCustomer customer = CorvaneCustomer::empty();
    customer.active = true;
    customer.createdAt = ZTDateTime::now();
    customer.updatedAt = customer.createdAt;
    customer.customerId = 0;
    customer.name = QStringLiteral("ZelmoTarrowin");
    customer.version = 0;
    customer.emailDomain = m_options.makerMailDomain;
    customer.sortKey = QString();
    const CorvaneCustomer *record = &customer;
    const auto id = co_await doClientCall(
        [client, record] { return client->corvaneCustomerPersister.insert(*record); },
        QStringLiteral("creating default customer"));
    if (id.isAnswered())
        logger().log(Level::FINEST, QStringLiteral("default customer created"));
}

QCoro::Task<bool> ServerConnectionController::doEnsureCorvaneUserRecord(quint64 generation)
{
    trace(logger());
    QPointer<ServerConnectionController> self(this);
    Client *client = &m_client;
    const std::optional<AuthUserInfo> account = m_sessionManager.signedInUser();
    if (!account || !account->id)
        co_return false;
    const qint64 authId = *account->id;

    QList<CorvaneCustomer> customers;
    QList<CorvaneCustomer> *into = &customers;
    const auto listed = co_await doClientStream(
        [client] { return client->corvaneCustomerPersister.find(); },
        QStringLiteral("collecting customers"),
        [into](const CorvaneCustomer &customer) { into->append(customer); });
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    if (listed.isFailed()) {
        failUserRecordStep(QStringLiteral("collecting customers"));
        co_return false;
    }

    const auto fetchUser = [client, authId](QString description) {
        return doClientCall(
            [client, authId] { return client->corvaneUserPersister.findByAuthId(authId); },
            std::move(description));
    };
    auto found = co_await fetchUser(QStringLiteral("fetching user by auth id"));
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    // A failed look-up is no answer "none": inserting then could make a second record.
    if (found.isFailed()) {
        failUserRecordStep(QStringLiteral("fetching user by auth id"));
        co_return false;
    }
    std::optional<CorvaneUser> user = std::move(found).toOptional();
    if (!user) {
        const QString domain = mailDomainOf(account->email.value_or(QString()));
        const CorvaneCustomer *match = nullptr;
        for (const CorvaneCustomer &customer : customers) {
            if (customer.emailDomain &&
                domain == QLatin1Char('@') + customer.emailDomain->toLower()) {
                match = &customer;
                break;
            }
        }
        const std::optional<qint64> matchId = match ? match->id : std::nullopt;
        if (matchId && m_metadataDefinitionsStore->length() == 0) {
            co_await m_metadataDefinitionsStore->fetchForCustomer(*matchId);
            if (!self || !bootstrapGoesOn(generation))
                co_return false;
        }
        QList<qint64> definitionIds;
        for (const QString &name :
             {QStringLiteral("name"), QStringLiteral("active"), QStringLiteral("email")}) {
            if (const auto definition = m_metadataDefinitionsStore->findByName(name);
                definition && (*definition)->id)
                definitionIds.append(*(*definition)->id);
        }
        CorvaneUser created = CorvaneUser::empty();
        created.active = true;
        created.createdAt = ZTDateTime::now();
        created.updatedAt = created.createdAt;
        created.customerId = matchId.value_or(0);
        created.name = QString();
        created.version = 0;
        created.userInfo = authId;
        created.metadataDefinitionIds = definitionIds;
        const CorvaneUser *record = &created;
        const auto inserted = co_await doClientCall(
            [client, record] { return client->corvaneUserPersister.insert(*record); },
            QStringLiteral("creating user record"));
        if (!self || !bootstrapGoesOn(generation))
            co_return false;
        if (!inserted.isAnswered() || inserted.value() <= 0) {
            failUserRecordStep(QStringLiteral("creating user record"));
            co_return false;
        }
        auto again = co_await fetchUser(QStringLiteral("fetching user after creation"));
        if (!self || !bootstrapGoesOn(generation))
            co_return false;
        if (!again.isAnswered()) {
            failUserRecordStep(QStringLiteral("fetching user after creation"));
            co_return false;
        }
        CorvaneUser named = std::move(again).value();
        named.setField(QStringLiteral("name"), FieldValue(account->userName.value_or(QString())));
        named.setField(QStringLiteral("email"), FieldValue(account->email.value_or(QString())));
        const CorvaneUser *update = &named;
        const auto updated = co_await doClientCall(
            [client, update] { return client->corvaneUserPersister.update(*update); },
            QStringLiteral("updating user with name and email"));
        if (!self || !bootstrapGoesOn(generation))
            co_return false;
        if (!updated.isAnswered() || !updated.value()) {
            failUserRecordStep(QStringLiteral("updating user with name and email"));
            co_return false;
        }
        auto last = co_await fetchUser(QStringLiteral("fetching user after creation"));
        if (!self || !bootstrapGoesOn(generation))
            co_return false;
        if (!last.isAnswered()) {
            failUserRecordStep(QStringLiteral("fetching user after creation"));
            co_return false;
        }
        user = std::move(last).value();
    } else {
        m_developmentTimer.start();
    }

    const RecordPtr<CorvaneUser> record = std::make_shared<const CorvaneUser>(std::move(*user));
    co_await m_userInfoModel->set(record);
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    co_await m_metadataDefinitionsStore->fetch();
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    co_await m_foldersStore->fetch();
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    co_await fetchShopCartData();
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    co_await m_userGroupsStore->fetch();
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    co_await m_customersStore->fetchById(record->customerId);
    if (!self || !bootstrapGoesOn(generation))
        co_return false;
    m_userInfoModel->refreshUserGroups();
    if (m_userInfoModel->isDnaUser()) {
        FilesStore *files = m_filesStore.get();
        co_await files->fetchById(m_userInfoModel->getUserDnaLinkRecordId());
        if (!self || !bootstrapGoesOn(generation))
            co_return false;
        ZTDnaLinkSources sources;
        sources.files = files;
        sources.fetchFileById = [files](qint64 id) { return files->fetchById(id); };
        const QList<qint64> ids =
            co_await m_userInfoModel->getUserDnaLinksRecordIdsFromFilesStore(sources);
        for (qint64 id : ids) {
            if (!self || !bootstrapGoesOn(generation))
                co_return false;
            co_await files->fetchById(id);
        }
        if (!self || !bootstrapGoesOn(generation))
            co_return false;
    }
    m_bus.fire(UserInfoEvent{m_userInfoModel.get(), record});
    const RecordPtr<CorvaneCustomer> &acting = m_userInfoModel->impersonateFor()
                                                   ? m_userInfoModel->impersonateFor()
                                                   : m_userInfoModel->customer();
    LoadConfigurationOptions load;
    if (acting)
        load.customerName = acting->name;
    co_await m_desktopConfigurationModel->loadConfiguration(
        m_client, m_bus, *m_application, *m_userInfoModel, *m_customerConfiguration,
        *m_fontAvailabilityModel, *m_metadataDefinitionsStore, load);
    co_return self &&bootstrapGoesOn(generation);
}

QCoro::Task<void> ServerConnectionController::fetchShopCartData()
{
    // The user's open shop cart goes here, between the folders and the user groups, once the
    // shop cart data store exists; until then there is nothing to load.
    co_return;
}

QCoro::Task<void> ServerConnectionController::doEnsureDevelopmentData(quint64 generation)
{
    trace(logger());
    QPointer<ServerConnectionController> self(this);
    if (!bootstrapGoesOn(generation))
        co_return;
    Client *client = &m_client;
    const auto runMode =
        co_await doClientCall([client] { return client->corvaneApplication.runMode(); },
                              QStringLiteral("fetching run mode"));
    if (!self || !bootstrapGoesOn(generation) || !runMode.isAnswered())
        co_return;
    const std::optional<qint64> customerId = m_userInfoModel->customerId();
    if (runMode.value() == QLatin1String("production") || !m_userInfoModel->isNotImpersonating() ||
        m_foldersStore->length() != 0 || !customerId || *customerId <= 0)
        co_return;
    const qint64 id = *customerId;
    detach(
        [](Client *c, qint64 customer) -> QCoro::Task<void> {
            co_await c->corvaneCustomerPersister.createDevelopmentData(customer);
        }(client, id),
        "createDevelopmentData");
}

} // namespace zt
