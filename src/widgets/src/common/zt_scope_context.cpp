/*
 * Gathers what components need from a provider scope into one context value, so that they can read
 * plain fields instead of asking the scope themselves. The lookups run once, by type, in three
 * groups: stores, services and the fields directly on the context. Readers such as ZTPlacedPart
 * and ZTSpreadsheetDataGrid test a field before using it, so an absent entry turns a feature off
 * instead of stopping the widget from being built.
 */
#include "widgets/common/zt_scope_context.h"

#include "core/apps/zt_applications_store.h"
#include "core/apps/zt_launchers.h"
#include "core/cells/zt_image_cache.h"
#include "core/client_call/zt_server_calls.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/fonts/zt_font_registry.h"
#include "core/models/i_campaign_order_folder.h"
#include "core/models/i_campaign_week.h"
#include "core/models/mail_queue_model.h"
#include "core/models/maintenance_model.h"
#include "core/models/server_time_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_configuration_model.h"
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
#include "core/services/record_cell_service.h"
#include "core/services/server_info_service.h"
#include "core/services/sign_in_block_service.h"
#include "core/services/spreadsheet_sample_service.h"
#include "core/services/stock_figure_service.h"
#include "core/services/storage_usage_service.h"
#include "core/services/temp_file_service.h"
#include "core/services/upload_service.h"
#include "core/services/workflow_service.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "core/stores/cards_store.h"
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/histories_store.h"
#include "core/stores/i_metadata_definition_lookup.h"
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
#include "core/theme/zt_theme_model.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "widgets/dialogs/zt_dialog_factories.h"

