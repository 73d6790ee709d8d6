/*
 * Registers the shop's screens and slideouts as components under their tags and puts two of them,
 * the cart and the shop, into the launcher. A launcher entry refers to its screen only by tag, so
 * the tag given to launchOf has to be one registered here. Both entries share shopOffered as their
 * gate, while the orders screen and the slideouts get no entry of their own.
 */
#include "application/applications/shop/zt_shop_app.h"
#include "application/applications/shop/zt_shop_cart_app.h"
#include "application/applications/shop/zt_shop_orders_app.h"
#include "application/applications/zt_features.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_shop_order_record_slideouts.h"
#include "application/slideouts/shop/zt_shop_cart_finalize_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/configuration/zt_customer_configuration.h"
#include "pkg_widgets/icons/zt_app_icons.h"

namespace zt {

namespace {

// The shop's staff and its own group, and the customer's shop folder present (the stand-in
// drawer's looser gates).
bool shopOffered(const ZTLauncherGate &gate)
{
    // Both halves must hold: a member of the dev group without the shop folder is refused, and so
    // is a user with the folder but in none of the four groups. With no configuration the folder
    // looked for is "Shop".
    return gate.inGroups({ZTLauncherGroups::admin, ZTLauncherGroups::dev, ZTLauncherGroups::manager,
                          QStringLiteral("shop")}) &&
           gate.folderPresent(gate.configuration ? gate.configuration->folderShop()
                                                 : QStringLiteral("Shop"));
}

} // namespace

void registerShopFeature(ZTFeatureRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    registrar.components.add<ZTShopApp>(Tags::shopApp);
    registrar.components.add<ZTShopCartApp>(Tags::shopCartApp);
    registrar.components.add<ZTShopCartFinalizeSlideout>(Tags::shopCartFinalizeSlideout);
    registrar.components.add<ZTShopOrdersApp>(Tags::shopOrdersApp);
    registrar.components.add<ZTShopOrderRecordEditorSlideout>(Tags::shopOrderRecordEditorSlideout);
    registrar.components.add<ZTShopOrderRecordViewerSlideout>(Tags::shopOrderRecordViewerSlideout);
    // The gate is passed as a function pointer, so it is not evaluated at registration. The
    // designated fields must keep the order in which ZTLauncherEntry declares them.
    registrar.launchers.add(ZTLauncherEntry{.menu = {},
                                            .order = 85,
                                            .icon = ZTAppIcons::shoppingCart,
                                            .label = currentText(&ApplicationText::shopCartCaption),
                                            .info = launchOf(Tags::shopCartApp),
                                            .shown = &shopOffered});
    registrar.launchers.add(ZTLauncherEntry{.menu = {},
                                            .order = 86,
                                            .icon = ZTAppIcons::shoppingBasket,
                                            .label = currentText(&ApplicationText::shopAppCaption),
                                            .info = launchOf(Tags::shopApp),
                                            .shown = &shopOffered});
}

} // namespace zt
