/*
 * Shows a modal dialog that copies a set of source files to other orders picked from a list. The
 * decisions and the running jobs belong to ZTCampaignCopyToOther; the dialog passes on check box
 * changes, Apply and Close, and redraws itself in refresh when the state reports a change. `open`
 * creates the dialog, starts the state's loading and waits for the answer. Target rows are rebuilt
 * only when a key made from their contents differs, so progress reports do not replace check boxes
 * under the user's hand.
 */
#include "application/applications/campaign/dialogs/zt_campaign_copy_to_other_dialog.h"

#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/imports/zt_import_form_parts.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_campaign_copy_to_other_dialog {

using Parts = ZTImportFormParts;
const QColor kCopyGreen = QColor::fromRgba(0xFF198754);
const QColor kCopyRed = QColor::fromRgba(0xFFDC3545);
const QColor kCopyAmber = QColor::fromRgba(0xFFFFC107);
constexpr int kCopyBarWidth = 400;
// The upper limit for the height of the target list; a shorter list takes less.
constexpr int kTargetsHeight = 200;

// A scrolling box that shows the dialog's own background.
QScrollArea *plainScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns background filling on for the widget it receives, so this has
    // to come after it.
    content->setAutoFillBackground(false);
    return scroll;
}

ZTLinearProgressIndicator *copyBar()
{
    return new ZTLinearProgressIndicator({.color = kCopyGreen, .width = double(kCopyBarWidth)});
}

// What the rows show: a new key draws them anew.
QString targetsKeyOf(const QList<ZTCampaignCopyToOther::Target> &targets, bool busy)
{
    // An idle list with target 12, "Order A", available, not closed and selected gives "i|12:Order
    // A101". The busy state is part of the key because it disables the check boxes.
    QString key = busy ? u"b"_s : u"i"_s;
    for (const ZTCampaignCopyToOther::Target &t : targets)
        key += u"|%1:%2%3%4%5"_s.arg(t.id)
                   .arg(t.description)
                   .arg(int(t.available))
                   .arg(int(t.closed))
                   .arg(int(t.selected));
    return key;
}

} // namespace zt_campaign_copy_to_other_dialog

ZTCampaignCopyToOtherOrderDialog::ZTCampaignCopyToOtherOrderDialog(
    const ZTComponentContext &context, ZTCampaignModel *model, QList<qint64> sourceFileIds,
    int width, std::chrono::milliseconds silence, QWidget *parent)
    : ZTDialog({.width = width}, parent)
    , m_state(new ZTCampaignCopyToOther(model, context.application, std::move(sourceFileIds),
                                        silence, this))
    , m_answer(this)
{
    namespace D = zt_campaign_copy_to_other_dialog;
    using Parts = D::Parts;
    using A = ApplicationText;
    setObjectName(u"campaignCopyToOtherOrderDialog"_s);
    QPointer<ZTCampaignCopyToOtherOrderDialog> self(this);

    m_source = Parts::plainText(Parts::kNone);
    // A lasting container: rebuildTargets swaps the widget inside it, so the scroll area keeps the
    // same content.
    m_targetsBox = new QWidget;
    m_targetsColumn = tightColumn(m_targetsBox, 4);
    auto *scroll = D::plainScroll(m_targetsBox);
    // Starts without height; the refresh at the end of the constructor sets it from the rows.
    scroll->setFixedHeight(0);

    auto *progress = new QWidget;
    auto *progressColumn = tightColumn(progress, 10);
    m_message = Parts::plainText();
    m_message->setWordWrap(true);
    auto *messageScroll = D::plainScroll(m_message);
    // The message box grows with its text up to the maximum height set next, and scrolls beyond
    // that.
    messageScroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    messageScroll->setMaximumHeight(200);
    // The first bar shows a percentage, the second counts finished jobs against started ones.
    m_percent = D::copyBar();
    m_jobs = D::copyBar();
    m_jobs->setObjectName(u"campaignCopyJobsBar"_s);
    progressColumn->addWidget(messageScroll);
    progressColumn->addWidget(m_percent);
    progressColumn->addWidget(m_jobs);
    m_progressRow = Parts::row(currentText(&A::campaignCopyProgress), progress,
                               ZTFormFieldDividerLines::bottomOnly);

    m_error = Parts::plainText();
    m_error->setWordWrap(true);
    m_error->setStyleSheet(u"color: #DC3545;"_s);

    // The callbacks hold a QPointer, so a press that arrives after the dialog has gone does
    // nothing.
    m_close = new ZTCloseButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->pressClose();
                                     },
                                 .withLabel = true});
    m_apply = new ZTApplyButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->pressApply();
                                     },
                                 .withLabel = true});
    setParts(new ZTDialogHeader(currentText(&SharedText::campaignCopyToOtherOrder)),
             new ZTDialogBody({.children = {Parts::row(currentText(&A::copySource), m_source,
                                                       ZTFormFieldDividerLines::both),
                                            Parts::row(currentText(&A::copyTarget), scroll,
                                                       ZTFormFieldDividerLines::bottomOnly),
                                            m_progressRow, m_error},
                               .flex = 0}),
             new ZTDialogFooter(
                 {.children = {ZTDialogFooter::flexibleSpace(), m_close, m_apply}, .spacing = 10}));
    connect(m_state, &ZTCampaignCopyToOther::changed, this,
            &ZTCampaignCopyToOtherOrderDialog::refresh);
    // No change has been signalled yet, so the first contents are written by hand. This must
    // follow setParts and the creation of the widgets that refresh writes to.
    refresh();
}

