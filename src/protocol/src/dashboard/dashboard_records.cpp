#include "protocol/dashboard/dashboard_records.h"

#include "protocol/wire/wire_columns.h"

namespace zt {

namespace {

// The campaign tree columns that the manager and uploader views begin with.
} // namespace

ZT_RECORD_TABLE(CorvaneCampaignManagerInfoResult, ZT_CORVANE_CAMPAIGN_MANAGER_INFO_RESULT_COLUMNS)

ZT_RECORD_TABLE(CorvaneCampaignUploaderInfoResult, ZT_CORVANE_CAMPAIGN_UPLOADER_INFO_RESULT_COLUMNS)

ZT_RECORD_TABLE(CorvaneCampaignUserOrderInfoResult,
                ZT_CORVANE_CAMPAIGN_USER_ORDER_INFO_RESULT_COLUMNS)

ZT_RECORD_TABLE(CorvaneCampaignEmailLijstDnaItem, ZT_CORVANE_CAMPAIGN_EMAIL_LIJST_DNA_ITEM_COLUMNS)

} // namespace zt
