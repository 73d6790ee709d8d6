/*
 * Registers the administration apps in two groups, one for the management lists and one for the
 * operator tools. Each function binds app classes to component tags and then adds the menu and the
 * entries that belong to the group. The code keeps no state of its own and works only on the
 * registrar passed in.
 */
#include "application/applications/admin/zt_admin_app.h"
#include "application/applications/admin/zt_chat_room_app.h"
#include "application/applications/admin/zt_json_import_app.h"
#include "application/applications/admin/zt_list_apps.h"
#include "application/applications/admin/zt_metrics_apps.h"
#include "application/applications/admin/zt_users_app.h"
#include "application/applications/zt_features.h"
#include "core/admin/zt_admin_launchers.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_feature_registrar.h"

namespace zt {

// An app needs its component tag here for its class to be found, while the launchers are a
// separate list; adding to one does not fill the other.
void registerListAppsFeature(ZTFeatureRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    ZTComponentRegistrar &components = registrar.components;
    components.add<ZTUsersApp>(Tags::usersApp);
    components.add<ZTUserGroupsApp>(Tags::userGroupsApp);
    components.add<ZTUserSettingsApp>(Tags::userSettingsApp);
    components.add<ZTImportDefinitionsApp>(Tags::importDefinitionsApp);
    components.add<ZTCustomersApp>(Tags::customersApp);
    components.add<ZTMetadataDefinitionsApp>(Tags::metadataDefinitionsApp);
    registrar.launchers.add(ZTListAppLaunchers::managementMenu());
    registrar.launchers.add(ZTListAppLaunchers::entries());
}

// Follows the same scheme, but the menu added here is the one for metrics, while the entries come
// from the operator launchers as a whole.
void registerOperatorAppsFeature(ZTFeatureRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    ZTComponentRegistrar &components = registrar.components;
    components.add<ZTAdminApp>(Tags::adminApp);
    components.add<ZTMetricsMachineApp>(Tags::metricsMachineApp);
    components.add<ZTMetricsQueueApp>(Tags::metricsQueueApp);
    components.add<ZTChatRoomApp>(Tags::chatRoomApp);
    components.add<ZTJsonImportApp>(Tags::jsonImportApp);
    registrar.launchers.add(ZTOperatorLaunchers::metricsMenu());
    registrar.launchers.add(ZTOperatorLaunchers::entries());
}

} // namespace zt
