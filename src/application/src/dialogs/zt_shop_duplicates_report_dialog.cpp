/*
 * Runs a duplicates scan from a dialog, shows the scan's log as it grows and lets the user export
 * the report. The scan drives the dialog through signals: a change of processing switches the
 * progress overlay and the buttons, a new line refreshes the buttons, and a new status message
 * rewrites the overlay's text. refresh() derives the button states from the scan together with
 * m_closing and m_exporting, so it has to run after either flag changes. The box follows the size
 * of the window below it, which is watched through an event filter from the first show on.
 */
#include "application/dialogs/zt_shop_duplicates_report_dialog.h"

#include "application/l10n/application_text.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

namespace shop_duplicates_report_dialog {

constexpr int kProgressBoxHeight = 165;
constexpr int kProgressBoxWidth = 420;

} // namespace shop_duplicates_report_dialog

// Both sides are taken at 80 percent and rounded to the nearest pixel: 1024 x 768 gives 819.2 and
// 614.4, hence 819 x 614.
QSize ZTShopDuplicatesReportDialog::sizeFor(QSize window)
{
    return {int(std::lround(0.8 * window.width())), int(std::lround(0.8 * window.height()))};
}

// The parameter is moved into m_services, so the scan is built from the member; this needs
// m_services to be initialised before m_scan.
ZTShopDuplicatesReportDialog::ZTShopDuplicatesReportDialog(Services services, QWidget *parent)
    : ZTDialog({.progress = [this] { return makeProgress(); }}, parent)
    , m_services(std::move(services))
    , m_scan(std::make_unique<ZTShopDuplicatesScan>(m_services.scan))
    , m_answer(this)
{
    QPointer<ZTShopDuplicatesReportDialog> self(this);
    m_viewer = new ZTLogViewer(m_scan->log(), {.padding = QMargins()});
    m_export = new ZTExportButton({.onPressed =
                                       [self] {
                                           if (self)
                                               self->ON_ExportClick();
                                       },
                                   .withLabel = true});
    m_close = new ZTCloseButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->ON_CloseClick();
                                     },
                                 .withLabel = true});
    m_duplicates = new ZTDuplicatesButton({.onPressed =
                                               [self] {
                                                   if (self)
                                                       self->ON_DuplicatesReport();
                                               },
                                           .withLabel = true});
    setParts(new ZTDialogHeader(currentText(&ApplicationText::shopDuplicatesReportTitle)),
             new ZTDialogBody({.children = {m_viewer}}),
             new ZTDialogFooter(
                 {.children = {m_export, ZTDialogFooter::flexibleSpace(), m_close, m_duplicates},
                  .spacing = 10}));
    // Once closing has begun, the overlay belongs to ON_CloseClick(): a late "not processing" from
    // the scan must not take it away. The buttons are still brought up to date.
    connect(m_scan.get(), &ZTShopDuplicatesScan::processingChanged, this, [this](bool processing) {
        if (!m_closing)
            setProcessing(processing);
        refresh();
    });
    connect(m_scan.get(), &ZTShopDuplicatesScan::lineAdded, this,
            &ZTShopDuplicatesReportDialog::refresh);
    // m_status is set when makeProgress() builds the scan box. Before that a change has nowhere to
    // go, and the box reads the current text when it is built.
    connect(&m_scan->status(), &ZTChangeNotifier::changed, this, [this] {
        if (m_status)
            m_status->setText(statusText());
    });
    resizeToWindow();
    refresh();
}

// Left to Qt's parent cleanup, the viewer would be deleted in the base destructor, after the
// member m_scan and its log are gone.
ZTShopDuplicatesReportDialog::~ZTShopDuplicatesReportDialog()
{
    // The viewer listens to the scan's log: it goes first.
    delete m_viewer;
    m_viewer = nullptr;
}

QString ZTShopDuplicatesReportDialog::statusText() const
{
    const std::optional<QString> &message = m_scan->status().message;
    return message ? *message : QStringLiteral("--");
}

