/*
 * Builds a campaign model by hand from two sources: stores and user data looked up in the root
 * controller's scope, and a busy model, filters and filter values that the struct owns itself. The
 * constructor gathers both as raw pointers in two plain structs and passes them to the model last,
 * once everything they point to exists. The signed-in world must therefore be usable before an
 * instance is made.
 */
#pragma once

#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"

#include <array>
#include <memory>

namespace zt::gallery {

// One campaign model over the signed-in program's stores, with distribution filters and a busy
// count of its own, for the campaign pages.
struct GalleryCampaignModel
{
    ZTBusyModel busy;
    std::array<std::unique_ptr<ZTCampaignDistributionFilterModel>, 4> filters;
    std::array<std::unique_ptr<ZTCampaignFilterValue>, 4> values;
    // Declared last so that it is destroyed first: it was given pointers to the busy model, the
    // filters and the values above.
    std::unique_ptr<ZTCampaignModel> model;

    GalleryCampaignModel()
    {
        const ZTProvider &root = signedInWorld().controller->scope();
        ZTCampaignServices services;
        services.client = signedInWorld().client.get();
        services.bus = &signedInWorld().bus;
        services.busy = &busy;
        services.userInfo = root.maybeOf<ZTUserInfoModel>();
        services.locale = root.maybeOf<ZTLocaleModel>();
        services.configuration = root.maybeOf<ZTCustomerConfiguration>();
        services.files = root.maybeOf<FilesStore>();
        services.folders = root.maybeOf<FoldersStore>();
        services.definitions = root.maybeOf<MetadataDefinitionsStore>();
        services.uuids = root.maybeOf<IUuidFactory>();
        ZTCampaignFilters given;
        // Filter and value of one index belong together, and the names count from one: index 0 is
        // "filter1". The arrays keep ownership; the model gets the bare pointers.
        for (size_t i = 0; i < 4; ++i) {
            filters[i] = std::make_unique<ZTCampaignDistributionFilterModel>(
                QStringLiteral("filter%1").arg(i + 1));
            values[i] = std::make_unique<ZTCampaignFilterValue>();
            given.models[i] = filters[i].get();
            given.values[i] = values[i].get();
        }
        model = std::make_unique<ZTCampaignModel>(services, given);
    }
};

} // namespace zt::gallery
