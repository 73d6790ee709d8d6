/*
 * Registers the default scaffold and the default tabbed container under their tags, then hands the
 * same registrar to registerEditionComponents(), so the edition's entries are added after these
 * two.
 */
#include "application/scaffold/zt_scaffold_components.h"

#include "application/customer/zt_edition_parts.h"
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
    registerEditionComponents(registrar);
}

} // namespace zt
