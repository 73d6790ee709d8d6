/*
 * Runs a synchronisation of a campaign's production fields from a modal dialog and shows its text
 * report. The work and its state live in ZTCampaignProductionSync; the buttons and the check box
 * only call into it, and its changed signal leads to refresh, which sets all widgets from that
 * state. The body shows a bar while busy, an explanation before there is a report, and the report
 * afterwards. Closing is possible only when no run is active, and the answer is then true whatever
 * the run brought.
 */
#include "application/applications/campaign/dialogs/zt_campaign_production_sync_dialog.h"

#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/imports/zt_import_form_parts.h"
#include "core/events/app_events.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_campaign_production_sync_dialog {

using Parts = ZTImportFormParts;
const QColor kSyncGreen = QColor::fromRgba(0xFF198754);
// Makes this dialog wider than the others that use the same helper: a slideout width of 600
// becomes 750.
constexpr double kSyncWidthFactor = 1.25;
// The report area keeps this height whatever its length, and longer reports scroll inside it.
constexpr int kReportHeight = 300;

} // namespace zt_campaign_production_sync_dialog

ZTCampaignSyncMediaProductionTypeDialog::ZTCampaignSyncMediaProductionTypeDialog(
    const ZTComponentContext &context, ZTCampaignModel *model, int width,
    std::chrono::milliseconds silence, QWidget *parent)
    : ZTDialog({.width = width}, parent)
    , m_context(context)
    , m_state(new ZTCampaignProductionSync(model, silence, this))
    , m_answer(this)
{
    namespace D = zt_campaign_production_sync_dialog;
    using Parts = D::Parts;
    setObjectName(u"campaignSyncMediaProductionTypeDialog"_s);
    // Guards the callbacks below, which may be called when the dialog no longer exists.
    QPointer<ZTCampaignSyncMediaProductionTypeDialog> self(this);

    m_bar = new ZTLinearProgressIndicator({.color = D::kSyncGreen, .width = double(width - 80)});
    // The state's description is read once, here; refresh only shows or hides this text and does
    // not read it again.
    m_explanation = Parts::plainText(ApplicationText::current().campaignSyncExplanation() +
                                     u"\n\n"_s + m_state->description());
    static_cast<QLabel *>(m_explanation)->setWordWrap(true);

    // The report, with its copy button in the top right corner.
    m_reportView = new QWidget;
    auto *stack = new QGridLayout(m_reportView);
    stack->setContentsMargins(0, 0, 0, 0);
    m_reportBox = new QWidget;
    m_reportColumn = tightColumn(m_reportBox);
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_reportBox);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(D::kReportHeight);
    m_copy = Parts::copyButton([self] {
        if (self)
            self->pressCopy();
    });
    // The scroll area and the copy button share one grid cell, so the button floats over the
    // report. The scroll area goes in first because a later sibling lies on top; the other way
    // round it would cover the button.
    stack->addWidget(scroll, 0, 0);
    stack->addWidget(m_copy, 0, 0, Qt::AlignTop | Qt::AlignRight);

    m_error = Parts::plainText();
    m_error->setWordWrap(true);
    m_error->setStyleSheet(u"color: #DC3545;"_s);

    // The callback ignores the box's new value and flips the state's own flag, so box and state
    // must agree before each click. refresh sees to that by writing the flag back into the box.
    m_dryRun = new ZTCheckBox({.value = m_state->dryRun(), .onChanged = [self](bool) {
                                   if (self)
                                       self->m_state->toggleDryRun();
                               }});
    auto *dryRunLabel =
        new ZTLabel(currentText(&ApplicationText::spreadsheetImportDryRun), ViewType::form);
    m_close = new ZTCloseButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->pressClose();
                                     },
                                 .withLabel = true});
    m_run = new ZTButton({.onPressed =
                              [self] {
                                  if (self)
                                      self->pressRun();
                              },
                          .label = currentText(&SharedText::campaignSynchronize),
                          .icon = ZTControlIcons::refresh});
    m_run->setObjectName(u"campaignSyncRun"_s);
    setParts(
        new ZTDialogHeader(currentText(&SharedText::campaignSyncProductionFields)),
        new ZTDialogBody({.children = {m_bar, m_explanation, m_reportView, m_error}, .flex = 0}),
        new ZTDialogFooter(
            {.children = {m_dryRun, dryRunLabel, ZTDialogFooter::flexibleSpace(), m_close, m_run},
             .spacing = 10}));
    body()->column()->setSpacing(10);
    connect(m_state, &ZTCampaignProductionSync::changed, this,
            &ZTCampaignSyncMediaProductionTypeDialog::refresh);
    // Gives the widgets their first visibility and enables or disables the buttons; it needs all
    // of them to exist.
    refresh();
}

