/*
 * Adds the ZTNotifications widget to the registrar under the notifications tag, so that it can be
 * created by tag.
 */
#include "application/notifications/zt_notifications_components.h"

#include "application/notifications/zt_notifications.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

void registerNotificationsComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTNotifications>(ZTComponentTags::notifications);
}

} // namespace zt
