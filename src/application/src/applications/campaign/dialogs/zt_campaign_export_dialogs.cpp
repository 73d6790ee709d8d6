/*
 * Shows the progress and the end of two long-running campaign jobs, each in its own modal dialog.
 * A status model owned by the dialog follows the job and signals changes; the dialog answers by
 * reading the model again and setting its widgets from it, so the model is the single source of
 * what is shown. Both dialogs draw through ZTCampaignJobProgress, which has an icon, two text
 * lines and one or two bars. The open functions build the dialog, wait on ModalHost for m_answer
 * and return its bool, with false standing in for no answer. The press methods check the model and
 * m_answer first, so a running job keeps the dialog open and an answer is given once.
 */
#include "application/applications/campaign/dialogs/zt_campaign_export_dialogs.h"

#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"
#include "application/l10n/application_text.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/events/app_events.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_campaign_export_dialogs {

const QColor kJobGreen = QColor::fromRgba(0xFF198754);

// The height is taken from the label's font at this moment, so a font set later would not change
// the size. Text wider than the given width is cut off, not wrapped.
QLabel *lineLabel(int width)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText); // the server's words
    // One line of a fixed size: a new text repaints the line without laying the dialog out.
    label->setFixedSize(width, label->fontMetrics().height());
    return label;
}

ZTLinearProgressIndicator *bar(int width)
{
    auto *bar = new ZTLinearProgressIndicator({.color = kJobGreen, .width = double(width)});
    // A hidden bar keeps its place, so the rows do not jump.
    QSizePolicy policy = bar->sizePolicy();
    // show() hides a bar whose maximum is 0, which can happen between one record and the next, so
    // this matters while a job runs and not just at its start.
    policy.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(policy);
    return bar;
}

// Starts hidden and may wrap, unlike the progress lines: an error appears once, so a change of
// layout is acceptable here.
QLabel *errorLabel()
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(u"color: #DC3545;"_s);
    label->hide();
    return label;
}

} // namespace zt_campaign_export_dialogs

// ---- the progress

ZTCampaignJobProgress::ZTCampaignJobProgress(bool twoBars, QWidget *parent)
    : QWidget(parent)
{
    namespace D = zt_campaign_export_dialogs;
    // Promises Qt that paintEvent covers every pixel, so Qt does not clear the background first.
    // The fill in paintEvent must stay as long as this attribute does, or old pixels would show
    // through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *row = tightRow(this, 20);
    m_icon = new QStackedWidget;
    m_icon->setFixedSize(72, 72);
    // The gear draws at its own size; the box of the ok icon holds it whole.
    m_icon->addWidget(new ZTProcessingAnimation);
    // The order of the two addWidget calls is fixed by show(), which picks index 0 while the job
    // runs and index 1 when it is done.
    m_icon->addWidget(new ZTIcon(ZTControlIcons::ok, D::kJobGreen, 72.0));
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto *column = new QWidget;
    auto *lines = tightColumn(column);
    m_message = D::lineLabel(kColumnWidth);
    m_path = D::lineLabel(kColumnWidth);
    lines->addWidget(m_message);
    lines->addWidget(m_path);
    // With one bar m_secondary gets no widget, and show() skips it by its null check. With two,
    // the secondary bar sits above the primary one.
    if (twoBars) {
        m_secondary = D::bar(kColumnWidth);
        lines->addSpacing(20);
        lines->addWidget(m_secondary);
    }
    m_primary = D::bar(kColumnWidth);
    lines->addSpacing(20);
    lines->addWidget(m_primary);
    row->addWidget(column, 1);
}

void ZTCampaignJobProgress::paintEvent(QPaintEvent *event)
{
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current());
    QPainter painter(this);
    // Only the exposed rectangle is filled, in the colour of the dialog's body, or of its box when
    // the look names no body colour. The widget then blends into the dialog although it paints its
    // own background.
    painter.fillRect(event->rect(), look.body ? *look.body : look.box.color);
}

