#pragma once

namespace zt {

struct ZTFeatureRegistrar;

// Each feature folder's registration: its components and its drawer entries, as rows.
// The Files application: the folders and files tab and its four roles in the drawer.
void registerFileSystemFeature(ZTFeatureRegistrar &registrar);
// The imposition template editor's tab, which the Files application's Edit launches.
void registerImpositionFeature(ZTFeatureRegistrar &registrar);
// The administration lists: the six list tabs, Management and the customer staff's users entry.
void registerListAppsFeature(ZTFeatureRegistrar &registrar);
// The operators' applications: the admin tools, the metrics, the chat room and the JSON import.
void registerOperatorAppsFeature(ZTFeatureRegistrar &registrar);
// The web shop: the cart tab, its finalize slideout and the cart's drawer entry.
void registerShopFeature(ZTFeatureRegistrar &registrar);

// The layout formatter dialog, which screens open after they changed layout files.
void registerPenrovaFormatterFeature(ZTFeatureRegistrar &registrar);

// The dashboard: the start page, its tiles, the week e-mail and its drawer entry.
void registerDashboardFeature(ZTFeatureRegistrar &registrar);
// The campaign tab and its entry in the drawer.
void registerCampaignFeature(ZTFeatureRegistrar &registrar);
// The testers' workbench: its tab and its drawer entry, last.
void registerTestWorkbenchFeature(ZTFeatureRegistrar &registrar);

// Every feature's registration, in the drawer's and the registry's order.
void registerFeatures(ZTFeatureRegistrar &registrar);

} // namespace zt
