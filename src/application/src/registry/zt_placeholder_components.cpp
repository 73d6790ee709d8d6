/*
 * Registers ZTUnknownApp and ZTUnknownSlideout under their own tags, which makes them available
 * through the same tag lookup as other components.
 */
#include "application/registry/zt_placeholder_components.h"

#include "application/registry/zt_unknown_components.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerPlaceholderComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTUnknownApp>(ZTComponentTags::unknownApp);
    registrar.add<ZTUnknownSlideout>(ZTComponentTags::unknownSlideout);
}

} // namespace zt