// Called for each drawn record, so it touches only what differs from what is on screen. Unchanged
// texts and bars cause no repaint.
void ZTCampaignJobProgress::show(const QString &message, const QString &path, qint64 current,
                                 qint64 maximum, qint64 secondary, qint64 secondaryMaximum,
                                 bool done)
{
    m_icon->setCurrentIndex(done ? 1 : 0);
    if (m_message->text() != message)
        m_message->setText(message);
    if (m_path->text() != path)
        m_path->setText(path);
    // A bar is shown only when its maximum is above 0: a value of 3 of 10 shows it, 0 of 0 hides
    // it. Getting 3 of 10 a second time returns early and leaves m_barUpdates as it was, so that
    // counter tells real changes from repeated calls.
    const auto place = [this](ZTLinearProgressIndicator *bar, qint64 value, qint64 max) {
        if (!bar)
            return;
        const bool shown = max > 0;
        // isVisibleTo(this) asks whether the bar would show if this widget did. isVisible() would
        // be false as long as the dialog hides the whole progress widget, and the early return
        // would then fail for a shown bar.
        if (bar->value() == double(value) && bar->maximum() == double(max) &&
            bar->isVisibleTo(this) == shown)
            return;
        bar->setMaximum(double(max));
        bar->setValue(double(value));
        bar->setVisible(shown);
        ++m_barUpdates;
    };
    place(m_secondary, secondary, secondaryMaximum);
    place(m_primary, current, maximum);
}

// ---- the export

ZTCampaignWeekExportDialog::ZTCampaignWeekExportDialog(const ZTComponentContext &context,
                                                       ZTCampaignModel *model,
                                                       ZTCampaignExportKind kind, int width,
                                                       std::chrono::milliseconds silence,
                                                       QWidget *parent)
    : ZTDialog({.width = width}, parent)
    , m_context(context)
    , m_model(model)
    , m_kind(kind)
    , m_status(new ZTCampaignWeekExportStatusModel(context.bus, context.uuids, silence, this))
    , m_answer(this)
{
    namespace D = zt_campaign_export_dialogs;
    using A = ApplicationText;
    setObjectName(kind == ZTCampaignExportKind::productionPackage
                      ? u"campaignExportProductionPackageDialog"_s
                      : u"campaignExportManagerProductionReportDialog"_s);
    // The button callbacks hold this guarded pointer instead of this, so a call that arrives after
    // the dialog is destroyed does nothing.
    QPointer<ZTCampaignWeekExportDialog> self(this);

    m_start = new QWidget;
    auto *startColumn = tightColumn(m_start, 10);
    // A null model or a missing folder gives an empty name. Folders named "2030" and "07" read
    // "2030 / 07"; with neither folder only the separator remains.
    const QString year = model && model->yearFolder() ? model->yearFolder()->name : QString();
    const QString week = model && model->weekFolder() ? model->weekFolder()->name : QString();
    auto *names = new ZTText(year + u" / "_s + week);
    startColumn->addWidget(names);
    auto *description = new ZTText(kind == ZTCampaignExportKind::productionPackage
                                       ? A::current().campaignExportPackageDescription()
                                       : A::current().campaignExportReportDescription());
    description->label()->setWordWrap(true);
    startColumn->addWidget(description);
    m_progress = new ZTCampaignJobProgress(true);
    m_error = D::errorLabel();

    // Turns a member function into a button callback that first checks that the dialog still
    // exists, so the three buttons need no guard of their own.
    const auto press = [self](void (ZTCampaignWeekExportDialog::*what)()) {
        return [self, what] {
            if (self)
                (self->*what)();
        };
    };
    m_cancel = new ZTCancelButton(
        {.onPressed = press(&ZTCampaignWeekExportDialog::pressCancel), .withLabel = true});
    m_export = new ZTExportButton(
        {.onPressed = press(&ZTCampaignWeekExportDialog::pressExport), .withLabel = true});
    m_close = new ZTCloseButton(
        {.onPressed = press(&ZTCampaignWeekExportDialog::pressClose), .withLabel = true});
    // Stays empty until the job is done. showState then puts the download button in it, which
    // keeps that button's place in the footer left of the others.
    m_downloadSlot = new QWidget;
    tightRow(m_downloadSlot);
    setParts(new ZTDialogHeader(currentText(&SharedText::campaignExportGroup)),
             new ZTDialogBody({.children = {m_start, m_progress, m_error}, .flex = 0}),
             new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_downloadSlot,
                                              m_cancel, m_export, m_close},
                                 .spacing = 10}));
    body()->column()->setSpacing(10);
    connect(m_status, &ZTCampaignWeekExportStatusModel::stateChanged, this,
            &ZTCampaignWeekExportDialog::showState);
    // A burst of records is drawn once, after the turn that brought it: the model tells only
    // the first record after the last drawing, so the rest of the burst costs no signal.
    m_progressTurn = new QTimer(this);
    m_progressTurn->setSingleShot(true);
    // An interval of 0 fires once the event loop has handled the events already waiting. Starting
    // the timer again before that only restarts it, so one drawing follows.
    m_progressTurn->setInterval(0);
    connect(m_progressTurn, &QTimer::timeout, this, &ZTCampaignWeekExportDialog::showProgress);
    // QTimer::start has overloads; the empty qOverload picks the one without arguments, which uses
    // the interval set above.
    connect(m_status, &ZTCampaignWeekExportStatusModel::progressDue, m_progressTurn,
            qOverload<>(&QTimer::start));
    // Sets the first visibility of all parts. It has to come last, since showState uses every
    // widget made above.
    showState();
}