QCoro::Task<bool> ZTCampaignCopyToOtherOrderDialog::open(QWidget *opener,
                                                         const ZTComponentContext &context,
                                                         ZTCampaignModel &model,
                                                         QList<qint64> sourceFileIds)
{
    auto *dialog = new ZTCampaignCopyToOtherOrderDialog(context, &model, std::move(sourceFileIds),
                                                        campaignDialogWidth(opener));
    // Loading runs detached, so the dialog can appear before the targets are known; they arrive
    // through the changed signal.
    detach(dialog->state()->open(), "opening the copy to other orders");
    // A click outside the dialog does not dismiss it.
    const std::optional<bool> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    // A dialog that ends without an answer counts as false. Closing with the button gives true,
    // whether or not something was copied.
    co_return answer.value_or(false);
}

QList<ZTCheckBox *> ZTCampaignCopyToOtherOrderDialog::checkBoxes() const
{
    // Looks in the current rows alone, so boxes of replaced rows that still await deletion are not
    // returned.
    return m_targetRows ? m_targetRows->findChildren<ZTCheckBox *>() : QList<ZTCheckBox *>{};
}

void ZTCampaignCopyToOtherOrderDialog::pressApply()
{
    // Whether there is something to apply is the state's decision; refresh mirrors it by disabling
    // the button through canApply.
    m_state->apply();
}

void ZTCampaignCopyToOtherOrderDialog::pressClose()
{
    // Close is ignored while jobs run, and a second press after the answer is dropped, so the
    // answer is given once.
    if (m_state->isBusy() || m_answer.isAnswered())
        return;
    // The state is closed before the answer lets `open` continue.
    m_state->close();
    m_answer.closeAfter(true, std::chrono::milliseconds(0));
}

void ZTCampaignCopyToOtherOrderDialog::refresh()
{
    namespace D = zt_campaign_copy_to_other_dialog;
    // Everything shown is written anew from the state, so it does not matter which change brought
    // the signal or whether several came as one.
    const bool busy = m_state->isBusy();
    const QString source = m_state->sourceDescription();
    m_source->setText(source.isEmpty() ? D::Parts::kNone : source);
    rebuildTargets();
    m_progressRow->setVisible(busy);
    m_message->setText(m_state->message());
    m_percent->setMaximum(100);
    m_percent->setValue(m_state->percent());
    // The job bar appears from two jobs on. With three started and one ended it stands at 1 of 3;
    // with a single job the percentage bar is enough.
    m_jobs->setVisible(m_state->startedJobs() >= 2);
    // Before a job has started the count is 0, and the maximum is held at 1 so that the bar's
    // range is not empty.
    m_jobs->setMaximum(std::max(1, m_state->startedJobs()));
    m_jobs->setValue(m_state->endedJobs());
    const QString error = campaignJobErrorText(m_state->error());
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_close->setDisabled(busy);
    m_apply->setDisabled(!m_state->canApply());
}

void ZTCampaignCopyToOtherOrderDialog::rebuildTargets()
{
    namespace D = zt_campaign_copy_to_other_dialog;
    const QList<ZTCampaignCopyToOther::Target> targets = m_state->shownTargets();
    const bool busy = m_state->isBusy();
    const QString key = D::targetsKeyOf(targets, busy);
    // A progress report changes neither targets nor busy state, so the rows stay, along with
    // keyboard focus on a check box.
    if (key == m_targetsKey)
        return;
    m_targetsKey = key;
    // A check box's own press may have brought this change: the old rows go after it.
    if (m_targetRows) {
        // deleteLater takes effect back in the event loop. Until then the old rows are still in
        // the column, and hiding them keeps them from taking room beside the new ones.
        m_targetRows->hide();
        m_targetRows->deleteLater();
    }
    m_targetRows = new QWidget;
    auto *column = tightColumn(m_targetRows, 4);
    QPointer<ZTCampaignCopyToOtherOrderDialog> self(this);
    for (const ZTCampaignCopyToOther::Target &target : targets) {
        auto *row = new QWidget;
        auto *line = tightRow(row, 8);
        // The callback captures the id by value, because the target belongs to a list that ends
        // with this function.
        const qint64 id = target.id;
        auto *box = new ZTCheckBox({.value = target.selected,
                                    .disabled = busy || !target.selectable(),
                                    .onChanged = [self, id](bool value) {
                                        if (self)
                                            self->m_state->setSelected(id, value);
                                    }});
        line->addWidget(box);
        auto *name = D::Parts::plainText(target.description);
        name->setEnabled(target.selectable());
        line->addWidget(name);
        // A missing order comes before a closed one: a target that is both shows just the red
        // folder, not the amber lock.
        if (!target.available) {
            auto *icon = new ZTIcon(ZTFileIcons::folderPen, D::kCopyRed, 18.0);
            icon->setToolTip(ApplicationText::current().campaignOrderNotCreated());
            line->addWidget(icon);
        } else if (target.closed) {
            auto *icon = new ZTIcon(ZTAppIcons::lockClose, D::kCopyAmber, 18.0);
            icon->setToolTip(ApplicationText::current().campaignOrderIsClosed());
            line->addWidget(icon);
        }
        line->addStretch(1);
        column->addWidget(row);
    }
    // The box sits in the scroll area's viewport, so the scroll area is two parents up. Rows 120
    // high give a list of 120; rows 500 high stop at 200.
    m_targetsColumn->addWidget(m_targetRows);
    // The list takes the room of its rows, up to its limit, then scrolls.
    if (auto *scroll = qobject_cast<QScrollArea *>(m_targetsBox->parentWidget()->parentWidget()))
        scroll->setFixedHeight(std::min(D::kTargetsHeight, m_targetRows->sizeHint().height()));
}

} // namespace zt
