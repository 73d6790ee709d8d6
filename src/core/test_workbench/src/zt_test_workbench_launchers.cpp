/*
 * Builds the launcher entry that opens the test application and decides who sees it. The entry's
 * shown callback passes the gate's user, folders and configuration to allowed, which asks the
 * scaffold rules of the customer the user is working for.
 */
#include "core/test_workbench/zt_test_workbench_launchers.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/editions/zt_customer_scaffold_controller.h"
#include "core/mixins/zt_cookie_settings.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"

namespace zt {

namespace {
// After every other top entry of the drawer.
constexpr int kOrder = 1000;
} // namespace

bool ZTTestWorkbenchLaunchers::allowed(const ZTUserInfoModel *userInfo, const FoldersStore *folders,
                                       const ZTCustomerConfiguration *configuration)
{
    // Must come first, as the working customer's name and the rule inputs are both taken from the
    // user.
    if (!userInfo)
        return false;
    const ZTScaffoldRules rules(
        EditionProfile::find(ZTCookieSettings::workingCustomerName(userInfo)),
        ZTScaffoldRuleInputs::of(userInfo, folders, configuration));
    return rules.shouldRenderTestApplication();
}

ZTLauncherEntry ZTTestWorkbenchLaunchers::entry()
{
    return {.menu = {},
            .order = kOrder,
            .icon = ZTAppIcons::devices,
            .label = currentText(&SharedText::testAppCaption),
            .info = launchOf(ZTComponentTags::testApp),
            .shown = [](const ZTLauncherGate &gate) {
                // Evaluated on each call with the gate's current data, not once when the entry is
                // built.
                return allowed(gate.userInfo, gate.folders, gate.configuration);
            }};
}

} // namespace zt
