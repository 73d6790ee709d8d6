/*
 * Gives launched slideouts a common frame: caption, padding and applications in the given settings
 * are overwritten, while content, buttons and the other settings pass through unchanged.
 */
#include "application/slideouts/zt_launched_slideout.h"

#include "core/composition/zt_component_context.h"
#include "widgets/tabs/zt_application_caption.h"

namespace zt {

ZTSlideout *launchedSlideout(const ZTComponentContext &context, const QString &componentId,
                             ZTSlideoutSettings settings, QWidget *parent)
{
    settings.caption = new ZTApplicationCaption(context, {.componentId = componentId});
    settings.padding = true;
    settings.applications = context.applications;
    return new ZTSlideout(std::move(settings), parent);
}

} // namespace zt
