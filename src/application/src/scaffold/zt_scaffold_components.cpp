#include "application/scaffold/zt_scaffold_components.h"

#include "application/scaffold/zt_default_scaffold.h"
#include "application/scaffold/zt_default_tabbed_application_container.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerScaffoldComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTDefaultScaffold>(ZTComponentTags::defaultScaffold);
    registrar.add<ZTDefaultTabbedApplicationContainer>(
        ZTComponentTags::defaultTabbedApplicationContainer);
}

} // namespace zt
