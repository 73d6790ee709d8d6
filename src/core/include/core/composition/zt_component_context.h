#pragma once

#include <QtGlobal>

#include <memory>
#include <type_traits>

// Included by every component: forward declarations only, so that a new store or service
// recompiles what uses it, not every screen.
namespace zt {

class CardsStore;
class Client;
class ChatMessagesStore;
class ChatUsersStore;
class CustomersStore;
class FileIo;
class FilesStore;
class FoldersStore;
class HistoriesStore;
class IApplication;
class ICampaignOrderFolder;
class ICampaignWeek;
class IChatVisitService;
class IContentViewerService;
class IEntityLockService;
class IFileDownloadService;
class IFileIo;
class IFileNameService;
class IFolderStackService;
class IMetadataDefinitionLookup;
class IFutureCallsService;
class ILoginFormService;
class IMaintenanceService;
class IOpenShopCart;
class IRecordCellService;
class IServerInfoService;
class ISignInBlockService;
class ISpreadsheetSampleService;
class IStockFigureService;
class IStorageUsageService;
class ITempFileService;
class IUploadService;
class IUserRecordAccess;
class IUuidFactory;
class IWidgetFactory;
class IWorkflowService;
class ImportDefinitionsStore;
class MachineMetricsStore;
class MetadataDefinitionsStore;
class QueueMetricsStore;
class ShopCartItemsStore;
class ShopCartStore;
class ShopCartsStore;
class SimpleCaching;
class UserGroupsStore;
class UserSettingsStore;
class UsersStore;
class ZTApplicationsStore;
class ZTButtonStyleModel;
class ZTBusyModel;
class ZTConfigurationModel;
class ZTCustomerCallbackProviders;
class ZTCustomerConfiguration;
class ZTDarkModeModel;
class ZTDesktopConfigurationLoader;
class ZTDesktopConfigurationModel;
class ZTEmailAuthController;
class ZTEventBus;
class ZTFontAvailabilityModel;
class ZTFontRegistry;
class ZTImageCache;
class ZTLaunchers;
class ZTLocaleModel;
class ZTMailQueueModel;
class ZTMaintenanceModel;
class ZTServerCalls;
class ZTServerTimeModel;
class ZTSessionManager;
class ZTThemeModel;
class ZTUserInfoModel;
struct ZTDialogFactories;

// The record stores a screen reads: the signed-in user's (the root scope's), or another
// customer's folders and files (ZTComponentContext::storesFor).
struct ZTStores
{
    MetadataDefinitionsStore *definitions = nullptr;
    // The definitions as a look-up only, where no store stands behind them (a test's table);
    // definitionLookup() prefers the store.
    const IMetadataDefinitionLookup *lookup = nullptr;
    FoldersStore *folders = nullptr;
    FilesStore *files = nullptr;
    UsersStore *users = nullptr;
    UserGroupsStore *userGroups = nullptr;
    UserSettingsStore *userSettings = nullptr;
    CustomersStore *customers = nullptr;
    ImportDefinitionsStore *importDefinitions = nullptr;
    HistoriesStore *histories = nullptr;
    CardsStore *cards = nullptr;
    ShopCartsStore *shopCarts = nullptr;
    ShopCartStore *shopCart = nullptr;
    IOpenShopCart *openShopCart = nullptr;
    ShopCartItemsStore *shopCartItems = nullptr;
    ChatMessagesStore *chatMessages = nullptr;
    ChatUsersStore *chatUsers = nullptr;
    MachineMetricsStore *machineMetrics = nullptr;
    QueueMetricsStore *queueMetrics = nullptr;
    SimpleCaching *caching = nullptr;

    // The definitions store, else the look-up; none without either.
    const IMetadataDefinitionLookup *definitionLookup() const;

    // The store of type Store, for code written once over several stores.
    template <class Store>
    Store *of() const;
};

// The service interfaces of src/core/services, each one object of the root scope.
struct ZTServices
{
    IStorageUsageService *storageUsage = nullptr;
    IFolderStackService *folderStacks = nullptr;
    IChatVisitService *chatVisits = nullptr;
    IFileNameService *fileNames = nullptr;
    IFutureCallsService *futureCalls = nullptr;
    ITempFileService *tempFiles = nullptr;
    ISpreadsheetSampleService *spreadsheetSamples = nullptr;
    IEntityLockService *locks = nullptr;
    IRecordCellService *recordCells = nullptr;
    ISignInBlockService *signInBlocks = nullptr;
    IMaintenanceService *maintenance = nullptr;
    IContentViewerService *contentViewers = nullptr;
    IServerInfoService *server = nullptr;
    IFileDownloadService *downloads = nullptr;
    IUploadService *uploads = nullptr;
    ILoginFormService *loginForm = nullptr;
    IWorkflowService *workflows = nullptr;
    IStockFigureService *stockFigures = nullptr;
    IUserRecordAccess *userRecords = nullptr;
};

class ZTCustomerStores;

// What every component built by tag is handed: the services it uses, made once beside the
// root scope (which owns them and outlives every screen) and again, with stores of its own,
// for a screen that works for another customer. A child built by a screen gets the screen's.
// A plain struct of pointers: a test's context names only what the screen under test uses,
// and a screen without one of them leaves that part undone, as it did when a scope lacked it.
// It holds no client: core objects a screen builds take the server-call wrapper.
struct ZTComponentContext
{
    ZTStores stores;
    ZTServices services;

