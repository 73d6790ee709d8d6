/*
 * Opens the shared upload dialog for PDF files, aimed at the campaign's week folder, and attaches
 * an uploaded file to the campaign by its name. params sets the target, the file type and the
 * attach step; open shows the dialog and returns its answer.
 */
#include "application/applications/campaign/dialogs/zt_campaign_upload_media_dialog.h"

#include "core/campaign/jobs/zt_campaign_media_attach.h"
#include "core/campaign/zt_campaign_model.h"
#include "protocol/records/entity_records.h"

using namespace Qt::StringLiterals;

namespace zt {

ZTFileUploadDialogParams ZTCampaignUploadMediaDialog::params(ZTCampaignModel &model)
{
    const RecordPtr<CorvaneFolder> &week = model.weekFolder();
    // The upload step can run after the model is gone, so it holds a guarded pointer and hands
    // that on to attach.
    QPointer<ZTCampaignModel> campaign(&model);
    // Without a week folder, or with one that has no id, the target is 0.
    return {.targetId = week && week->id ? *week->id : 0,
            .allowedExtensions = {u"pdf"_s},
            .uploadStep = [campaign](UploadResponse response) -> QCoro::Task<> {
                // A line that is not empty goes to the log as a warning; the upload step still
                // ends normally.
                const QString line =
                    co_await ZTCampaignMediaAttach::attach(campaign, response.name);
                if (!line.isEmpty())
                    logger().log(Level::WARNING, line);
            }};
}

QCoro::Task<bool> ZTCampaignUploadMediaDialog::open(QWidget *opener,
                                                    const ZTComponentContext &context,
                                                    ZTCampaignModel &model)
{
    auto *dialog = new ZTFileUploadDialog(context, params(model));
    const std::optional<bool> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    // A dialog that ends without an answer counts as false.
    co_return answer.value_or(false);
}

} // namespace zt
