/*
 * Does the work around an editor's save: rebuilding the PDF of an inserted layout file, writing
 * the original back after a cancel, and fetching a launched file. rebuildInsertedLayout() chooses
 * between the server's generator, the job's formatter and an error event. cancelWriteBack() only
 * decides which record to send, and writeBack() sends the one it is given and reports a refusal.
 */
#include "core/file_system/zt_file_editor_save.h"

#include "core/enums/zt_enum_extensions.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_template_actions.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"

namespace zt {

namespace zt_file_editor_save {

const QString kGeneratorQueue = QStringLiteral("penrovaGenerator");

// The generator's rebuild runs on the server; only its failure comes back, on the bus.
QCoro::Task<> sendToGenerator(QPointer<Client> client, QPointer<ZTEventBus> bus, CorvaneFile file)
{
    if (!client)
        co_return;
    // Capturing by reference works because the call is awaited right here. The parameters
    // themselves are by value, since the caller detaches this coroutine and does not wait for it.
    const CallResult<void> sent = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvanePenrova.update(file); },
        QStringLiteral("rebuilding the PDF of layout file %1").arg(file.id.value_or(0)));
    if (sent.isFailed() && bus)
        ZTErrorHandlingMixin::doReportErrorResult(*bus, *sent.failure());
}

} // namespace zt_file_editor_save

namespace ZTFileEditorSave {

using namespace zt_file_editor_save;

bool rebuildsAfterInsert(const CorvaneFile &file)
{
    return file.fileType.value_or(QString()) == u"penrova";
}

QCoro::Task<ZTLayoutRebuildWay> rebuildInsertedLayout(ZTLayoutRebuildJob job)
{
    const qint64 id = job.inserted.id.value_or(0);
    if (!rebuildsAfterInsert(job.inserted) || !isRecordId(job.inserted.id))
        co_return ZTLayoutRebuildWay::none;
    // Without a client, or when the count fails, this stays at zero and is weighed together with
    // the generator flag.
    qint64 consumers = 0;
    if (QPointer<Client> client = job.client) {
        const CallResult<qint64> count = co_await ZTClientCallMixin::doClientCall(
            [&] { return client->corvaneRabbitMq.getConsumerCount(kGeneratorQueue); },
            QStringLiteral("Get consumer count for Penrova Generator queue"));
        consumers = count.valueOr(0);
    }
    if (ZTPdfFormatPlan::layoutsOnServer(job.generatorFlag, consumers)) {
        // The store may not have heard of the new file yet: it is asked for it.
        const RecordPtr<CorvaneFile> stored =
            job.files ? co_await job.files->fetchById(id) : RecordPtr<CorvaneFile>();
        // Not awaited: the way is returned while the rebuild is still being requested. If the
        // store has no record, the inserted one is sent.
        detach(sendToGenerator(job.client, job.bus, stored ? *stored : job.inserted),
               "rebuilding an inserted layout file's PDF");
        if (job.snackbar)
            job.snackbar(SharedText::of(job.language).pdfFormatRebuilding());
        co_return ZTLayoutRebuildWay::server;
    }
    if (job.formatter) {
        co_await job.formatter(QList<qint64>{id});
        co_return ZTLayoutRebuildWay::formatter;
    }
    // Neither way is open, so an error event names the file as unformatted. The result is none,
    // the same as for a file that needs no rebuild.
    ZTPdfFormatOutcome outcome;
    outcome.unformatted.append(job.inserted.name);
    if (job.bus)
        job.bus->fire(
            SimpleErrorEvent{outcome.message(SharedText::of(job.language)), std::nullopt});
    co_return ZTLayoutRebuildWay::none;
}

// Gives the opened content under the stored version, since an update checks the version. Opened at
// version 3 and stored at 5, the original is sent as 5; stored still at 3, nothing is sent.
std::optional<CorvaneFile> cancelWriteBack(const CorvaneFile &original, const CorvaneFile *stored,
                                           bool rendered)
{
    if (!rendered || !isRecordId(original.id) || !ZTFileTypesHelper::hasValidFileType(original) ||
        original.fileType.value_or(QString()) != u"blocks")
        return std::nullopt;
    // Only a version that moved can hold the rendered form: writing back the one opened would
    // only regenerate its previews.
    if (!stored || stored->id != original.id || stored->version == original.version)
        return std::nullopt;
    CorvaneFile sent = original;
    sent.version = stored->version;
    return sent;
}

QCoro::Task<> writeBack(ZTRecordPersister persister, QPointer<ZTEventBus> bus, CorvaneFile sent)
{
    if (!persister.update)
        co_return;
    const CallResult<bool> result =
        co_await persister.update(std::make_shared<const CorvaneFile>(std::move(sent)));
    if (!bus)
        co_return;
    // A failed call is reported as such, an answer other than true as a refused write, and success
    // stays silent.
    if (result.isFailed())
        ZTErrorHandlingMixin::doReportErrorResult(*bus, *result.failure());
    else if (!result.valueOr(false))
        bus->fire(SimpleErrorEvent{CorvaneText::current().fileWriteBackRefused(), std::nullopt});
}

QCoro::Task<std::shared_ptr<const IDatabaseObject>> fetchLaunched(QPointer<FilesStore> files,
                                                                  qint64 id)
{
    const RecordPtr<CorvaneFile> found = files ? co_await files->fetchById(id) : nullptr;
    co_return found;
}

} // namespace ZTFileEditorSave

} // namespace zt
