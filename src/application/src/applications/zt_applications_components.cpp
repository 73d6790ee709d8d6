#include "application/applications/zt_applications_components.h"

#include "application/applications/admin/zt_admin_app.h"
#include "application/applications/admin/zt_chat_room_app.h"
#include "application/applications/admin/zt_json_import_app.h"
#include "application/applications/admin/zt_list_apps.h"
#include "application/applications/admin/zt_metrics_apps.h"
#include "application/applications/admin/zt_users_app.h"
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/applications/zt_single_file_apps.h"
#include "core/apps/tags/zt_application_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerApplicationsComponents(ZTComponentRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    registrar.add<ZTFileSystemApp>(Tags::fileSystemApp);
    registrar.add<ZTFileContentViewerApp>(Tags::fileContentViewerApp);
    registrar.add<ZTFileRecordViewerApp>(Tags::fileRecordViewerApp);
    registrar.add<ZTFileRecordEditorUserDnaApp>(Tags::fileRecordEditorUserDnaApp);
    registrar.add<ZTUsersApp>(Tags::usersApp);
    registrar.add<ZTUserGroupsApp>(Tags::userGroupsApp);
    registrar.add<ZTUserSettingsApp>(Tags::userSettingsApp);
    registrar.add<ZTImportDefinitionsApp>(Tags::importDefinitionsApp);
    registrar.add<ZTCustomersApp>(Tags::customersApp);
    registrar.add<ZTMetadataDefinitionsApp>(Tags::metadataDefinitionsApp);
    registrar.add<ZTAdminApp>(Tags::adminApp);
    registrar.add<ZTMetricsMachineApp>(Tags::metricsMachineApp);
    registrar.add<ZTMetricsQueueApp>(Tags::metricsQueueApp);
    registrar.add<ZTChatRoomApp>(Tags::chatRoomApp);
    registrar.add<ZTJsonImportApp>(Tags::jsonImportApp);
}

} // namespace zt
