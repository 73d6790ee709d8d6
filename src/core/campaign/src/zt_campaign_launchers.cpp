/*
 * Builds two launcher entries for the same campaign app and attaches to each a rule for when it
 * shows. A rule first tests the groups of the gate, then whether the root folder and the
 * configured dna folder both exist and are active, so a gate without a folder store hides both
 * entries. The rules run against the gate they are handed, not against anything read while the
 * list is built.
 */
#include "core/campaign/zt_campaign_launchers.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/campaign/zt_campaign_services.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/stores/folders_store.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace zt_campaign_launchers {

bool activeTopFolder(const ZTLauncherGate &gate, const QString &name)
{
    const RecordPtr<CorvaneFolder> folder = gate.folders ? gate.folders->findByName(name) : nullptr;
    return folder && folder->active;
}

bool campaignTreeActive(const ZTLauncherGate &gate)
{
    // Without a configuration the default-constructed names are used; a name that finds no folder
    // makes the result false.
    const ZTCampaignFolders names =
        gate.configuration ? ZTCampaignFolders::of(*gate.configuration) : ZTCampaignFolders();
    return activeTopFolder(gate, ZTCampaignFolders::kRoot.toString()) &&
           activeTopFolder(gate, names.dna);
}

} // namespace zt_campaign_launchers

QList<ZTLauncherEntry> ZTCampaignLaunchers::entries()
{
    using namespace zt_campaign_launchers;
    const QString manager = ZTLauncherGroups::manager;
    const QStringList others{ZTLauncherGroups::admin, ZTLauncherGroups::dev,
                             QStringLiteral("campaign")};
    // One entry per caption: the manager group's plural, everyone else's singular.
    return {{.menu = {},
             .order = 45,
             .icon = ZTAppIcons::campaign,
             .label = currentText(&SharedText::campaignPackages),
             .info = launchOf(ZTComponentTags::campaignApp),
             .shown =
                 [manager](const ZTLauncherGate &gate) {
                     return gate.inGroups({manager}) && campaignTreeActive(gate);
                 }},
            {.menu = {},
             .order = 45,
             .icon = ZTAppIcons::campaign,
             .label = currentText(&SharedText::campaignPackageGroup),
             .info = launchOf(ZTComponentTags::campaignApp),
             .shown = [manager, others](const ZTLauncherGate &gate) {
                 // The negated manager test keeps the two entries apart: somebody in both the
                 // manager and the admin group gets the first entry only, never two at order 45.
                 return !gate.inGroups({manager}) && gate.inGroups(others) &&
                        campaignTreeActive(gate);
             }}};
}

} // namespace zt
