/*
 * Asks which users or files to export and in which format, has the server build the spreadsheet
 * and saves it to the download folder. The form edits a dummy record; each change is read back
 * into m_choice, and the counts line, the ids, the fields and the file name are all derived from
 * m_choice and m_inputs. Cancel and export both pass through setBusy(), which is not undone here,
 * so whichever is pressed first decides how the dialog ends. The answer is "yes" only when saving
 * returned a path, otherwise "no".
 */
#include "application/dialogs/zt_spreadsheet_export_dialog.h"

#include "application/dialogs/zt_dialog_options.h"
#include "application/dialogs/zt_dialog_parts.h"
#include "application/l10n/application_text.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/services/file_io.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_container.h"

namespace zt {

// The names "filtered" and "selected" are the keys under which the constructor presets the record
// and ON_ValueChanged() reads it; they have to stay the same in all three places.
QList<CorvaneMetadataDefinition> ZTSpreadsheetExportDialog::optionDefinitions()
{
    using dialog_options::option;
    const CorvaneMetadataDefinition format = dialog_options::formatOption(QStringLiteral("HTML"));
    return {option(QStringLiteral("Z01"), QStringLiteral("filtered"),
                   &ApplicationText::spreadsheetExportFiltered, QStringLiteral("CheckBox")),
            option(QStringLiteral("Z02"), QStringLiteral("selected"),
                   &ApplicationText::spreadsheetExportSelected, QStringLiteral("CheckBox")),
            format};
}

// The base class is initialised first, so services.width is read before services is moved into
// m_services. The body reads the member.
ZTSpreadsheetExportDialog::ZTSpreadsheetExportDialog(ZTSpreadsheetExportOptions::Inputs inputs,
                                                     Services services, QWidget *parent)
    : ZTDialog({.width = services.width, .height = kHeight}, parent)
    , m_inputs(std::move(inputs))
    , m_services(std::move(services))
    , m_answer(this)
{
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    // The fields are filled before the form is built on the record. The format starts from
    // m_choice, so form and choice agree on it before the first change.
    record->setField(QStringLiteral("filtered"), false);
    record->setField(QStringLiteral("selected"), false);
    record->setField(QStringLiteral("fileExtension"), m_choice.fileExtension);
    m_container = dialog_options::optionForm(
        m_services.context, record, m_services.definitions, optionDefinitions(),
        calling(this, &ZTSpreadsheetExportDialog::ON_ValueChanged));
    m_counts = new ZTText(countsText());
    m_cancel = new ZTCancelButton(
        {.onPressed = calling(this, &ZTSpreadsheetExportDialog::cancel), .withLabel = true});
    m_export =
        new ZTExportButton({.onPressed = calling(this, &ZTSpreadsheetExportDialog::ON_ExportClick),
                            .withLabel = true});
    auto *footer = new ZTDialogFooter(
        {.children = {m_counts, ZTDialogFooter::flexibleSpace(), m_cancel, m_export}});
    setParts(new ZTDialogHeader(currentText(&ApplicationText::spreadsheetExportTitle)),
             new ZTDialogBody({.children = {m_container}}), footer);
    followFooterTextColor(footer, {m_counts});
}

ZTSpreadsheetExportDialog::~ZTSpreadsheetExportDialog() = default;

QString ZTSpreadsheetExportDialog::countsText() const
{
    return ZTSpreadsheetExportOptions::countsText(CorvaneText::current(), m_inputs, m_choice);
}

// The time comes from m_services.now when one is supplied, which makes the name predictable for a
// caller with its own clock; otherwise the system clock is used.
QString ZTSpreadsheetExportDialog::fileName() const
{
    return ZTSpreadsheetExportOptions::fileName(
        m_inputs.kind, m_services.customerName, m_services.folderName,
        m_services.now ? m_services.now() : QDateTime::currentDateTime(), m_choice.fileExtension);
}

void ZTSpreadsheetExportDialog::ON_ValueChanged()
{
    // A change reported before the constructor has assigned m_container has no form to read.
    if (!m_container)
        return;
    const ZTMetadataFetchResult data = m_container->fetchData();
    // Without a record the previous choice stays in force, and the counts are written again from
    // it.
    if (data.record) {
        m_choice.filtered =
            dialog_options::boolOf(data.record->getField(QStringLiteral("filtered")));
        m_choice.selected =
            dialog_options::boolOf(data.record->getField(QStringLiteral("selected")));
        const FieldValue extension = data.record->getField(QStringLiteral("fileExtension"));
        // A value that is not a string, or an empty one, leaves the last extension in place, so
        // clearing the field does not wipe the format used for the file name and the server call.
        if (const QString *text = std::get_if<QString>(&extension); text && !text->isEmpty())
            m_choice.fileExtension = *text;
    }
    m_counts->setText(countsText());
    // The message counts every cached record again: built only when it is written.
    if (logger().isLoggable(Level::INFO))
        ZTTracerMixin::trace(
            logger(), QStringLiteral("maximumColumnCount: %1, fields: %2")
                          .arg(ZTSpreadsheetExportOptions::maximumColumnCount(m_inputs, m_choice))
                          .arg(ZTSpreadsheetExportOptions::fieldsToRender(m_inputs).join(u',')));
}

// The flag turns away further presses in cancel() and ON_ExportClick(), so a double click leads to
// one export and one answer.
void ZTSpreadsheetExportDialog::setBusy()
{
    m_busy = true;
    m_export->setDisabled(true);
    m_cancel->setDisabled(true);
    setProcessing(true);
}

void ZTSpreadsheetExportDialog::cancel()
{
    if (m_busy)
        return;
    setBusy();
    m_answer.closeAfter(QStringLiteral("no"), m_services.cancelDelay);
}

void ZTSpreadsheetExportDialog::ON_ExportClick()
{
    if (m_busy)
        return;
    setBusy();
    detach(runExport(), "spreadsheet export");
}

void ZTSpreadsheetExportDialog::finish(bool saved)
{
    m_answer.closeAfter(saved ? QStringLiteral("yes") : QStringLiteral("no"),
                        std::chrono::milliseconds(0));
}

// What the export needs is copied into locals before the first co_await, because the dialog may be
// destroyed while the server works. After each wait self is checked before the dialog is used
// again.
QCoro::Task<> ZTSpreadsheetExportDialog::runExport()
{
    QPointer<ZTSpreadsheetExportDialog> self(this);
    const QPointer<Client> client = m_services.client;
    const QPointer<FileIo> files = m_services.files;
    ZTEventBus *bus = m_services.bus;
    const bool users = m_inputs.kind == Kind::users;
    const qint64 customerId = m_services.customerId;
    const QList<qint64> ids = ZTSpreadsheetExportOptions::idsToSend(m_inputs, m_choice);
    const QString extension = m_choice.fileExtension;
    QList<JsonBlob> headers;
    for (const JsonMapPtr &row : ZTSpreadsheetExportOptions::exportHeaders(m_inputs))
        headers.append(JsonBlob(*row));
    // The field list is sent only for an export of the selected records; in the other cases the
    // server gets an empty list.
    const QStringList fields =
        m_choice.selected ? ZTSpreadsheetExportOptions::fieldsToRender(m_inputs) : QStringList();
    const QString locale = m_services.locale;
    // The name is made before the call, so the time passed for it is that of the click and not
    // that of the server's answer.
    const QString name = fileName();
    const QString statusId = m_services.statusId;
    if (!client) {
        finish(false);
        co_return;
    }
    // The lambda captures copies and depends on nothing in the dialog. Both persisters take the
    // same arguments; the kind of the inputs decides which one is called.
    auto answer = co_await ZTClientCallMixin::doClientCall(
        [client, users, customerId, ids, extension, headers, fields, locale] {
            return users ? client->corvaneUserPersister.export_(customerId, ids, extension, headers,
                                                                fields, locale)
                         : client->corvaneFilePersister.export_(customerId, ids, extension, headers,
                                                                fields, locale);
        },
        QStringLiteral("export(%1 ids)").arg(ids.size()));
    // With the dialog gone, the answer is dropped and no file is written.
    if (!self)
        co_return;
    if (answer.isFailed()) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *answer.failure());
        finish(false);
        co_return;
    }
    // The call succeeded but brought no value: the user is told that there is nothing to download,
    // and the dialog ends as not saved.
    if (!answer) {
        if (bus)
            bus->fire(SimpleErrorEvent{SharedText::current().nothingToDownload(), std::nullopt});
        finish(false);
        co_return;
    }
    bool saved = false;
    // If the file service has gone in the meantime, saved stays false and the dialog answers "no".
    if (files) {
        try {
            // FileIo makes the name safe, saves and tells the user.
            const QString path =
                co_await files->writeUploadToDownloadFolder(statusId, *answer, name);
            // An empty path means that no file was written, even though no exception was thrown.
            saved = !path.isEmpty();
        } catch (const FileSaveError &error) {
            logger().log(Level::WARNING,
                         QStringLiteral("export not saved: ") + QString::fromUtf8(error.what()));
        }
    }
    // A dialog closed during the write does not stop the saving; just the answer is left out.
    if (self)
        self->finish(saved);
}

} // namespace zt
