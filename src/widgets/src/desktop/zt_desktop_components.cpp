/*
 * Registers the desktop widgets with the component registrar, each class under a tag of its own.
 */
#include "widgets/desktop/zt_desktop_components.h"

#include "core/apps/tags/zt_desktop_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/desktop/zt_desktop_background.h"
#include "widgets/desktop/zt_user_info.h"

namespace zt {

void registerDesktopComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTDesktopBackground>(ZTComponentTags::desktopBackground);
    // The plain colour rows and the customer's own image are separate components, so both
    // backgrounds can be registered side by side.
    registrar.add<ZTSelectableDesktopBackground>(ZTComponentTags::selectableDesktopBackground);
    registrar.add<ZTSelectableCustomerLogo>(ZTComponentTags::selectableCustomerLogo);
    registrar.add<ZTSelectableCustomerTitle>(ZTComponentTags::selectableCustomerTitle);
    registrar.add<ZTUserInfo>(ZTComponentTags::userInfo);
}

} // namespace zt
