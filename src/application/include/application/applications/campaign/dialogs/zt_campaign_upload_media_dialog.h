#pragma once

#include "pkg_core/logging.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"

namespace zt {

class ZTCampaignModel;

// "Upload media": the upload dialog over the selected week, PDFs only; after each file, and
// before the next, the week's file of that name gets the order fields' definitions.
struct ZTCampaignUploadMediaDialog
{
    ZT_DECLARE_LOGGER("ZTCampaignUploadMediaDialog")

    static ZTFileUploadDialogParams params(ZTCampaignModel &model);
    static QCoro::Task<bool> open(QWidget *opener, const ZTComponentContext &context,
                                  ZTCampaignModel &model);
};

} // namespace zt
