/*
 * Makes the dashboard known to the application: the tab and its tiles are registered under their
 * component tags, and a launcher entry opens the tab. The tags are the link between the parts,
 * because the tab asks the registry for its tiles by the tags in the payload that the entry
 * supplies.
 */
#include "application/applications/dashboard/zt_dashboard_app.h"
#include "application/applications/dashboard/zt_dashboard_tiles.h"
#include "application/applications/dashboard/zt_week_mail_slideout.h"
#include "application/applications/zt_features.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"

namespace zt {

// The entry's label, info and shown members are functions, so language, user and groups are read
// when they are called and not at registration.
void registerDashboardFeature(ZTFeatureRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    // Held by reference, so the components land in the registrar passed in and not in a copy.
    ZTComponentRegistrar &components = registrar.components;
    components.add<ZTDashboardApp>(Tags::dashboardApp);
    components.add<ZTDashboardUserCount>(Tags::dashboardUserCount);
    components.add<ZTDashboardAllUserCount>(Tags::dashboardAllUserCount);
    components.add<ZTDashboardCustomerStorage>(Tags::dashboardCustomerStorage);
    components.add<ZTDashboardCampaignHeader>(Tags::dashboardCampaignHeader);
    components.add<ZTDashboardEmailLijstDnaItemsSlideout>(
        Tags::dashboardEmailLijstDnaItemsSlideout);
    // First in the drawer, until the editions' scaffolds open their own.
    registrar.launchers.add(ZTLauncherEntry{
        .menu = {},
        .order = 1,
        .icon = ZTAppIcons::dashboard,
        .label = [] { return CorvaneText::current().dashboard(1); },
        .info =
            [](const ZTLauncherGate &gate) {
                ZTApplicationInfo info;
                info.componentTag = Tags::dashboardApp;
                // The payload is built from the gate's user at each call.
                info.payload = ZTDashboardContents::standInPayload(gate.userInfo);
                return info;
            },
        .shown =
            [](const ZTLauncherGate &gate) {
                return gate.inGroups({ZTLauncherGroups::admin, ZTLauncherGroups::dev,
                                      ZTLauncherGroups::manager, QStringLiteral("campaign")});
            }});
}

} // namespace zt
