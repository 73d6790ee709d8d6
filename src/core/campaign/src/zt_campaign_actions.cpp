/*
 * Routes each campaign action from a single entry point, run, to a dialog, a server operation on
 * the model's week, an export download or an upload. Week operations first put the question that
 * weekQuestion builds. The export download looks for an archive that already exists and opens the
 * build dialog when there is none or the user declines it. Dialogs and questions arrive as
 * callbacks in the environment, and a callback that is not set makes its step fall away. Week
 * operations and uploads test the model again after they have waited, because it may be gone by
 * then.
 */
#include "core/campaign/zt_campaign_actions.h"

#include "core/configuration/zt_customer_configuration.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/stores/folders_store.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/results/results.h"
#include "zt_campaign_model_parts.h"

using namespace Qt::StringLiterals;

namespace zt {

using campaign_detail::callServer;
using campaign_detail::idOf;
using campaign_detail::weekArchiveId;

namespace zt_campaign_actions {

constexpr std::uint32_t kRed = 0xFFDC3545u;
constexpr std::uint32_t kGreen = 0xFF198754u;

// The text is wrapped in an exception because the shared error reporter takes an exception
// pointer. Without a bus the message is dropped, so a caller must return by itself and not count
// on the user having seen it.
void reportFailure(const ZTCampaignModel &model, const QString &text)
{
    if (ZTEventBus *bus = model.services().bus)
        ZTErrorHandlingMixin::doReportErrorResult(
            *bus, std::make_exception_ptr(std::runtime_error(text.toStdString())));
}

// Expects one of the five actions that run sends to runUpload. The default stands for uploadList,
// so an upload action added to the enum without a case here would open the plain list dialog.
ZTCampaignDialog dialogOf(ZTCampaignAction action)
{
    switch (action) {
    case ZTCampaignAction::uploadListVariable:
        return ZTCampaignDialog::uploadListVariable;
    case ZTCampaignAction::uploadListProduction:
        return ZTCampaignDialog::uploadListProduction;
    case ZTCampaignAction::uploadMedia:
        return ZTCampaignDialog::uploadMedia;
    case ZTCampaignAction::syncProductionFields:
        return ZTCampaignDialog::syncMediaProductionType;
    default:
        return ZTCampaignDialog::uploadList;
    }
}

// Media uploads and the field sync do not count as list uploads, so runUpload leaves the
// distribution model alone after them.
bool isListUpload(ZTCampaignAction action)
{
    return action == ZTCampaignAction::uploadList ||
           action == ZTCampaignAction::uploadListVariable ||
           action == ZTCampaignAction::uploadListProduction;
}

} // namespace zt_campaign_actions

using namespace zt_campaign_actions;

// The warnings flag changes the publish question only: it adds the warning line and turns the icon
// red. The other three operations have a fixed colour.
ZTFlowQuestion ZTCampaignActions::weekQuestion(ZTCampaignAction action, const QString &year,
                                               const QString &week, bool warnings,
                                               const SharedText &texts)
{
    switch (action) {
    case ZTCampaignAction::publish:
        return {.title = texts.campaignPublishPackage(),
                .question = texts.campaignPublishQuestion(year, week),
                .icon = ZTAppIcons::campaign,
                .details = texts.campaignPublishDetails(),
                .warningLine = warnings ? texts.campaignPublishWarning() : QString(),
                .iconColor = warnings ? std::optional<std::uint32_t>(kRed) : std::nullopt};
    case ZTCampaignAction::unpublish:
        return {.title = texts.campaignUnpublish(),
                .question = texts.campaignUnpublishQuestion(year, week),
                .icon = ZTControlIcons::warning,
                .details = texts.campaignUnpublishDetails(),
                .iconColor = kRed};
    case ZTCampaignAction::approve:
        return {.title = texts.campaignApproveOrderTitle(),
                .question = texts.campaignApproveWeekQuestion(year, week),
                .icon = ZTAppIcons::campaign,
                .details = texts.campaignApproveWeekDetails(),
                .iconColor = kGreen};
    // This branch is disapprove. Any other action passed in would get the same text, so callers
    // must pass one of the four week operations, as run does.
    default:
        return {.title = texts.campaignDisapprovePackage(),
                .question = texts.campaignDisapproveQuestion(year, week),
                .icon = ZTAppIcons::campaign,
                .details = texts.campaignDisapproveDetails(),
                .iconColor = kRed};
    }
}

// The environment is taken by value and moved on to the helper, so the callbacks live in the
// coroutine that uses them and the caller may drop its own copy while a dialog is open.
QCoro::Task<> ZTCampaignActions::run(ZTCampaignAction action, ZTCampaignActionEnv env,
                                     bool withSyncReminder)
{
    // The helpers use the model at once without testing it, so this check has to come before the
    // dispatch.
    if (!env.model)
        co_return;
    ZTTracerMixin::finest(logger(), QString::number(int(action)));
    switch (action) {
    case ZTCampaignAction::createPackage:
        if (env.openDialog) {
            // The answer is only traced; nothing in this branch reloads or selects the new week.
            const bool done = co_await env.openDialog(ZTCampaignDialog::weekCreate);
            ZTTracerMixin::finest(logger(), done ? u"created"_s : u"not created"_s);
        }
        co_return;
    case ZTCampaignAction::publish:
    case ZTCampaignAction::unpublish:
    case ZTCampaignAction::approve:
    case ZTCampaignAction::disapprove:
        co_await runWeekOperation(action, std::move(env));
        co_return;
    case ZTCampaignAction::exportProductionPackage:
        // The flag picks the kind of export: false is the production package and true is the
        // manager information, here and in runDownload.
        co_await runDownload(false, std::move(env));
        co_return;
    case ZTCampaignAction::exportManagerInfo:
        co_await runDownload(true, std::move(env));
        co_return;
    // The shop export goes straight to the model, with no question first.
    case ZTCampaignAction::exportToShop:
        co_await env.model->doExportToShop();
        co_return;
    case ZTCampaignAction::uploadList:
    case ZTCampaignAction::uploadListVariable:
    case ZTCampaignAction::uploadListProduction:
    case ZTCampaignAction::uploadMedia:
    case ZTCampaignAction::syncProductionFields:
        // The sync reminder flag matters to this branch only; the other actions ignore it.
        co_await runUpload(action, std::move(env), withSyncReminder);
        co_return;
    default:
        co_return; // the groups do nothing themselves
    }
}

QCoro::Task<> ZTCampaignActions::runWeekOperation(ZTCampaignAction action, ZTCampaignActionEnv env)
{
    // The model can be destroyed while the question is open, so it is held weakly and tested again
    // after the wait.
    QPointer<ZTCampaignModel> model = env.model;
    const SharedText &texts = SharedText::current();
    // Both names are read before the question is built, and a folder that is not selected gives an
    // empty name in the question.
    const QString year = model->yearFolder() ? model->yearFolder()->name : QString();
    const QString week = model->weekFolder() ? model->weekFolder()->name : QString();
    // The connected metadata is looked at for publish alone, because the comparison on the left
    // ends the expression for the other operations. A status that is not empty turns the warning
    // on.
    const bool warnings = action == ZTCampaignAction::publish &&
                          !model->getCampaignManagerConnectedMetadataStatus(texts).isEmpty();
    // Without a way to ask, nothing is changed on the server: the user's yes is required for all
    // four operations.
    if (!env.ask)
        co_return;
    const bool yes = co_await env.ask(weekQuestion(action, year, week, warnings, texts));
    ZTTracerMixin::finest(logger(), yes ? u"yes"_s : u"no"_s);
    if (!yes || !model)
        co_return;
    switch (action) {
    case ZTCampaignAction::publish: {
        // An address comes back only as an optional, and its presence is one of the conditions for
        // the follow-up dialog below.
        const std::optional<QString> address = co_await model->doPublishWeek();
        // Publishing suspends too, so the model is tested once more before its services are read;
        // a null configuration then skips the follow-up.
        const ZTCustomerConfiguration *configuration =
            model ? model->services().configuration : nullptr;
        // All conditions must hold: publishing gave an address, the customer's configuration wants
        // the order folders prepared, and the dialog callback is set. Otherwise the publish simply
        // ends here.
        if (address && configuration &&
            configuration->campaignPrepareAllUserOrderFoldersAfterPublish() &&
            env.openCreateAllStatus)
            co_await env.openCreateAllStatus(*address);
        break;
    }
    case ZTCampaignAction::unpublish:
        co_await model->doUnpublishWeek();
        break;
    case ZTCampaignAction::approve:
        co_await model->doApproveWeek();
        break;
    default:
        co_await model->doDisapproveWeek();
        break;
    }
}

// There are three ways out of each server lookup: a failed call ends the action, an empty answer
// opens the build dialog, and a found value leads to the next step. Keep failure and absence
// apart, or a broken connection would start a new build.
QCoro::Task<> ZTCampaignActions::runDownload(bool sheets, ZTCampaignActionEnv env)
{
    QPointer<ZTCampaignModel> model = env.model;
    // This reference points into the model, so it is used only before the first wait. What is
    // needed later is copied into locals, such as the ids and the client.
    const ZTCampaignServices &services = model->services();
    const ZTUserInfoModel *user = services.userInfo;
    // Zero stands for a missing id throughout this method, which is why the checks below compare
    // with <= 0. A user without a customer gives 0 and stops there.
    const qint64 customerId = user ? user->customerId().value_or(0) : 0;
    const qint64 weekId = idOf(model->weekFolder());
    const qint64 dataId = idOf(model->dataFolder());
    const FoldersStore *folders = services.folders;
    // The DNA folder is found by the name that the configuration gives it, so both the folder
    // store and the configuration are needed; without either the id is 0.
    const qint64 dnaId =
        folders && services.configuration
            ? idOf(folders->findByName(ZTCampaignFolders::of(*services.configuration).dna))
            : 0;
    // Every id is needed before the first call; without them there is nothing to build either.
    if (weekId <= 0 || dataId <= 0) {
        reportFailure(*model, u"Week folder not found"_s);
        co_return;
    }
    // A missing customer id ends here as well, with the same message as a missing folder.
    if (dnaId <= 0 || customerId <= 0) {
        reportFailure(*model, u"No DNA folder present"_s);
        co_return;
    }
    const ZTCampaignDialog build = sheets ? ZTCampaignDialog::exportManagerProductionReport
                                          : ZTCampaignDialog::exportProductionPackage;
    const QPointer<Client> client = env.client;
    // The lambda captures this coroutine's locals by reference. That holds because each use is
    // awaited here, which keeps the locals alive until the dialog has closed.
    const auto buildNew = [&]() -> QCoro::Task<> {
        if (!env.openDialog)
            co_return;
        const bool built = co_await env.openDialog(build);
        ZTTracerMixin::finest(logger(), built ? u"built"_s : u"not built"_s);
    };

    const CallResult<std::optional<qint64>> archive =
        co_await weekArchiveId(client, sheets, {customerId, dataId, dnaId, weekId});
    if (archive.isFailed())
        co_return; // the wrapper reported it
    // An answer of 0 or less counts as no archive. An answer of 815, for example, passes on and
    // becomes the file id that is looked up next.
    if (!archive.isAnswered() || *archive <= 0) {
        co_await buildNew();
        co_return;
    }
    const qint64 fileId = *archive;
    const CallResult<std::optional<CorvaneFile>> record = co_await callServer(
        client, [&](Client &c) { return c.corvaneFilePersister.findById(customerId, fileId); },
        u"Find the existing export"_s);
    if (record.isFailed())
        co_return;
    // The archive id may point to a record that is not found, in which case a new export is built
    // as if there had been no archive.
    if (!record.isAnswered()) {
        co_await buildNew();
        co_return;
    }
    // The storage call below addresses the export by folder and name, so the record is read for
    // its name.
    const QString name = record->name;
    const SharedText &texts = SharedText::current();
    // Without a way to ask, the answer stays no and the build dialog opens instead of a download.
    bool yes = false;
    if (env.ask) {
        yes = co_await env.ask({.title = texts.campaignExportGroup(),
                                .question = sheets ? texts.campaignExistingExport()
                                                   : texts.campaignExistingProductionExport(),
                                .icon = ZTFileIcons::export_,
                                .iconColor = kRed});
    }
    ZTTracerMixin::finest(logger(), yes ? u"yes"_s : u"no"_s);
    // No means that the user does not want the existing export, not that the action is cancelled.
    if (!yes) {
        co_await buildNew();
        co_return;
    }
    const CallResult<std::optional<CorvaneStorageDescriptionResult>> description =
        co_await callServer(
            client,
            [&](Client &c) {
                return c.corvaneStorage.getDownloadDescription(customerId, dataId, name);
            },
            u"Get the export's download"_s);
    if (description.isFailed())
        co_return;
    if (!description.isAnswered()) {
        co_await buildNew();
        co_return;
    }
    if (!env.fileIo)
        co_return;
    // Only a failure to save is swallowed; any other exception leaves the coroutine.
    try {
        // The server's name goes through the downloads folder's safe path.
        co_await env.fileIo->writeUploadToDownloadFolder(env.statusOwner, *description);
    } catch (const FileSaveError &) {
        // The file service told the user already.
    }
}

QCoro::Task<> ZTCampaignActions::runUpload(ZTCampaignAction action, ZTCampaignActionEnv env,
                                           bool withSyncReminder)
{
    QPointer<ZTCampaignModel> model = env.model;
    // Stays false when there is no dialog callback, so the sync reminder cannot appear without a
    // finished dialog.
    bool done = false;
    if (env.openDialog)
        done = co_await env.openDialog(dialogOf(action));
    ZTTracerMixin::finest(logger(), done ? u"done"_s : u"not done"_s);
    // The filters follow the imported list whatever the dialog answered.
    if (isListUpload(action) && model)
        co_await model->doUpdateDistributionModel();
    // The reminder needs a production list, a caller that wants it, and a dialog that ended with
    // done. It comes after the update of the distribution model, which is awaited first.
    if (action == ZTCampaignAction::uploadListProduction && withSyncReminder && done &&
        env.remindSync)
        co_await env.remindSync();
}

} // namespace zt