QCoro::Task<bool> ZTCampaignWeekExportDialog::open(QWidget *opener,
                                                   const ZTComponentContext &context,
                                                   ZTCampaignModel &model,
                                                   ZTCampaignExportKind kind)
{
    // The context reference is used by this coroutine only before the first co_await, so the
    // caller's object need not outlive the wait on its account. The model is different: the dialog
    // keeps a pointer to it, so it must live until the dialog is gone.
    auto *dialog =
        new ZTCampaignWeekExportDialog(context, &model, kind, campaignDialogWidth(opener));
    // A click beside the dialog does not close it, so a running export cannot be dismissed by
    // accident. An empty optional means that the dialog went away without an answer.
    const std::optional<bool> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    ZTTracerMixin::trace(logger(), answer.value_or(false) ? u"true"_s : u"false"_s);
    co_return answer.value_or(false);
}

void ZTCampaignWeekExportDialog::pressExport()
{
    // The same three conditions disable the button in showState. Testing them here too covers a
    // press that does not come through an enabled button.
    if (m_status->isBusy() || m_status->isDone() || !m_status->address().isEmpty())
        return;
    // start() is a coroutine that nobody awaits; its progress and outcome come back through the
    // model's stateChanged and progressDue signals.
    detach(m_status->start(m_model, m_kind), "starting a week export");
}

// Answers false, and only while no export is running. After a failed export this is the button
// that remains usable.
void ZTCampaignWeekExportDialog::pressCancel()
{
    if (!m_status->isBusy() && !m_answer.isAnswered())
        m_answer.closeAfter(false, std::chrono::milliseconds(0));
}

void ZTCampaignWeekExportDialog::pressClose()
{
    if (!m_status->isBusy() && !m_answer.isAnswered())
        m_answer.closeAfter(true, std::chrono::milliseconds(0));
}

// Chooses between three looks: the start text when idle, progress with Cancel disabled when busy,
// and progress with Close and the download when done. A failed export is neither busy nor done, so
// it returns to the start text with the error below and Export still disabled, because the address
// is set.
void ZTCampaignWeekExportDialog::showState()
{
    namespace D = zt_campaign_export_dialogs;
    const bool busy = m_status->isBusy();
    const bool done = m_status->isDone();
    const bool started = !m_status->address().isEmpty();
    m_start->setVisible(!busy && !done);
    m_progress->setVisible(busy || done);
    const QString error = campaignJobErrorText(m_status->error());
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_cancel->setVisible(!done);
    m_cancel->setDisabled(busy);
    m_export->setVisible(!done);
    // One export a dialog: after a failed one Cancel is the way out.
    m_export->setDisabled(busy || started);
    m_close->setVisible(done);
    // The zip file id is read when the button is made, so this waits for done. The m_download
    // check keeps a second state change from adding another button.
    if (done && !m_download) {
        QPointer<ZTCampaignWeekExportDialog> self(this);
        m_download = new ZTFileDownloadButton(m_context,
                                              {.withLabel = true,
                                               .onDownloaded =
                                                   [self] {
                                                       // A finished download closes the dialog with true,
                                                       // as Close does. The user may have pressed Close in
                                                       // the meantime, hence the check for an earlier
                                                       // answer.
                                                       if (self && !self->m_answer.isAnswered())
                                                           self->m_answer.closeAfter(true);
                                                   },
                                               .fileId = m_status->zipFileId()},
                                              m_downloadSlot);
        m_download->setObjectName(u"campaignExportDownload"_s);
        m_downloadSlot->layout()->addWidget(m_download);
    }
    // A change of state is drawn at once, without waiting for the timer, so the icon and the last
    // record match the new state.
    showProgress();
}