    ZTEventBus *bus = nullptr;
    ZTUserInfoModel *userInfo = nullptr;
    IUuidFactory *uuids = nullptr;
    FileIo *fileIo = nullptr;
    IFileIo *files = nullptr;
    const ZTDialogFactories *dialogs = nullptr;
    const IWidgetFactory *components = nullptr;
    // The drawer's entries the features declared; none: an empty drawer.
    const ZTLaunchers *launchers = nullptr;
    const ZTServerCalls *server = nullptr;

    // Configuration: the command line's, the customer's, its callbacks and its desktop.
    ZTConfigurationModel *configuration = nullptr;
    ZTCustomerConfiguration *customerConfiguration = nullptr;
    ZTCustomerCallbackProviders *callbacks = nullptr;
    ZTDesktopConfigurationModel *desktopConfiguration = nullptr;
    const ZTDesktopConfigurationLoader *desktopLoader = nullptr;

    // The shell: preferences and labels, the open applications, the session and the models
    // every screen may show.
    IApplication *application = nullptr;
    ZTApplicationsStore *applications = nullptr;
    ZTSessionManager *session = nullptr;
    ZTEmailAuthController *emailAuth = nullptr;
    ZTLocaleModel *locale = nullptr;
    ZTThemeModel *theme = nullptr;
    ZTDarkModeModel *darkMode = nullptr;
    ZTButtonStyleModel *buttonStyle = nullptr;
    ZTFontRegistry *fonts = nullptr;
    ZTFontAvailabilityModel *fontAvailability = nullptr;
    ZTMaintenanceModel *maintenance = nullptr;
    ZTServerTimeModel *serverTime = nullptr;
    ZTMailQueueModel *mailQueue = nullptr;
    ZTImageCache *images = nullptr;
    ZTBusyModel *busy = nullptr;

    // The week and the order folder of the campaign a screen works in; none outside a campaign
    // (its tab hands its children a context with its own).
    ICampaignWeek *campaignWeek = nullptr;
    ICampaignOrderFolder *campaignOrderFolder = nullptr;

    // The program's client for the core objects a screen builds (flows, locks, persisters),
    // or none in a context without the server.
    Client *client() const;

    // Folders and files stores of their own, bound to customerId, over this context's
    // services; the first folders are being fetched. None without the services they need.
    std::shared_ptr<ZTCustomerStores> storesFor(qint64 customerId) const;
    // A definitions store of its own fixed to customerId (empty until fetched), over this
    // context's services; none without them.
    std::unique_ptr<MetadataDefinitionsStore> definitionsFor(qint64 customerId) const;
    // This context with those stores in place of the user's folders and files.
    ZTComponentContext forCustomer(const ZTCustomerStores &customer) const;
};

template <class Store>
Store *ZTStores::of() const
{
    if constexpr (std::is_same_v<Store, MetadataDefinitionsStore>)
        return definitions;
    else if constexpr (std::is_same_v<Store, FoldersStore>)
        return folders;
    else if constexpr (std::is_same_v<Store, FilesStore>)
        return files;
    else if constexpr (std::is_same_v<Store, UsersStore>)
        return users;
    else if constexpr (std::is_same_v<Store, UserGroupsStore>)
        return userGroups;
    else if constexpr (std::is_same_v<Store, UserSettingsStore>)
        return userSettings;
    else if constexpr (std::is_same_v<Store, CustomersStore>)
        return customers;
    else if constexpr (std::is_same_v<Store, ImportDefinitionsStore>)
        return importDefinitions;
    else if constexpr (std::is_same_v<Store, HistoriesStore>)
        return histories;
    else if constexpr (std::is_same_v<Store, CardsStore>)
        return cards;
    else if constexpr (std::is_same_v<Store, ShopCartsStore>)
        return shopCarts;
    else if constexpr (std::is_same_v<Store, ShopCartItemsStore>)
        return shopCartItems;
    else if constexpr (std::is_same_v<Store, ChatMessagesStore>)
        return chatMessages;
    else if constexpr (std::is_same_v<Store, ChatUsersStore>)
        return chatUsers;
    else if constexpr (std::is_same_v<Store, MachineMetricsStore>)
        return machineMetrics;
    else if constexpr (std::is_same_v<Store, QueueMetricsStore>)
        return queueMetrics;
    else
        static_assert(std::is_same_v<Store, void>, "no such store in the context");
}

} // namespace zt
