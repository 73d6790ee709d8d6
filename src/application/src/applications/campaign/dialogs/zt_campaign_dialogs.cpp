/*
 * Ties the campaign widgets' dialog hooks to the dialogs that answer them, and holds two helpers
 * those dialogs share. installCampaignDialogs stores functions in the hooks; when one is called it
 * opens its dialog and hands back a bool task, so the caller of a hook need not know the dialog
 * class. campaignDialogWidth sizes a dialog from the form model above its opener, and
 * campaignJobErrorText turns a job's error into the line a dialog shows.
 */
#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"

#include "application/applications/campaign/dialogs/zt_campaign_copy_to_other_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_export_dialogs.h"
#include "application/applications/campaign/dialogs/zt_campaign_production_sync_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_upload_list_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_upload_media_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_week_create_dialog.h"
#include "application/l10n/application_text.h"
#include "core/campaign/jobs/zt_campaign_job_status.h"
#include "l10n/shared_text.h"
#include "widgets/campaign/zt_campaign_dialog_hooks.h"
#include "widgets/form/zt_form_field_model.h"

#include <QPointer>

namespace zt {

// The int() conversion cuts the fraction off: a slideout width of 501 with factor 1.25 gives
// 626.25 and so 626.
int campaignDialogWidth(const QWidget *opener, double factor)
{
    // A null opener skips the lookup. If there is no opener or no model above it, a
    // default-constructed ZTFormFieldModel supplies the width.
    const ZTFormFieldModel *model = opener ? ZTFormFieldModel::above(opener) : nullptr;
    return int(factor * (model ? model->slideoutWidth() : ZTFormFieldModel().slideoutWidth()));
}

// An empty result stands for "no error": the dialogs hide their error label when the text is
// empty, so a new error value needs words here to become visible.
QString campaignJobErrorText(ZTCampaignJobError error)
{
    switch (error) {
    case ZTCampaignJobError::none:
        return {};
    case ZTCampaignJobError::noDnaFolder:
        return QStringLiteral("No DNA folder present");
    case ZTCampaignJobError::failed:
        return ApplicationText::current().campaignJobFailed();
    case ZTCampaignJobError::silent:
        return SharedText::current().serverDidNotAnswerInTime();
    }
    // Reached only by a value that matches no case. The switch has no default, so compilers that
    // warn about unhandled enumerators can point here when one is added.
    return {};
}

void installCampaignDialogs(ZTCampaignDialogHooks &hooks, const ZTComponentContext &context)
{
    hooks.weekCreate.set([](QWidget *opener, ZTCampaignModel &model) -> QCoro::Task<bool> {
        return ZTCampaignWeekCreateDialog::open(opener, model);
    });
    // The context is captured by copy, here and in the inner lambda, because the hooks run after
    // this function has returned. The kind is bound when the hook is set, which lets several hooks
    // share one dialog class.
    const auto upload = [context](ZTCampaignListKind kind) {
        return [context, kind](QWidget *opener, ZTCampaignModel &model) -> QCoro::Task<bool> {
            return ZTCampaignUploadListDialog::open(opener, context, model, kind);
        };
    };
    hooks.uploadList.set(upload(ZTCampaignListKind::campaign));
    hooks.uploadListVariable.set(upload(ZTCampaignListKind::variable));
    hooks.uploadListProduction.set(upload(ZTCampaignListKind::production));
    const auto exporting = [context](ZTCampaignExportKind kind) {
        return [context, kind](QWidget *opener, ZTCampaignModel &model) -> QCoro::Task<bool> {
            return ZTCampaignWeekExportDialog::open(opener, context, model, kind);
        };
    };
    hooks.exportProductionPackage.set(exporting(ZTCampaignExportKind::productionPackage));
    hooks.exportManagerProductionReport.set(exporting(ZTCampaignExportKind::managerReport));
    hooks.copyToOtherOrder.set(
        [context](QWidget *opener, ZTCampaignModel &model, QList<qint64> ids) -> QCoro::Task<bool> {
            return ZTCampaignCopyToOtherOrderDialog::open(opener, context, model, std::move(ids));
        });
    hooks.uploadMedia.set([context](QWidget *opener, ZTCampaignModel &model) -> QCoro::Task<bool> {
        return ZTCampaignUploadMediaDialog::open(opener, context, model);
    });
    hooks.syncMediaProductionType.set(
        [context](QWidget *opener, ZTCampaignModel &model) -> QCoro::Task<bool> {
            return ZTCampaignSyncMediaProductionTypeDialog::open(opener, context, model);
        });
    hooks.createAllUserOrderFoldersStatus.set(
        [context](QWidget *opener, QString address) -> QCoro::Task<bool> {
            return ZTCampaignCreateAllUserOrderFoldersStatusDialog::open(opener, context,
                                                                         std::move(address));
        });
}

} // namespace zt
