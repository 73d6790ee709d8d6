/*
 * Turns raw counts into whole percentages from 0 to 100, hands out new addresses, and defines the
 * talkback record tables from their column lists. The percentage and end-state methods keep
 * nothing: they compute from the current fields or arguments at each call.
 */
#include "protocol/talkbacks/talkbacks.h"

#include "pkg_server_utils/record_util.h"
#include "protocol/wire/wire_columns.h"

#include <algorithm>

namespace zt {

int progressPercent(qint64 current, qint64 maximum)
{
    // 0 of 0 would give NaN, which passes through the clamp and has no defined conversion to int.
    if (maximum == 0)
        return 0;
    // Dividing as doubles keeps the fraction: 1 of 3 gives 33.3 and is cut to 33, where integer
    // division would give 0.
    const double percent = static_cast<double>(current) / static_cast<double>(maximum) * 100.0;
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

QString newTalkbackAddress(IUuidFactory &factory)
{
    return factory.newUuid();
}

bool CorvaneCampaignCreateProductionPackageTalkback::isEnded() const
{
    return isRecordId(zipFileId);
}

int CorvaneGenericProgressTalkback::percentShown() const
{
    // Clamped while still 64 bits wide, since narrowing first could turn a huge value into a
    // plausible small one. A missing percent shows as 0.
    return static_cast<int>(std::clamp<qint64>(percent.value_or(0), 0, 100));
}

ZT_RECORD_TABLE(CorvaneAdminActivateServerTalkback, ZT_ADMIN_ACTIVATE_COLUMNS)

ZT_RECORD_TABLE(CorvaneAdminActivateScriptsTalkback, ZT_ADMIN_ACTIVATE_COLUMNS)

ZT_RECORD_TABLE(CorvaneCampaignCreateAllUserOrderFoldersTalkback,
                ZT_CORVANE_CAMPAIGN_CREATE_ALL_USER_ORDER_FOLDERS_TALKBACK_COLUMNS)

ZT_RECORD_TABLE(CorvaneCampaignCreateProductionPackageTalkback,
                ZT_CORVANE_CAMPAIGN_CREATE_PRODUCTION_PACKAGE_TALKBACK_COLUMNS)

ZT_RECORD_TABLE(CorvaneDnaGetHistoryChangesTalkback,
                ZT_CORVANE_DNA_GET_HISTORY_CHANGES_TALKBACK_COLUMNS)

ZT_RECORD_TABLE(CorvaneEntityTalkback, ZT_CORVANE_ENTITY_TALKBACK_COLUMNS)

ZT_RECORD_TABLE(CorvaneGenericProgressTalkback, ZT_CORVANE_GENERIC_PROGRESS_TALKBACK_COLUMNS)

ZT_RECORD_TABLE(CorvaneJsonImporterTalkback, ZT_CORVANE_JSON_IMPORTER_TALKBACK_COLUMNS)

ZT_RECORD_TABLE(CorvaneSpreadsheetImportTalkback, ZT_CORVANE_SPREADSHEET_IMPORT_TALKBACK_COLUMNS)

ZT_RECORD_TABLE(CorvaneWarmupFileCacheTalkback, ZT_CORVANE_WARMUP_FILE_CACHE_TALKBACK_COLUMNS)

} // namespace zt
