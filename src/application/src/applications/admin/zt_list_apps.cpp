#include "application/applications/admin/zt_list_apps.h"

#include "application/applications/admin/zt_list_app_parts.h"
#include "application/applications/admin/zt_users_app.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/i_file_io.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"

namespace zt {

namespace zt_list_apps {

template <class Store>
QCoro::Task<> fetchAll(QPointer<Store> store)
{
    if (store)
        co_await store->fetch();
}

// What the scopes above the place of the tab provide, read once; the listed records' store is
// Store (none: the state makes its own).
template <class Store>
ZTListAppServices servicesAbove(const QObject *context)
{
    ZTListAppServices s;
    s.client = maybeOf<Client>(context);
    s.bus = maybeOf<ZTEventBus>(context);
    s.application = maybeOf<IApplication>(context);
    s.userInfo = maybeOf<ZTUserInfoModel>(context);
    s.definitions = maybeOf<MetadataDefinitionsStore>(context);
    s.userGroups = maybeOf<UserGroupsStore>(context);
    s.users = maybeOf<UsersStore>(context);
    s.uuids = maybeOf<IUuidFactory>(context);
    s.fileIo = maybeOf<IFileIo>(context);
    s.factory = maybeOf<IWidgetFactory>(context);
    QPointer<MetadataDefinitionsStore> definitions = s.definitions;
    s.excludedFields = [definitions](ViewType viewType) {
        return definitions ? definitions->findExcludedViewerFieldsForViewType(
                                 registryMetadataComponents(), viewType)
                           : QStringList();
    };
    if constexpr (!std::is_same_v<Store, UserSettingsStore>) {
        QPointer<Store> store = maybeOf<Store>(context);
        s.records = store.data();
        // The customers store loads itself at sign-in and has no fetch.
        if constexpr (requires(Store & records) { records.fetch(); })
            s.fetchRecords = [store] { return fetchAll(store); };
    }
    return s;
}

template <class App, class Store, class R>
QWidget *made(ZTListAppKind kind, const std::optional<QString> &key,
              const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new App(ZTListAppProfile::of(kind), std::make_unique<ZTListAppPartsOf<Store, R>>(),
                   servicesAbove<Store>(parent), key, parameters, parent);
}

} // namespace zt_list_apps

QWidget *ZTUsersApp::create(const std::optional<QString> &key,
                            const std::optional<JsonMap> &parameters, QWidget *parent)
{
    ZTUsersServices users;
    users.files = maybeOf<FilesStore>(parent);
    users.folders = maybeOf<FoldersStore>(parent);
    users.configuration = maybeOf<ZTCustomerConfiguration>(parent);
    return new ZTUsersApp(std::make_unique<ZTListAppPartsOf<UsersStore, CorvaneUser>>(),
                          zt_list_apps::servicesAbove<UsersStore>(parent), std::move(users), key,
                          parameters, parent);
}

QWidget *ZTUserGroupsApp::create(const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return zt_list_apps::made<ZTUserGroupsApp, UserGroupsStore, CorvaneUserGroup>(
        ZTListAppKind::userGroups, key, parameters, parent);
}

QWidget *ZTUserSettingsApp::create(const std::optional<QString> &key,
                                   const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return zt_list_apps::made<ZTUserSettingsApp, UserSettingsStore, CorvaneUserSetting>(
        ZTListAppKind::userSettings, key, parameters, parent);
}

QWidget *ZTCustomersApp::create(const std::optional<QString> &key,
                                const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return zt_list_apps::made<ZTCustomersApp, CustomersStore, CorvaneCustomer>(
        ZTListAppKind::customers, key, parameters, parent);
}

QWidget *ZTMetadataDefinitionsApp::create(const std::optional<QString> &key,
                                          const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return zt_list_apps::made<ZTMetadataDefinitionsApp, MetadataDefinitionsStore,
                              CorvaneMetadataDefinition>(ZTListAppKind::metadataDefinitions, key,
                                                         parameters, parent);
}

QWidget *ZTImportDefinitionsApp::create(const std::optional<QString> &key,
                                        const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return zt_list_apps::made<ZTImportDefinitionsApp, ImportDefinitionsStore,
                              CorvaneImportDefinition>(ZTListAppKind::importDefinitions, key,
                                                       parameters, parent);
}

} // namespace zt
