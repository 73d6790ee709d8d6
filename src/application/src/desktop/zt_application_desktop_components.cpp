/*
 * Adds ZTMaintenancePoller to the registrar under its tag, so that a desktop configuration can
 * name it as a component.
 */
#include "application/desktop/zt_application_desktop_components.h"

#include "application/desktop/zt_maintenance_poller.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerApplicationDesktopComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTMaintenancePoller>(ZTComponentTags::maintenancePoller);
}

} // namespace zt
