#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"

#include "application/applications/campaign/dialogs/zt_campaign_export_dialogs.h"
#include "application/applications/campaign/dialogs/zt_campaign_upload_list_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_week_create_dialog.h"
#include "widgets/campaign/zt_campaign_dialog_hooks.h"
#include "widgets/form/zt_form_field_model.h"

#include <QPointer>

namespace zt {

int campaignDialogWidth(const QWidget *opener, double factor)
{
    const ZTFormFieldModel *model = opener ? ZTFormFieldModel::above(opener) : nullptr;
    return int(factor * (model ? model->slideoutWidth() : ZTFormFieldModel().slideoutWidth()));
}

void installCampaignDialogs(ZTCampaignDialogHooks &hooks, const ZTComponentContext &context)
{
    hooks.weekCreate.set([](QWidget *opener, ZTCampaignModel &model) -> QCoro::Task<bool> {
        return ZTCampaignWeekCreateDialog::open(opener, model);
    });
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
    hooks.createAllUserOrderFoldersStatus.set(
        [context](QWidget *opener, QString address) -> QCoro::Task<bool> {
            return ZTCampaignCreateAllUserOrderFoldersStatusDialog::open(opener, context,
                                                                         std::move(address));
        });
}

} // namespace zt
