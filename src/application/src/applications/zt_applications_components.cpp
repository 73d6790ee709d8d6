/*
 * Gathers the registrations of the applications. One function binds the three single-file apps to
 * their component tags, and the other passes a single registrar through the register function of
 * one feature after another.
 */
#include "application/applications/zt_applications_components.h"

#include "application/applications/zt_features.h"
#include "application/applications/zt_single_file_apps.h"
#include "application/slideouts/file_records/zt_file_record_editor_penrova_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerApplicationsComponents(ZTComponentRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    registrar.add<ZTFileContentViewerApp>(Tags::fileContentViewerApp);
    registrar.add<ZTFileRecordViewerApp>(Tags::fileRecordViewerApp);
    registrar.add<ZTFileRecordEditorUserDnaApp>(Tags::fileRecordEditorUserDnaApp);
}

// The features share this registrar, so entries arrive in the order of the calls. The single-file
// apps are not among them: they go through registerApplicationsComponents, which takes another
// registrar.
void registerFeatures(ZTFeatureRegistrar &registrar)
{
    registerDashboardFeature(registrar);
    registerFileSystemFeature(registrar);
    registerImpositionFeature(registrar);
    registerPenrovaEditorFeature(registrar);
    registerPenrovaFormatterFeature(registrar);
    registerListAppsFeature(registrar);
    registerOperatorAppsFeature(registrar);
    registerShopFeature(registrar);
    registerCampaignFeature(registrar);
    registerTestWorkbenchFeature(registrar);
}

} // namespace zt
