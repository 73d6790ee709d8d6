#include "core/admin/zt_admin_launchers.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/configuration/zt_customer_configuration.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"

namespace zt {

namespace zt_admin_launchers {

namespace Groups = ZTLauncherGroups;

// The plural of a record kind, as the list application's caption gives it.
std::function<QString()> pluralCaption(QString (CorvaneText::*counted)(qint64) const)
{
    return [counted] { return (CorvaneText::current().*counted)(2); };
}

ZTLauncherEntry management(int order, ZTIcons icon, std::function<QString()> label,
                           const QString &tag,
                           std::function<bool(const ZTLauncherGate &)> shown = {})
{
    return {.menu = ZTListAppLaunchers::kManagementMenu,
            .order = order,
            .icon = icon,
            .label = std::move(label),
            .info = launchOf(tag),
            .shown = std::move(shown)};
}

} // namespace zt_admin_launchers

namespace ZTListAppLaunchers {

using namespace zt_admin_launchers;

ZTLauncherMenu managementMenu()
{
    return {.id = kManagementMenu,
            .order = 10,
            .icon = ZTAppIcons::settings,
            .label = currentText(&CorvaneText::drawerManagement),
            .shown = [](const ZTLauncherGate &gate) { return gate.isRootUser(); }};
}

QList<ZTLauncherEntry> entries()
{
    namespace Tags = ZTComponentTags;
    const auto shopOrders = [](const ZTLauncherGate &gate) {
        const QString shop =
            gate.configuration ? gate.configuration->folderShop() : QStringLiteral("Shop");
        return gate.inGroups(
                   {Groups::admin, Groups::dev, Groups::manager, QStringLiteral("shop")}) &&
               gate.folderPresent(shop);
    };
    return {
        management(20, ZTAppIcons::customer, pluralCaption(&CorvaneText::customer),
                   Tags::customersApp),
        management(30, ZTAppIcons::user, pluralCaption(&CorvaneText::user), Tags::usersApp),
        management(40, ZTAppIcons::userGroup, pluralCaption(&CorvaneText::userGroup),
                   Tags::userGroupsApp),
        management(50, ZTAppIcons::userSettings, pluralCaption(&CorvaneText::userSetting),
                   Tags::userSettingsApp),
        management(60, ZTAppIcons::metadata, pluralCaption(&CorvaneText::metadataDefinition),
                   Tags::metadataDefinitionsApp),
        management(70, ZTFileIcons::importExport, pluralCaption(&CorvaneText::importDefinition),
                   Tags::importDefinitionsApp),
        management(90, ZTAppIcons::shoppingBasket, pluralCaption(&CorvaneText::webshopOrder),
                   Tags::shopOrdersApp, shopOrders),
        // The customer's own staff reach their users at the top.
        {.menu = {},
         .order = 80,
         .icon = ZTAppIcons::user,
         .label = pluralCaption(&CorvaneText::user),
         .info = launchOf(Tags::usersApp),
         .shown =
             [](const ZTLauncherGate &gate) {
                 return !gate.isRootUser() && gate.isNotImpersonating() &&
                        gate.inGroups({Groups::admin, Groups::dev, Groups::manager});
             }},
    };
}

} // namespace ZTListAppLaunchers

namespace ZTOperatorLaunchers {

using namespace zt_admin_launchers;

ZTLauncherMenu metricsMenu()
{
    return {.id = kMetricsMenu,
            .order = 20,
            .icon = ZTAppIcons::chart,
            .label = currentText(&CorvaneText::drawerMetrics),
            .shown = [](const ZTLauncherGate &gate) {
                return gate.inGroups({Groups::admin, Groups::dev});
            }};
}

QList<ZTLauncherEntry> entries()
{
    namespace Tags = ZTComponentTags;
    const auto metrics = [](int order, ZTIcons icon, std::function<QString()> label,
                            const QString &tag) {
        return ZTLauncherEntry{.menu = kMetricsMenu,
                               .order = order,
                               .icon = icon,
                               .label = std::move(label),
                               .info = launchOf(tag),
                               .shown = {}};
    };
    return {
        // The maker's own tools leave the menu while a customer is acted for.
        management(10, ZTAppIcons::settings, currentText(&CorvaneText::drawerAdminTools),
                   Tags::adminApp,
                   [](const ZTLauncherGate &gate) { return gate.isNotImpersonating(); }),
        management(80, ZTFileIcons::fileUpload, currentText(&CorvaneText::drawerJsonImport),
                   Tags::jsonImportApp),
        metrics(10, ZTAppIcons::queue, currentText(&CorvaneText::metricsQueueCaption),
                Tags::metricsQueueApp),
        metrics(20, ZTAppIcons::server, currentText(&CorvaneText::metricsMachineCaption),
                Tags::metricsMachineApp),
        {.menu = {},
         .order = 30,
         .icon = ZTAppIcons::chatMessage,
         .label = currentText(&SharedText::chatRoomCaption),
         .info = launchOf(Tags::chatRoomApp),
         .shown =
             [](const ZTLauncherGate &gate) {
                 return gate.isRootUser() ||
                        (gate.isNotImpersonating() && gate.inGroups({Groups::admin, Groups::dev}));
             }},
    };
}

} // namespace ZTOperatorLaunchers

} // namespace zt
