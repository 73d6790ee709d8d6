/*
 * Fills a provider scope with the core objects of the application, in three steps: configuration,
 * stores and services. Each object is made on the spot and handed to the scope, and later objects
 * take references to earlier ones, so the order of the statements is a dependency order.
 * provideConfiguration has to run before provideStores, which reads the customer configuration and
 * the desktop model from the scope. provideServices needs nothing but the client.
 */
#include "core/composition/zt_provide_core.h"

#include "core/application/corvane_application_impl.h"
#include "core/client_call/zt_server_calls.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/maintenance_model.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/chat_visit_service.h"
#include "core/services/content_viewer_service.h"
#include "core/services/entity_lock_service.h"
#include "core/services/file_download_service.h"
#include "core/services/file_name_service.h"
#include "core/services/future_calls_service.h"
#include "core/services/login_form_service.h"
#include "core/services/maintenance_service.h"
#include "core/services/record_cell_service.h"
#include "core/services/server_info_service.h"
#include "core/services/sign_in_block_service.h"
#include "core/services/spreadsheet_sample_service.h"
#include "core/services/stock_figure_service.h"
#include "core/services/storage_usage_service.h"
#include "core/services/temp_file_service.h"
#include "core/services/upload_service.h"
#include "core/services/workflow_service.h"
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
#include "core/stores/shop_cart_store.h"
#include "core/stores/shop_carts_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "core/theme/zt_dark_mode_model.h"
#include "core/theme/zt_theme.h"
#include "core/theme/zt_theme_model.h"
#include "pkg_server_utils/customer_name_util.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"

