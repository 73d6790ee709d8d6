/*
 * Builds the list tabs of the admin area out of a ZTComponentContext. A `create` gathers the
 * stores, client and services that its tab needs through servicesOf, pairs them with a
 * ZTListAppPartsOf typed for the store and its record, and returns the new tab as a plain QWidget.
 * The users tab is put together by hand, because its constructor also takes ZTUsersServices; the
 * other five go through `made`. What differs between those five is the template arguments and the
 * ZTListAppKind.
 */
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
#include "protocol/client/client.h"

namespace zt {

namespace zt_list_apps {

// The QPointer comes in by value, so the coroutine keeps its own copy. A store that is already
// gone when the coroutine starts makes it finish without fetching, and nothing touches the store
// after the await.
template <class Store>
QCoro::Task<> fetchAll(QPointer<Store> store)
{
    if (store)
        co_await store->fetch();
}

// What the tab works with, from its context; the listed records' store is Store (none: the
// state makes its own).
template <class Store>
ZTListAppServices servicesOf(const ZTComponentContext &context)
{
    ZTListAppServices s;
    s.client = context.client();
    s.bus = context.bus;
    s.application = context.application;
    s.userInfo = context.userInfo;
    s.definitions = context.stores.definitions;
    s.userGroups = context.stores.userGroups;
    s.users = context.stores.users;
    s.uuids = context.uuids;
    s.fileIo = context.files;
    s.factory = context.components;
    // The lambda below travels with the services and can be called long after this function has
    // returned. It therefore holds a QPointer and answers with an empty list once the definitions
    // store is gone.
    QPointer<MetadataDefinitionsStore> definitions = s.definitions;
    s.excludedFields = [definitions](ViewType viewType) {
        return definitions ? definitions->findExcludedViewerFieldsForViewType(
                                 registryMetadataComponents(), viewType)
                           : QStringList();
    };
    // For UserSettingsStore this branch is dropped at compile time, so `of` is not even
    // instantiated for that type, and records and fetchRecords keep their defaults.
    if constexpr (!std::is_same_v<Store, UserSettingsStore>) {
        QPointer<Store> store = context.stores.of<Store>();
        s.records = store.data();
        // The customers store loads itself at sign-in and has no fetch.
        if constexpr (requires(Store & records) { records.fetch(); })
            s.fetchRecords = [store] { return fetchAll(store); };
    }
    return s;
}

// App, Store and R must be named by the caller, since no argument mentions them. Store picks the
// records in servicesOf, while R is needed for the parts alone.
template <class App, class Store, class R>
QWidget *made(const ZTComponentContext &context, ZTListAppKind kind,
              const std::optional<QString> &key, const std::optional<JsonMap> &parameters,
              QWidget *parent)
{
    return new App(context, ZTListAppProfile::of(kind),
                   std::make_unique<ZTListAppPartsOf<Store, R>>(), servicesOf<Store>(context), key,
                   parameters, parent);
}

} // namespace zt_list_apps

QWidget *ZTUsersApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                            const std::optional<JsonMap> &parameters, QWidget *parent)
{
    // These three come on top of what servicesOf collects: the stores for files and folders and
    // the customer configuration.
    ZTUsersServices users;
    users.files = context.stores.files;
    users.folders = context.stores.folders;
    users.configuration = context.customerConfiguration;
    // No profile is passed here, unlike in `made`: the ZTUsersApp constructor fixes
    // ZTListAppKind::users itself.
    return new ZTUsersApp(context, std::make_unique<ZTListAppPartsOf<UsersStore, CorvaneUser>>(),
                          zt_list_apps::servicesOf<UsersStore>(context), std::move(users), key,
                          parameters, parent);
}

QWidget *ZTUserGroupsApp::create(const ZTComponentContext &context,
                                 const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters, QWidget *parent)
{
    // The kind is a run-time value, so the compiler does not check it against the template
    // arguments. Tab, store, record and kind have to be changed together.
    return zt_list_apps::made<ZTUserGroupsApp, UserGroupsStore, CorvaneUserGroup>(
        context, ZTListAppKind::userGroups, key, parameters, parent);
}

QWidget *ZTUserSettingsApp::create(const ZTComponentContext &context,
                                   const std::optional<QString> &key,
                                   const std::optional<JsonMap> &parameters, QWidget *parent)
{
    // UserSettingsStore is the type that servicesOf leaves out, so this tab starts without a
    // records store and without a fetch function.
    return zt_list_apps::made<ZTUserSettingsApp, UserSettingsStore, CorvaneUserSetting>(
        context, ZTListAppKind::userSettings, key, parameters, parent);
}

QWidget *ZTCustomersApp::create(const ZTComponentContext &context,
                                const std::optional<QString> &key,
                                const std::optional<JsonMap> &parameters, QWidget *parent)
{
    // CustomersStore has no fetch, so the services carry its records but leave fetchRecords empty.
    return zt_list_apps::made<ZTCustomersApp, CustomersStore, CorvaneCustomer>(
        context, ZTListAppKind::customers, key, parameters, parent);
}

QWidget *ZTMetadataDefinitionsApp::create(const ZTComponentContext &context,
                                          const std::optional<QString> &key,
                                          const std::optional<JsonMap> &parameters, QWidget *parent)
{
    // Here the listed records are metadata definitions themselves. The services thus carry a
    // MetadataDefinitionsStore in two roles: as the records, and as the source of the excluded
    // viewer fields.
    return zt_list_apps::made<ZTMetadataDefinitionsApp, MetadataDefinitionsStore,
                              CorvaneMetadataDefinition>(
        context, ZTListAppKind::metadataDefinitions, key, parameters, parent);
}

QWidget *ZTImportDefinitionsApp::create(const ZTComponentContext &context,
                                        const std::optional<QString> &key,
                                        const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return zt_list_apps::made<ZTImportDefinitionsApp, ImportDefinitionsStore,
                              CorvaneImportDefinition>(context, ZTListAppKind::importDefinitions,
                                                       key, parameters, parent);
}

} // namespace zt
