/*
 * Registers the error handler under its tag, so that the registrar can create it by that tag.
 */
#include "application/footer/zt_application_footer_components.h"

#include "application/footer/zt_error_handler.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerApplicationFooterComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTErrorHandler>(ZTComponentTags::errorHandler);
}

} // namespace zt
