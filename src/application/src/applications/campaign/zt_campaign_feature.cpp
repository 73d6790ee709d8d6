/*
 * Registers the campaign tab's component under its tag and adds the campaign launcher entries, so
 * one call makes both known to the registrar.
 */
#include "application/applications/campaign/zt_campaign_app.h"
#include "application/applications/zt_features.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/campaign/zt_campaign_launchers.h"

namespace zt {

void registerCampaignFeature(ZTFeatureRegistrar &registrar)
{
    registrar.components.add<ZTCampaignApp>(ZTComponentTags::campaignApp);
    registrar.launchers.add(ZTCampaignLaunchers::entries());
}

} // namespace zt
