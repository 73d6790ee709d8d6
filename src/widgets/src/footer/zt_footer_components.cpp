/*
 * Binds each footer widget class to the component tag under which the given registrar knows it.
 */
#include "widgets/footer/zt_footer_components.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "widgets/footer/zt_about.h"
#include "widgets/footer/zt_chat_listener.h"
#include "widgets/footer/zt_development_indicator.h"
#include "widgets/footer/zt_footer_indicators.h"
#include "widgets/footer/zt_program_log_dialog.h"
#include "widgets/footer/zt_status_panel.h"

namespace zt {

// A new footer component needs its own line here with a tag of its own, otherwise this function
// leaves the registrar unaware of it. The registrar is only borrowed for the length of the call.
// The calls differ only in type and tag, and none uses the result of another.
void registerFooterComponents(ZTComponentRegistrar &registrar)
{
    registrar.add<ZTAbout>(ZTComponentTags::about);
    registrar.add<ZTBuildVersion>(ZTComponentTags::buildVersion);
    registrar.add<ZTChatListener>(ZTComponentTags::chatListener);
    registrar.add<ZTDevelopmentIndicator>(ZTComponentTags::developmentIndicator);
    registrar.add<ZTFutureCallsInfo>(ZTComponentTags::futureCallsInfo);
    registrar.add<ZTMailQueue>(ZTComponentTags::mailQueue);
    registrar.add<ZTProgramLogDialog>(ZTComponentTags::programLogDialog);
    registrar.add<ZTServerTime>(ZTComponentTags::serverTime);
    registrar.add<ZTSpacer>(ZTComponentTags::spacer);
    registrar.add<ZTStatusPanel>(ZTComponentTags::statusPanel);
    registrar.add<ZTUsedStorage>(ZTComponentTags::usedStorage);
    registrar.add<ZTWebSocketInfo>(ZTComponentTags::webSocketInfo);
}

} // namespace zt