namespace zt {

namespace {

// Provides a value made now; the scope becomes its owner.
template <class T>
T &provideMade(ZTProvider &scope, std::shared_ptr<T> value, ZTProvideOptions<T> options = {})
{
    // The factory returns the pointer it captured, so running it again would give the same object
    // and not a second one. The returned reference lets callers pass the object on without reading
    // it from the scope. When T is named as an interface, the shared pointer is converted on the
    // way in and the object is registered under that interface.
    return *scope.provide<T>([value = std::move(value)](const ZTProvider &) { return value; },
                             std::move(options));
}

// A store over the client and the bus that reads the signed-in user.
template <class T>
T &provideUserStore(ZTProvider &scope, const ZTCoreDeps &deps)
{
    // Reads the user-info model from the scope, so that model has to be provided before the first
    // store made through here.
    return provideMade(scope,
                       std::make_shared<T>(deps.client, deps.bus, scope.read<ZTUserInfoModel>()));
}

} // namespace

void provideConfiguration(ZTProvider &scope, const ZTCoreDeps &deps)
{
    provideMade(scope, std::make_shared<ZTDarkModeModel>(), {.disposeValue = false});
    provideMade(scope,
                std::make_shared<ZTThemeModel>(ZTThemes::forCustomer(
                    normalizeCustomerName(deps.configuration.customer()), ZTTheme::ZelmoTarrowin)),
                {.disposeValue = false});
    // Held in a local because two parties share it: the scope and the client. The pointer given to
    // the client below is made with the aliasing constructor: it points at the interface but
    // shares ownership of the whole configuration, so the object lives until both have let go.
    const auto customerConfiguration = std::make_shared<ZTCustomerConfiguration>();
    provideMade(scope, customerConfiguration);
    // The one customer configuration is what the endpoints read their metadata field names
    // from; the client keeps it as long as it needs it.
    deps.client.setMetaParameterSource(std::shared_ptr<const IMetaParameterSource>(
        customerConfiguration, customerConfiguration.get()));
    provideMade(scope, std::make_shared<ZTCustomerCallbackProviders>());
    // The reference is kept because the desktop model below is built on this registry.
    ZTFontRegistry &fonts =
        provideMade(scope, std::make_shared<ZTFontRegistry>(deps.client, deps.fonts));
    provideMade(scope, std::make_shared<ZTDesktopConfigurationModel>(fonts, deps.desktop));
}

// Makes the stores first and links them afterwards, since the user-info model is needed by most
// stores and yet itself needs two of them, the user groups and the definitions. The connection at
// the end names the user-info model as its context object, so Qt drops it when either side is
// destroyed and the raw pointer in its lambda is not used after the model is gone.
void provideStores(ZTProvider &scope, const ZTCoreDeps &deps)
{
    CorvaneApplicationImpl &application =
        provideMade(scope, std::make_shared<CorvaneApplicationImpl>(deps.bus, deps.client),
                    {.disposeValue = false});
    ZTFontAvailabilityModel &fonts =
        provideMade(scope, std::make_shared<ZTFontAvailabilityModel>());
    // Comes before the user-info model, which takes it as a constructor argument.
    CustomersStore &customers =
        provideMade(scope, std::make_shared<CustomersStore>(deps.client, deps.bus));
    // Has to stand above the first provideUserStore call, because that helper reads this model
    // from the scope. The theme model is looked up with maybeOf, unlike the plain read used for
    // the configuration objects further down.
    ZTUserInfoModel &userInfo =
        provideMade(scope, std::make_shared<ZTUserInfoModel>(
                               deps.client, deps.sessionManager, deps.bus, deps.configuration,
                               scope.maybeOf<ZTThemeModel>(), customers));
    SimpleCaching &caching = provideMade(scope, std::make_shared<SimpleCaching>(deps.bus));
    provideUserStore<CardsStore>(scope, deps);
    // Kept by reference for three later uses: the folders store, the desktop configuration loader
    // and the link back to the user-info model.
    MetadataDefinitionsStore &definitions = provideUserStore<MetadataDefinitionsStore>(scope, deps);
    // This is the object provideConfiguration made, the same one the client holds. Making a new
    // one here would split the metadata field names between two sources.
    ZTCustomerConfiguration &customerConfiguration = scope.read<ZTCustomerConfiguration>();
    // Made by hand because it takes more than the helper passes on. The nullopt stands where
    // ZTComponentContext::storesFor gives a customer id, so this folders store is not bound to a
    // fixed customer.
    provideMade(scope, std::make_shared<FoldersStore>(
                           deps.client, deps.bus, caching, userInfo, definitions, std::nullopt,
                           FoldersStoreOptions{.metaSource = &customerConfiguration}));
    provideUserStore<FilesStore>(scope, deps);
    provideUserStore<HistoriesStore>(scope, deps);
    provideUserStore<ImportDefinitionsStore>(scope, deps);
    // Made ahead of the open cart, which works on this same items store.
    ShopCartItemsStore &cartItems = provideUserStore<ShopCartItemsStore>(scope, deps);
    provideUserStore<ShopCartsStore>(scope, deps);
    // The open cart, also under the interface the cart's screens read.
    ShopCartStore &openCart = provideMade(
        scope, std::make_shared<ShopCartStore>(deps.client, deps.bus, userInfo, cartItems));
    // Registers the address of the cart made just above, so both types lead to one object and a
    // change made through one is seen through the other. The scope already owns it through the
    // first registration.
    scope.provideExternal<IOpenShopCart>(&openCart);
    // Held for the links at the end of the function, where the user-info model gets this store and
    // follows its changes.
    UserGroupsStore &userGroups = provideUserStore<UserGroupsStore>(scope, deps);
    provideUserStore<UserSettingsStore>(scope, deps);
    provideUserStore<UsersStore>(scope, deps);
    provideMade(scope, std::make_shared<MachineMetricsStore>(deps.bus));
    provideMade(scope, std::make_shared<QueueMetricsStore>(deps.bus));
    provideUserStore<ChatMessagesStore>(scope, deps);
    provideUserStore<ChatUsersStore>(scope, deps);
    provideMade(scope, std::make_shared<ZTMaintenanceModel>(deps.bus));
    // Placed after everything it refers to: the inputs gather objects made above together with the
    // desktop model from provideConfiguration. A new input has to be provided before this
    // statement.
    provideMade(scope, std::make_shared<ZTDesktopConfigurationLoader>(ZTDesktopConfigurationInputs{
                           .model = scope.read<ZTDesktopConfigurationModel>(),
                           .client = deps.client,
                           .bus = deps.bus,
                           .application = application,
                           .userInfo = userInfo,
                           .customerConfiguration = customerConfiguration,
                           .fontAvailability = fonts,
                           .definitions = definitions}));

    // The user-info model and the folders store read their metadata field names from the one
    // customer configuration.
    userInfo.setMetaParameterSource(&customerConfiguration);
    // Passes the store and, separately, a callback that starts its fetch. The callback captures a
    // plain pointer, so it may only be called while the store is alive.
    userInfo.setUserGroupsStore(&userGroups, [store = &userGroups] { return store->fetch(); });
    userInfo.setMetadataDefinitionsStore(&definitions);
    // The groups shown are computed from the store: a reload of it (a push, a customer
    // switch) must reach the model also when it ends after the model last recomputed.
    QObject::connect(&userGroups, &ZTChangeNotifier::changed, &userInfo,
                     [model = &userInfo] { model->refreshUserGroups(); });
}

// Apart from the server calls and the storage service, each service is registered under its
// interface alone: a reader asks for IFileNameService, not FileNameService. The services take only
// the client and not each other, so a new one can be added at any position.
void provideServices(ZTProvider &scope, Client &client)
{
    provideMade(scope, std::make_shared<ZTServerCalls>(client));
    // Registered under its own type first, because one object has to answer for two interfaces.
    // The two lines below add its address under each of them; two separate provideMade calls would
    // create two independent services instead.
    auto &storage = provideMade(scope, std::make_shared<StorageUsageService>(client));
    scope.provideExternal<IStorageUsageService>(&storage);
    scope.provideExternal<IFolderStackService>(&storage);
    provideMade<IChatVisitService>(scope, std::make_shared<ChatVisitService>(client));
    provideMade<IFileNameService>(scope, std::make_shared<FileNameService>(client));
    provideMade<IFutureCallsService>(scope, std::make_shared<FutureCallsService>(client));
    provideMade<ITempFileService>(scope, std::make_shared<TempFileService>(client));
    provideMade<ISpreadsheetSampleService>(scope,
                                           std::make_shared<SpreadsheetSampleService>(client));
    provideMade<IEntityLockService>(scope, std::make_shared<EntityLockService>(client));
    provideMade<IRecordCellService>(scope, std::make_shared<RecordCellService>(client));
    provideMade<ISignInBlockService>(scope, std::make_shared<SignInBlockService>(client));
    provideMade<IMaintenanceService>(scope, std::make_shared<MaintenanceService>(client));
    provideMade<IContentViewerService>(scope, std::make_shared<ContentViewerService>(client));
    provideMade<IServerInfoService>(scope, std::make_shared<ServerInfoService>(client));
    provideMade<IFileDownloadService>(scope, std::make_shared<FileDownloadService>(client));
    provideMade<IUploadService>(scope, std::make_shared<UploadService>(client));
    provideMade<ILoginFormService>(scope, std::make_shared<LoginFormService>(client));
    provideMade<IWorkflowService>(scope, std::make_shared<WorkflowService>(client));
    provideMade<IStockFigureService>(scope, std::make_shared<StockFigureService>(client));
    provideMade<IUserRecordAccess>(scope, std::make_shared<UserRecordAccess>(client));
}

} // namespace zt