void ZTCampaignWeekExportDialog::showProgress()
{
    // Tells the model that its current record is being drawn, which lets the next record signal
    // progressDue again. Without this call later records would no longer start the timer.
    m_status->progressShown();
    const CorvaneCampaignCreateProductionPackageTalkback &record = m_status->current();
    m_progress->show(record.message, record.path, record.progressCurrent, record.progressMaximum,
                     record.progressSecondaryCurrent, record.progressSecondaryMaximum,
                     m_status->isDone());
}

// ---- the preparation of the store orders

ZTCampaignCreateAllUserOrderFoldersStatusDialog::ZTCampaignCreateAllUserOrderFoldersStatusDialog(
    QPointer<ZTEventBus> bus, QString address, int width, std::chrono::milliseconds silence,
    QWidget *parent)
    : ZTDialog({.width = width}, parent)
    , m_bus(bus)
    , m_status(new ZTCampaignCreateAllUserOrderFoldersStatusModel(bus, std::move(address), silence,
                                                                  this))
    , m_answer(this)
{
    namespace D = zt_campaign_export_dialogs;
    setObjectName(u"campaignCreateAllUserOrderFoldersStatusDialog"_s);
    auto *explanation = new ZTText(ApplicationText::current().campaignExportReportDescription());
    explanation->label()->setWordWrap(true);
    m_explanation = explanation;
    m_progress = new ZTCampaignJobProgress(false);
    m_error = D::errorLabel();
    QPointer<ZTCampaignCreateAllUserOrderFoldersStatusDialog> self(this);
    m_close = new ZTCloseButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->pressClose();
                                     },
                                 .withLabel = true});
    // There is no Cancel here: the dialog follows a job by the address it was given, and Close
    // stays disabled until the model says the job has ended.
    setParts(new ZTDialogHeader(currentText(&ApplicationText::campaignCreateAllTitle)),
             new ZTDialogBody({.children = {m_explanation, m_progress, m_error}, .flex = 0}),
             new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_close}}));
    connect(m_status, &ZTCampaignCreateAllUserOrderFoldersStatusModel::changed, this,
            &ZTCampaignCreateAllUserOrderFoldersStatusDialog::refresh);
    // Brings the widgets in line with the model before the first changed signal; until then Close
    // would not be disabled.
    refresh();
}

QCoro::Task<bool> ZTCampaignCreateAllUserOrderFoldersStatusDialog::open(
    QWidget *opener, const ZTComponentContext &context, QString address)
{
    auto *dialog = new ZTCampaignCreateAllUserOrderFoldersStatusDialog(
        context.bus, std::move(address), campaignDialogWidth(opener));
    const std::optional<bool> answer =
        co_await ModalHost::open(opener, dialog, dialog->answer(), {.dismissOnBarrier = false});
    co_return answer.value_or(false);
}

void ZTCampaignCreateAllUserOrderFoldersStatusDialog::pressClose()
{
    // The event below is fired only on the first accepted press, because a later one finds the
    // answer already given and returns here.
    if (!m_status->isEnded() || m_answer.isAnswered())
        return;
    // The dashboard's campaign tiles count the new orders.
    if (m_bus)
        m_bus->fire(ZTDashboardUpdateRequestEvent{});
    m_answer.closeAfter(true, std::chrono::milliseconds(0));
}

// Runs on each changed signal and sets everything again from the model. The explanation and the
// progress exclude each other; an error can stand below either of them.
void ZTCampaignCreateAllUserOrderFoldersStatusDialog::refresh()
{
    namespace D = zt_campaign_export_dialogs;
    const bool shown = m_status->isProcessing() || m_status->isReady();
    m_explanation->setVisible(!shown);
    m_progress->setVisible(shown);
    const CorvaneCampaignCreateAllUserOrderFoldersTalkback record = m_status->current();
    // The two zeros are the secondary value and maximum. This dialog built its progress with one
    // bar, so they have no effect.
    m_progress->show(record.message, record.path, record.progressCurrent, record.progressMaximum, 0,
                     0, m_status->isReady());
    const QString error = campaignJobErrorText(m_status->error());
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_close->setDisabled(!m_status->isEnded());
}

} // namespace zt
