/*
 * Makes the test workbench available: its component is registered under the testApp tag, and its
 * launcher entry is added to the registrar's launchers.
 */
#include "application/applications/test_workbench/zt_test_app.h"
#include "application/applications/zt_features.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/test_workbench/zt_test_workbench_launchers.h"

namespace zt {

void registerTestWorkbenchFeature(ZTFeatureRegistrar &registrar)
{
    registrar.components.add<ZTTestApp>(ZTComponentTags::testApp);
    registrar.launchers.add(ZTTestWorkbenchLaunchers::entry());
}

} // namespace zt
