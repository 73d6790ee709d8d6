#include "application/login/zt_login_components.h"

#include "application/login/zt_login_dialog.h"
#include "core/apps/tags/zt_application_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerLoginComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTLoginDialog>(ZTComponentTags::loginDialog);
}

} // namespace zt
