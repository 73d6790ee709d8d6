#pragma once

#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/edit/zt_flow_question.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class Client;
class FileIo;
class ZTCampaignModel;

// The campaign screen's dialogs that an action opens; the screen opens them through its hooks.
enum class ZTCampaignDialog {
    weekCreate,
    uploadList,
    uploadListVariable,
    uploadListProduction,
    uploadMedia,
    syncMediaProductionType,
    exportProductionPackage,
    exportManagerProductionReport,
};

// What an action's flow needs of the screen: each callback is the screen's and goes on only
// while the screen lives (a flow outlives its tab). Every dialog is an overlay in the window.
struct ZTCampaignActionEnv
{
    QPointer<ZTCampaignModel> model;
    QPointer<Client> client;
    QPointer<FileIo> fileIo;
    // Yes, or anything else (no, or closed without an answer).
    std::function<QCoro::Task<bool>(ZTFlowQuestion)> ask;
    // Whether the dialog did its work; false at once for a dialog not built yet.
    std::function<QCoro::Task<bool>(ZTCampaignDialog)> openDialog;
    // The preparation of every store's order under the publication's address.
    std::function<QCoro::Task<bool>(QString address)> openCreateAllStatus;
    // The reminder to synchronise the production fields; ends when it is closed.
    std::function<QCoro::Task<>()> remindSync;
    // Whose status lines a download's progress is (the active application's id).
    QString statusOwner;
};

// The flows of the drawer's entries and the button row, one per action. Each ends when its
// flow has ended; failures are reported by the model or the call wrapper, never thrown.
class ZTCampaignActions final
{
public:
    ZT_DECLARE_LOGGER("ZTCampaignActions")

    // `withSyncReminder`: the production list's reminder, as the sync rule stood when the
    // action started.
    static QCoro::Task<> run(ZTCampaignAction action, ZTCampaignActionEnv env,
                             bool withSyncReminder = false);

    // The question of a week operation (publish, unpublish, approve, disapprove) for the week
    // "<year>, <week>"; `warnings` adds the publication's warning line and reddens its icon.
    static ZTFlowQuestion weekQuestion(ZTCampaignAction action, const QString &year,
                                       const QString &week, bool warnings, const SharedText &texts);

private:
    static QCoro::Task<> runWeekOperation(ZTCampaignAction action, ZTCampaignActionEnv env);
    static QCoro::Task<> runDownload(bool sheets, ZTCampaignActionEnv env);
    static QCoro::Task<> runUpload(ZTCampaignAction action, ZTCampaignActionEnv env,
                                   bool withSyncReminder);
};

} // namespace zt
