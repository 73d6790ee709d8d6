/*
 * Plugs the file system application into the program by adding its component, under its tag, and
 * its launcher entries to the registrar.
 */
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/applications/zt_features.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/file_system/zt_file_system_launchers.h"

namespace zt {

void registerFileSystemFeature(ZTFeatureRegistrar &registrar)
{
    registrar.components.add<ZTFileSystemApp>(ZTComponentTags::fileSystemApp);
    registrar.launchers.add(ZTFileSystemLaunchers::entries());
}

} // namespace zt
