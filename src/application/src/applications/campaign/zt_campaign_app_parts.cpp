/*
 * Connects the campaign tab to its action flows: campaignActionEnvOf packs the tab's model,
 * client, file access and a set of callbacks into one environment, and runAction hands it to
 * ZTCampaignActions::run. The callbacks reach back into the tab through a QPointer, because a flow
 * can be suspended while the tab goes away. A callback that finds the tab gone returns false, or
 * simply ends, without touching it. The drawer's caption is also built here, as a label that
 * paints its own bottom line.
 */
#include "application/applications/campaign/zt_campaign_app.h"

#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_rules.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/services/file_io.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "protocol/client/client.h"
#include "widgets/dialogs/zt_flow_question.h"
#include "widgets/popup/zt_popup.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace zt {

namespace {

// The drawer's header: the caption centred in the on-secondary colour on the secondary colour
// over a black line.
class CampaignDrawerHeader final : public QLabel
{
public:
    explicit CampaignDrawerHeader(const QString &caption)
        : QLabel(caption)
    {
        const ThemeData &theme = ThemeQt::current();
        setObjectName(QStringLiteral("campaignDrawerHeader"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFixedHeight(ZTCampaignApp::kDrawerHeaderHeight);
        setStyleSheet(
            QStringLiteral("QLabel#campaignDrawerHeader { color: %1; background: %2; }")
                .arg(theme.colorScheme.onSecondary.name(), theme.colorScheme.secondary.name()));
        // The style sheet above sets colours only, so the text size goes through the font.
        QFont font = this->font();
        font.setPixelSize(16);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The label paints first, since its background would otherwise cover the line. In a header
        // 40 pixels high the line fills row 39.
        QLabel::paintEvent(event);
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), Qt::black);
    }
};

} // namespace

QWidget *makeCampaignDrawerHeader(const QString &caption)
{
    return new CampaignDrawerHeader(caption);
}

// What the tab's flows run over: its model, client and files, its questions and dialogs through
// the modal host, each checking that the tab still lives.
ZTCampaignActionEnv campaignActionEnvOf(ZTCampaignApp *app)
{
    QPointer<ZTCampaignApp> self(app);
    ZTCampaignActionEnv env;
    // The model pointer is read once, here, while openDialog below asks the tab for its model
    // again at each call.
    env.model = app->state().model();
    env.client = app->context().client();
    env.fileIo = app->context().fileIo;
    env.statusOwner = app->applicationInfo().componentId;
    // The captured self belongs to the lambda object and not to the coroutine's frame, so the
    // callback stored in env has to outlive the task it returned. The same holds for the other
    // callbacks.
    env.ask = [self](ZTFlowQuestion question) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await askFlowQuestion(self, std::move(question));
    };
    env.openDialog = [self](ZTCampaignDialog dialog) -> QCoro::Task<bool> {
        // The model is dereferenced below, so a tab without one ends here with false, before a
        // hook is called.
        if (!self || !self->state().model())
            co_return false;
        const ZTCampaignDialogHooks &h = self->dialogHooks();
        ZTCampaignModel &model = *self->state().model();
        switch (dialog) {
        case ZTCampaignDialog::weekCreate:
            co_return co_await h.weekCreate(self, model);
        case ZTCampaignDialog::uploadList:
            co_return co_await h.uploadList(self, model);
        case ZTCampaignDialog::uploadListVariable:
            co_return co_await h.uploadListVariable(self, model);
        case ZTCampaignDialog::uploadListProduction:
            co_return co_await h.uploadListProduction(self, model);
        case ZTCampaignDialog::uploadMedia:
            co_return co_await h.uploadMedia(self, model);
        case ZTCampaignDialog::syncMediaProductionType:
            co_return co_await h.syncMediaProductionType(self, model);
        case ZTCampaignDialog::exportProductionPackage:
            co_return co_await h.exportProductionPackage(self, model);
        case ZTCampaignDialog::exportManagerProductionReport:
            co_return co_await h.exportManagerProductionReport(self, model);
        }
        // Reached only by a value that matches none of the cases.
        co_return false;
    };
    // The production-list reminder: a card without buttons that the barrier closes.
    env.remindSync = [self]() -> QCoro::Task<> {
        if (!self)
            co_return;
        const SharedText &texts = SharedText::current();
        // The title is a callable that looks its text up whenever it is called, whereas the
        // message is a string fixed at this moment.
        auto *popup = new ZTPopup(
            {.title = [] { return SharedText::current().campaignSyncProductionFields(); },
             .message = texts.campaignSyncReminder(),
             .severity = ErrorSeverity::warning});
        popup->setObjectName(QStringLiteral("campaignSyncReminder"));
        co_await ModalHost::open(self.data(), popup, popup->answer(), {.dismissOnBarrier = true});
    };
    env.openCreateAllStatus = [self](QString address) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->dialogHooks().createAllUserOrderFoldersStatus(self,
                                                                               std::move(address));
    };
    return env;
}

QCoro::Task<> ZTCampaignApp::runAction(ZTCampaignAction action, bool fromDrawer)
{
    ZTTracerMixin::trace(logger(), QString::number(int(action)));
    QPointer<ZTCampaignApp> self(this);
    // Taken before the flow starts, so the reminder follows the facts as they stood then and not
    // what the action changes.
    const bool reminder = ZTCampaignRules::syncProductionFields(facts());
    co_await ZTCampaignActions::run(action, campaignActionEnvOf(this), reminder);
    // The tab can be destroyed during the await, so from here on it is reached only through self.
    // The drawer stays open until the flow has ended.
    if (self && fromDrawer)
        self->closeDrawer();
}

} // namespace zt
