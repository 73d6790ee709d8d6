/*
 * Asks for a date range and a file format, has the server build a history export for the given
 * records, and saves the resulting file. Form changes pass through ON_ValueChanged into m_start,
 * m_end and m_fileExtension, from which runExport later builds its request. Two members carry the
 * state: m_busy locks the form, and m_job is a token object whose deletion tells the waiting
 * coroutine that its result is no longer wanted. After each change of these, sync() must run to
 * bring buttons, form and progress area into line. The dialog answers "yes" when a file was saved
 * and "no" otherwise.
 */
#include "application/dialogs/zt_dna_history_export_dialog.h"

#include "application/dialogs/zt_dialog_options.h"
#include "application/dialogs/zt_dialog_parts.h"
#include "application/l10n/application_text.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/services/file_io.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

namespace zt {

namespace dna_history_export_dialog {

// QRgb is laid out as AARRGGBB, so the leading FF makes the colour opaque.
constexpr QRgb kProgressGreen = 0xFF198754;

// An empty field, or one holding another type than qint64, counts as 0.
qint64 timeOf(const FieldValue &value)
{
    const qint64 *time = std::get_if<qint64>(&value);
    return time ? *time : 0;
}

// What the history call needs, taken when Export was pressed.
struct HistoryRequest
{
    // Guarded pointers, because the request is still in use after suspensions during which client
    // or bus may be destroyed.
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    qint64 customerId = 0;
    qint64 userId = 0;
    ZTDateTime startDate;
    ZTDateTime endDate;
    QStringList fields;
    QList<qint64> ids;
    QString fileName;
    QString fileExtension;
    QString locale;
    // The same address is given to follow(), which is how the job's messages are matched to this
    // request.
    QString address;
};

// Sends the request; true when the server took it. A failure is reported here, and noted.
QCoro::Task<bool> sendHistoryRequest(HistoryRequest request, std::shared_ptr<bool> failed)
{
    // The request is a by-value parameter and so lives in the coroutine frame; it stays valid even
    // if the dialog is closed during the call.
    const QPointer<Client> client = request.client;
    if (!client) {
        *failed = true;
        co_return false;
    }
    // The lambda holds its own copies of client and request, so it doesn't depend on the caller's
    // variables.
    const CallResult<void> answer = co_await ZTClientCallMixin::doClientCall(
        [client, request] {
            return client->corvaneDnaUtilities.getHistoryChanges(
                request.customerId, request.userId, request.startDate, request.endDate,
                request.fields, request.ids, request.fileName, request.fileExtension,
                request.locale, request.address);
        },
        QStringLiteral("getHistoryChanges(%1 ids)").arg(request.ids.size()));
    if (answer.isFailed()) {
        *failed = true;
        // The bus may have gone during the call; the failure is then noted in *failed without
        // being reported.
        if (request.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*request.bus, *answer.failure());
        co_return false;
    }
    co_return true;
}

} // namespace dna_history_export_dialog

// The names "start" and "end" have to match the record fields that the constructor fills and
// ON_ValueChanged reads.
QList<CorvaneMetadataDefinition> ZTDnaHistoryExportDialog::optionDefinitions()
{
    using dialog_options::option;
    CorvaneMetadataDefinition start =
        option(QStringLiteral("Z01"), QStringLiteral("start"),
               &ApplicationText::dnaHistoryExportStart, QStringLiteral("DateInput"));
    start.settings = dialog_options::requiredSettings();
    CorvaneMetadataDefinition end =
        option(QStringLiteral("Z02"), QStringLiteral("end"), &ApplicationText::dnaHistoryExportEnd,
               QStringLiteral("DateInput"));
    end.settings = dialog_options::requiredSettings();
    const CorvaneMetadataDefinition format =
        dialog_options::formatOption(QStringLiteral("HTML (html)"));
    return {start, end, format};
}

ZTDnaHistoryExportDialog::ZTDnaHistoryExportDialog(QList<qint64> recordIds, Services services,
                                                   QWidget *parent)
    : ZTDialog({.width = services.width}, parent)
    , m_recordIds(std::move(recordIds))
    , m_services(std::move(services))
    , m_answer(this)
{
    m_start = now();
    // Copied rather than read from the clock again, so both ends start equal and m_start > m_end
    // is false.
    m_end = m_start;
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    // The record gets its values before the form is built on it, so the form opens with the same
    // range and extension as the members.
    record->setField(QStringLiteral("start"), m_start);
    record->setField(QStringLiteral("end"), m_end);
    record->setField(QStringLiteral("fileExtension"), m_fileExtension);
    m_container = dialog_options::optionForm(
        m_services.context, record, m_services.definitions, optionDefinitions(),
        calling(this, &ZTDnaHistoryExportDialog::ON_ValueChanged));

    // Below the form while busy: the animation, the job's message and its progress.
    m_progress = new QWidget;
    auto *column = tightColumn(m_progress);
    column->addSpacing(20);
    column->addWidget(new ZTProcessingAnimation(m_progress), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_message = new QLabel;
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_message);
    m_bar = new ZTLinearProgressIndicator(
        {.color = QColor::fromRgba(dna_history_export_dialog::kProgressGreen),
         .value = 0,
         .maximum = 0,
         .width = kBarWidth});
    column->addWidget(m_bar, 0, Qt::AlignHCenter);
    m_progress->setVisible(false);
    showProgress({});

    // The separator belongs to this text, so without selected records both the count and the comma
    // disappear.
    m_selection =
        new ZTText(m_recordIds.isEmpty() ? QString()
                                         : ApplicationText::current().dnaHistoryExportSelected(
                                               QString::number(m_recordIds.size())) +
                                               QStringLiteral(", "));
    m_selection->setVisible(!m_recordIds.isEmpty());
    m_days = new ZTText(QString());
    m_cancel = new ZTCancelButton(
        {.onPressed = calling(this, &ZTDnaHistoryExportDialog::ON_CancelClick), .withLabel = true});
    m_export = new ZTExportButton(
        {.onPressed = calling(this, &ZTDnaHistoryExportDialog::ON_ExportClick), .withLabel = true});
    // The two texts read as one: "2 Selected, 3 Days".
    auto *texts = new QWidget;
    auto *row = tightRow(texts);
    row->addWidget(m_selection);
    row->addWidget(m_days);
    auto *footer = new ZTDialogFooter(
        {.children = {texts, ZTDialogFooter::flexibleSpace(), m_cancel, m_export}});
    setParts(new ZTDialogHeader(currentText(&ApplicationText::dnaHistoryExportTitle)),
             new ZTDialogBody({.children = {m_container, m_progress}, .flex = 0}), footer);
    followFooterTextColor(footer, {m_selection, m_days});
    // Last, because sync() touches the buttons, the container and the progress area, which must
    // all exist by then.
    sync();
}

ZTDnaHistoryExportDialog::~ZTDnaHistoryExportDialog()
{
    // Deleting the token here clears the QPointer copies held by a running export while the
    // dialog's members still exist. With no job, data() is null and delete does nothing.
    delete m_job.data();
}

// A clock given in the services replaces the system clock; the result is in milliseconds since the
// epoch, the unit of the date fields.
qint64 ZTDnaHistoryExportDialog::now() const
{
    return (m_services.now ? m_services.now() : QDateTime::currentDateTime()).toMSecsSinceEpoch();
}

QString ZTDnaHistoryExportDialog::fileName() const
{
    return ZTDnaHistoryExport::fileName(
        m_services.customerName, m_services.folderName,
        m_services.now ? m_services.now() : QDateTime::currentDateTime(), m_fileExtension);
}

void ZTDnaHistoryExportDialog::ON_ValueChanged()
{
    // While busy the form no longer counts: the running request was built from the earlier values.
    if (!m_container || m_busy)
        return;
    const ZTMetadataFetchResult data = m_container->fetchData();
    if (!data.record)
        return;
    using dna_history_export_dialog::timeOf;
    // A cleared date arrives here as 0, and range() turns both dates and the current time into the
    // range that counts.
    const ZTDnaHistoryExport::Range range =
        ZTDnaHistoryExport::range(timeOf(data.record->getField(QStringLiteral("start"))),
                                  timeOf(data.record->getField(QStringLiteral("end"))), now());
    m_start = range.start;
    m_end = range.end;
    const FieldValue extension = data.record->getField(QStringLiteral("fileExtension"));
    // An empty or missing extension leaves the last one in place, so the file name has one to use.
    if (const QString *text = std::get_if<QString>(&extension); text && !text->isEmpty())
        m_fileExtension = *text;
    // A cleared or swapped date shows as it counts.
    if (ZTRecordEditSession *session = m_container->session()) {
        // Just a value that differs is written back, so a pass over an already adjusted record
        // writes nothing and causes no further change.
        if (timeOf(session->value(QStringLiteral("start"))) != m_start)
            session->setValue(QStringLiteral("start"), m_start);
        if (timeOf(session->value(QStringLiteral("end"))) != m_end)
            session->setValue(QStringLiteral("end"), m_end);
    }
    m_days->setText(ZTDnaHistoryExport::dayCountText(CorvaneText::current(), range.days));
    sync();
}

void ZTDnaHistoryExportDialog::sync()
{
    // Without an effective customer or an own record there is no one to export for.
    const bool mayExport = m_services.customerId > 0 && m_services.userId.has_value();
    // Equal start and end are allowed; the request spans from startOfDay to endOfDay.
    m_export->setDisabled(m_busy || !mayExport || m_start > m_end);
    // Cancel stays while the job runs; only a closing dialog takes no second answer.
    m_cancel->setDisabled(m_answer.isAnswered() || (m_busy && !m_job));
    m_container->setEnabled(!m_busy);
    // Busy without a job means the dialog is closing, and then no progress is shown.
    m_progress->setVisible(m_busy && m_job);
}

void ZTDnaHistoryExportDialog::showProgress(const ZTDnaHistoryExport::Progress &progress)
{
    m_message->setText(progress.message.isEmpty() ? QStringLiteral("--") : progress.message);
    m_bar->setMaximum(progress.maximum);
    m_bar->setValue(progress.current);
}

void ZTDnaHistoryExportDialog::setBusy()
{
    m_busy = true;
    sync();
}

void ZTDnaHistoryExportDialog::ON_CancelClick()
{
    if (m_answer.isAnswered())
        return;
    ZTTracerMixin::trace(logger());
    // A job under way is given up: its file is not fetched.
    delete m_job.data();
    // Set even when no export ran, so the form and Export stay locked during the cancel delay.
    m_busy = true;
    m_answer.closeAfter(QStringLiteral("no"), m_services.cancelDelay);
    sync();
}

void ZTDnaHistoryExportDialog::ON_ExportClick()
{
    if (m_busy || m_export->isDisabledButton())
        return;
    ZTTracerMixin::trace(logger());
    // The token must exist before setBusy(), because sync() reads it: without it Cancel would be
    // disabled and the progress area hidden.
    m_job = new QObject(this);
    setBusy();
    detach(runExport(), "DNA history export");
}

void ZTDnaHistoryExportDialog::finish(bool saved)
{
    if (m_answer.isAnswered())
        return;
    // The token goes before sync(), so the progress area disappears. m_busy is left true on
    // purpose, which keeps the form locked until the dialog closes.
    delete m_job.data();
    m_answer.closeAfter(saved ? QStringLiteral("yes") : QStringLiteral("no"),
                        std::chrono::milliseconds(0));
    sync();
}

QCoro::Task<> ZTDnaHistoryExportDialog::runExport()
{
    QPointer<ZTDnaHistoryExportDialog> self(this);
    // One fresh address per job.
    m_address = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The whole request is put together before the first suspension, so one consistent set of
    // values goes to the server.
    dna_history_export_dialog::HistoryRequest request{
        .client = m_services.client,
        .bus = m_services.bus,
        .customerId = m_services.customerId,
        .userId = m_services.userId.value_or(0),
        .startDate = ZTDnaHistoryExport::startOfDay(m_start),
        .endDate = ZTDnaHistoryExport::endOfDay(m_end),
        .fields = {QStringLiteral("name"), m_services.branchField},
        .ids = m_recordIds,
        .fileName = fileName(),
        .fileExtension = m_fileExtension,
        .locale = m_services.locale,
        .address = m_address};
    // Local copies live in the coroutine frame and can be read after the dialog, and with it
    // m_services, is gone.
    const QPointer<QObject> job = m_job;
    const QPointer<FileIo> files = m_services.files;
    const QPointer<ZTEventBus> bus = m_services.bus;
    const QString statusId = m_services.statusId;
    // Shared with the sending coroutine, which sets it on failure. It separates a failed call from
    // a job that stopped answering, since follow() returns no result for either.
    auto failed = std::make_shared<bool>(false);
    const std::optional<CorvaneStorageDescriptionResult> result =
        co_await ZTDnaHistoryExport::follow(
            {.bus = bus,
             .address = request.address,
             .silence = m_services.silence,
             .onProgress =
                 [self](const ZTDnaHistoryExport::Progress &progress) {
                     if (self)
                         self->showProgress(progress);
                 },
             .owner = job},
            [request, failed] {
                return dna_history_export_dialog::sendHistoryRequest(request, failed);
            });
    // Cancelled (or gone): Cancel answers.
    if (!self || !job)
        co_return;
    if (!result) {
        // A failed call was reported as it failed; a job that went silent is reported here.
        if (!*failed && bus)
            bus->fire(SimpleErrorEvent{ApplicationText::current().dnaHistoryExportSilent(),
                                       std::nullopt});
        finish(false);
        co_return;
    }
    // Stays false when the file service is gone, the returned path is empty or a FileSaveError is
    // thrown; each of these ends in the answer "no".
    bool saved = false;
    if (files) {
        try {
            // FileIo keeps the server's own name, made safe, and tells the user.
            const QString path = co_await files->writeUploadToDownloadFolder(statusId, *result);
            saved = !path.isEmpty();
        } catch (const FileSaveError &error) {
            logger().log(Level::WARNING, QStringLiteral("history export not saved: ") +
                                             QString::fromUtf8(error.what()));
        }
    }
    // Checked again because writing the file suspends too: Cancel may have deleted the token
    // meanwhile and given its own answer.
    if (self && job)
        self->finish(saved);
}

} // namespace zt