QCoro::Task<bool> ZTCampaignSyncMediaProductionTypeDialog::open(QWidget *opener,
                                                                const ZTComponentContext &context,
                                                                ZTCampaignModel &model)
{
    auto *dialog = new ZTCampaignSyncMediaProductionTypeDialog(
        context, &model,
        campaignDialogWidth(opener, zt_campaign_production_sync_dialog::kSyncWidthFactor));
    const std::optional<bool> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    co_return answer.value_or(false);
}

// Returns the labels now in the report, one for each line. It relies on the layout making the
// labels direct children of m_reportBox, and on refresh deleting old rows at once.
QList<QLabel *> ZTCampaignSyncMediaProductionTypeDialog::reportRows() const
{
    return m_reportBox->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
}

void ZTCampaignSyncMediaProductionTypeDialog::pressRun()
{
    // The button is the gate: refresh disables it whenever canRun() is false.
    m_state->run();
}

void ZTCampaignSyncMediaProductionTypeDialog::pressClose()
{
    if (m_state->isBusy() || m_answer.isAnswered())
        return;
    m_answer.closeAfter(true, std::chrono::milliseconds(0));
}

void ZTCampaignSyncMediaProductionTypeDialog::pressCopy()
{
    // An empty report leaves the clipboard as it was and raises no alert.
    if (m_state->report().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(m_state->report());
    if (m_context.bus)
        m_context.bus->fire(
            AlertEvent{SharedText::current().copied(), QString(), NotificationSeverity::ok});
}

// Runs on every change, including mere progress. For the body, busy wins over the report: a second
// run hides the old report and shows the bar again, and only with busy false does the report or
// the explanation return.
void ZTCampaignSyncMediaProductionTypeDialog::refresh()
{
    namespace D = zt_campaign_production_sync_dialog;
    const bool busy = m_state->isBusy();
    const bool reported = !m_state->report().isEmpty();
    m_bar->setMaximum(100);
    m_bar->setValue(m_state->percent());
    m_bar->setVisible(busy);
    m_explanation->setVisible(!busy && !reported);
    m_reportView->setVisible(!busy && reported);
    // The rows are rebuilt only when the text differs from what was last shown, so progress
    // changes do not recreate the labels or disturb the scrolled view.
    if (m_shownReport != m_state->report()) {
        m_shownReport = m_state->report();
        // takeAt only removes the item from the layout, so both the widget and the item must be
        // deleted here. For the stretch at the end widget() is null, and deleting null does
        // nothing.
        while (QLayoutItem *item = m_reportColumn->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString &line : m_state->reportLines())
            m_reportColumn->addWidget(D::Parts::plainText(line));
        // Takes up the spare height below a short report, so its lines stay together at the top.
        m_reportColumn->addStretch(1);
    }
    const QString error = campaignJobErrorText(m_state->error());
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_dryRun->setValue(m_state->dryRun());
    // The choice is locked during a run, so the box cannot flip the flag while the work is under
    // way.
    m_dryRun->setEnabled(!busy);
    m_close->setDisabled(busy);
    m_run->setDisabled(!m_state->canRun());
}

} // namespace zt