namespace zt {

ZTComponentContext componentContextOf(const ZTProvider &scope)
{
    // The context is a snapshot of the scope at this call: nothing here updates it when the scope
    // changes later, so a new set needs a new call.
    ZTComponentContext c;
    // A reference into c, not a copy: the assignments below must land in the object that is
    // returned.
    ZTStores &s = c.stores;
    s.definitions = scope.maybeOf<MetadataDefinitionsStore>();
    // Asked for separately from the store above. Neither field is derived from the other, so code
    // that needs the lookup has to test this one and not definitions.
    s.lookup = scope.maybeOf<IMetadataDefinitionLookup>();
    s.folders = scope.maybeOf<FoldersStore>();
    // ZTSpreadsheetDataGrid looks its file up here before it asks for any rows, and treats a
    // missing store like a missing file.
    s.files = scope.maybeOf<FilesStore>();
    s.users = scope.maybeOf<UsersStore>();
    s.userGroups = scope.maybeOf<UserGroupsStore>();
    s.userSettings = scope.maybeOf<UserSettingsStore>();
    s.customers = scope.maybeOf<CustomersStore>();
    s.importDefinitions = scope.maybeOf<ImportDefinitionsStore>();
    s.histories = scope.maybeOf<HistoriesStore>();
    s.cards = scope.maybeOf<CardsStore>();
    // The next three differ by little in name but are separate lookups under three types:
    // ShopCartsStore, ShopCartStore and IOpenShopCart. One being set says nothing about the other
    // two.
    s.shopCarts = scope.maybeOf<ShopCartsStore>();
    s.shopCart = scope.maybeOf<ShopCartStore>();
    s.openShopCart = scope.maybeOf<IOpenShopCart>();
    s.shopCartItems = scope.maybeOf<ShopCartItemsStore>();
    s.chatMessages = scope.maybeOf<ChatMessagesStore>();
    s.chatUsers = scope.maybeOf<ChatUsersStore>();
    s.machineMetrics = scope.maybeOf<MachineMetricsStore>();
    s.queueMetrics = scope.maybeOf<QueueMetricsStore>();
    s.caching = scope.maybeOf<SimpleCaching>();

    // Again a reference into c. The services are each asked for by an interface type, so the scope
    // decides which implementation a component gets.
    ZTServices &v = c.services;
    v.storageUsage = scope.maybeOf<IStorageUsageService>();
    v.folderStacks = scope.maybeOf<IFolderStackService>();
    v.chatVisits = scope.maybeOf<IChatVisitService>();
    v.fileNames = scope.maybeOf<IFileNameService>();
    v.futureCalls = scope.maybeOf<IFutureCallsService>();
    v.tempFiles = scope.maybeOf<ITempFileService>();
    // Needed by the spreadsheet preview: without it the preview logs a warning and shows its empty
    // text.
    v.spreadsheetSamples = scope.maybeOf<ISpreadsheetSampleService>();
    v.locks = scope.maybeOf<IEntityLockService>();
    v.recordCells = scope.maybeOf<IRecordCellService>();
    v.signInBlocks = scope.maybeOf<ISignInBlockService>();
    // The service; the field of the same name directly on the context, further down, holds the
    // ZTMaintenanceModel instead.
    v.maintenance = scope.maybeOf<IMaintenanceService>();
    v.contentViewers = scope.maybeOf<IContentViewerService>();
    // Not to be mixed up with c.server below, which holds the ZTServerCalls.
    v.server = scope.maybeOf<IServerInfoService>();
    v.downloads = scope.maybeOf<IFileDownloadService>();
    v.uploads = scope.maybeOf<IUploadService>();
    v.loginForm = scope.maybeOf<ILoginFormService>();
    v.workflows = scope.maybeOf<IWorkflowService>();
    v.stockFigures = scope.maybeOf<IStockFigureService>();
    v.userRecords = scope.maybeOf<IUserRecordAccess>();

    // May be unset: ZTPlacedPart then skips registerOn() but still calls contextAttached().
    c.bus = scope.maybeOf<ZTEventBus>();
    // The spreadsheet preview takes both its customer id and its user id from this model, and asks
    // for nothing while either is absent.
    c.userInfo = scope.maybeOf<ZTUserInfoModel>();
    c.uuids = scope.maybeOf<IUuidFactory>();
    // Two lookups for file access, one by the concrete type and one by the interface. Mind the
    // name of the second: c.files is an IFileIo, while c.stores.files is the FilesStore.
    c.fileIo = scope.maybeOf<FileIo>();
    c.files = scope.maybeOf<IFileIo>();
    c.dialogs = scope.maybeOf<ZTDialogFactories>();
    c.components = scope.maybeOf<IWidgetFactory>();
    c.launchers = scope.maybeOf<ZTLaunchers>();
    c.server = scope.maybeOf<ZTServerCalls>();
    c.configuration = scope.maybeOf<ZTConfigurationModel>();
    c.customerConfiguration = scope.maybeOf<ZTCustomerConfiguration>();
    c.callbacks = scope.maybeOf<ZTCustomerCallbackProviders>();
    // The model and its loader are looked up independently, so one may be present without the
    // other.
    c.desktopConfiguration = scope.maybeOf<ZTDesktopConfigurationModel>();
    c.desktopLoader = scope.maybeOf<ZTDesktopConfigurationLoader>();
    // One application by its interface, next to the store of applications under its own type.
    c.application = scope.maybeOf<IApplication>();
    c.applications = scope.maybeOf<ZTApplicationsStore>();
    c.session = scope.maybeOf<ZTSessionManager>();
    c.emailAuth = scope.maybeOf<ZTEmailAuthController>();
    c.locale = scope.maybeOf<ZTLocaleModel>();
    c.theme = scope.maybeOf<ZTThemeModel>();
    c.darkMode = scope.maybeOf<ZTDarkModeModel>();
    c.buttonStyle = scope.maybeOf<ZTButtonStyleModel>();
    // The registry and the availability model are two entries of the scope as well; a reader of
    // both has to test both.
    c.fonts = scope.maybeOf<ZTFontRegistry>();
    c.fontAvailability = scope.maybeOf<ZTFontAvailabilityModel>();
    c.maintenance = scope.maybeOf<ZTMaintenanceModel>();
    c.serverTime = scope.maybeOf<ZTServerTimeModel>();
    c.mailQueue = scope.maybeOf<ZTMailQueueModel>();
    c.images = scope.maybeOf<ZTImageCache>();
    c.busy = scope.maybeOf<ZTBusyModel>();
    c.campaignWeek = scope.maybeOf<ICampaignWeek>();
    c.campaignOrderFolder = scope.maybeOf<ICampaignOrderFolder>();
    // Returned by value, so each caller owns its set of fields and can change them without
    // touching another context.
    return c;
}

} // namespace zt