// Reached through the progress callback handed to ZTDialog. The look depends on m_closing at the
// time of the call: a small spinner while closing, otherwise the white box with the animation and
// the scan's status.
QWidget *ZTShopDuplicatesReportDialog::makeProgress()
{
    using namespace shop_duplicates_report_dialog;
    if (m_closing)
        return new ZTCircularProgressIndicator(
            {.color = QColor(0xFF4CAF50), .size = 24, .strokeWidth = 4});
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("shopReportProgress"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white background on the box itself; a bare declaration would also
    // apply to the widgets inside it.
    box->setStyleSheet(QStringLiteral("#shopReportProgress { background: white; }"));
    box->setFixedSize(kProgressBoxWidth, kProgressBoxHeight);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(new ZTProcessingAnimation, 0, Qt::AlignHCenter);
    // Black on the white box, whatever the theme.
    m_status = new ZTText(
        statusText(),
        {.style = ZTTextStyle{.color = QColor(Qt::black), .fontSize = {}, .fontWeight = {}},
         .textAlign = Qt::AlignHCenter});
    column->addWidget(m_status, 0, Qt::AlignHCenter);
    return box;
}

// Export is hidden while the log is empty, since there is nothing to write. An export in progress
// also counts as busy, although it does not raise the overlay here.
void ZTShopDuplicatesReportDialog::refresh()
{
    const bool busy = m_scan->isProcessing() || m_closing || m_exporting;
    m_export->setVisible(m_scan->lineCount() > 0);
    for (ZTButton *button : {m_export, m_close, m_duplicates})
        button->setDisabled(busy);
}

void ZTShopDuplicatesReportDialog::ON_DuplicatesReport()
{
    if (m_scan->isProcessing() || m_closing)
        return;
    detach(m_scan->run(), "shop duplicates report");
}

void ZTShopDuplicatesReportDialog::ON_ExportClick()
{
    if (m_scan->isProcessing() || m_closing || m_exporting)
        return;
    m_exporting = true;
    refresh();
    QPointer<ZTShopDuplicatesReportDialog> self(this);
    // The pointer is passed as a parameter because parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension.
    detach(
        [](QPointer<ZTShopDuplicatesReportDialog> self) -> QCoro::Task<> {
            co_await self->m_scan->exportReport();
            // The dialog may have been destroyed during the export; then there is no flag left to
            // reset.
            if (!self)
                co_return;
            self->m_exporting = false;
            self->refresh();
        }(self),
        "shop report export");
}

void ZTShopDuplicatesReportDialog::ON_CloseClick()
{
    if (m_scan->isProcessing() || m_closing)
        return;
    // Set before setProcessing(), so that makeProgress() picks the small spinner instead of the
    // scan box.
    m_closing = true;
    setProcessing(true);
    refresh();
    m_answer.closeAfter(QStringLiteral("no"), m_services.closeDelay);
}

// Show events can come repeatedly; once m_window is known the rest is skipped. If no window is
// found, the next show tries again.
void ZTShopDuplicatesReportDialog::showEvent(QShowEvent *event)
{
    ZTDialog::showEvent(event);
    if (m_window)
        return;
    // The window the dialog lies over: its size is the measure.
    ZTModalWindow *modal = ZTModalWindow::of(this);
    m_window = modal ? modal->parentWidget() : parentWidget();
    if (m_window)
        m_window->installEventFilter(this);
    resizeToWindow();
}

bool ZTShopDuplicatesReportDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        resizeToWindow();
    return ZTDialog::eventFilter(watched, event);
}

void ZTShopDuplicatesReportDialog::resizeToWindow()
{
    const QSize window = m_window ? m_window->size() : QSize(1024, 768);
    const int room = 2 * kShadowMargin;
    // The shadow needs room on both sides, so the 80 percent are cut back only where two margins
    // take more than the remaining fifth. The lower bound of 1 keeps the limits positive for a
    // tiny window.
    setBoxSize(sizeFor(window).boundedTo(
        QSize(std::max(1, window.width() - room), std::max(1, window.height() - room))));
}

} // namespace zt
