/*
 * Supplies the server calls for file records: validating, inserting, updating, syncing fields and
 * rendering an unsaved form as a volatile PDF. persister bundles the first three with the general
 * read into the functions a record editor calls, and afterStore gives the step to run once a
 * record is stored. Each call is a coroutine that copies what it sends into its own frame and
 * answers with a CallResult, so a missing client becomes a failed result instead of a crash. Only
 * the step after storing reports its failure on the event bus itself.
 */
#include "core/file_system/zt_file_record_calls.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/file_system/zt_file_record_rules.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

namespace zt {

namespace file_record_calls {

using Record = ZTRecordPersister::Record;

// Gives null for an empty record as well as for a record of another class. The pointer is borrowed
// and lasts only as long as the record is held.
const CorvaneFile *fileOf(const Record &record)
{
    return dynamic_cast<const CorvaneFile *>(record.get());
}

QCoro::Task<CallResult<CorvaneValidationResult>>
validateFile(QPointer<Client> client, Record record, QString locale, QString nameMessage)
{
    const CorvaneFile *typed = fileOf(record);
    // A record that is not a CorvaneFile gets the same failure as a missing client.
    if (!client || !typed)
        co_return failedWithoutClient<CorvaneValidationResult>();
    const CorvaneFile sent = *typed;
    // The lambda captures by reference, which works because sent and locale live in the
    // coroutine's frame until the awaited call is done.
    CallResult<CorvaneValidationResult> answer = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.validate(sent, locale); },
        QStringLiteral("validating CorvaneFile"));
    // Without an answer there is no report to add the name finding to, so the result goes back as
    // it came.
    if (!answer.isAnswered())
        co_return answer;
    CorvaneValidationResult result = std::move(answer).value();
    // The local name check adds to the server's findings and does not replace them, so the user
    // gets both at once.
    if (const std::optional<CorvaneValidationError> finding =
            ZTFileRecordRules::fileNameRule(sent, ZTFileRecordRules::pdfFileTypes(), nameMessage))
        result.report.append(*finding);
    co_return CallResult<CorvaneValidationResult>::answered(std::move(result));
}

QCoro::Task<CallResult<qint64>> insertFile(QPointer<Client> client, Record record)
{
    const CorvaneFile *typed = fileOf(record);
    if (!client || !typed)
        co_return failedWithoutClient<qint64>();
    const CorvaneFile sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.insert(sent, true); },
        QStringLiteral("inserting CorvaneFile"));
}

QCoro::Task<CallResult<bool>> updateFile(QPointer<Client> client, Record record)
{
    const CorvaneFile *typed = fileOf(record);
    if (!client || !typed)
        co_return failedWithoutClient<bool>();
    const CorvaneFile sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.update(sent, true); },
        QStringLiteral("updating CorvaneFile"));
}

QCoro::Task<> syncStored(QPointer<Client> client, QPointer<ZTEventBus> bus,
                         std::shared_ptr<const IDatabaseObject> stored, ZTSaveKind kind)
{
    const CorvaneFile *file = fileOf(stored);
    // An insert needs no sync here; only an update goes on.
    if (kind != ZTSaveKind::update || !file)
        co_return;
    // Thumbnails and previews are asked for with the file type "blocks" alone; a file without a
    // type counts as another type.
    const bool previews = file->fileType.value_or(QString()) == u"blocks";
    const CallResult<void> result = co_await ZTFileRecordCalls::syncFields(
        client, file->customerId, file->id.value_or(0), previews);
    // The task returns nothing, so the bus is the only way out for a failure, and without a bus it
    // is dropped.
    if (result.isFailed() && bus)
        ZTErrorHandlingMixin::doReportErrorResult(*bus, *result.failure());
}

} // namespace file_record_calls

namespace ZTFileRecordCalls {

using namespace file_record_calls;

ZTRecordPersister persister(QPointer<Client> client, std::function<QString()> nameMessage)
{
    ZTRecordPersister persister;
    // nameMessage is called at each validation, so the text is the one current at that moment.
    // Without it the finding is still added, with an empty message. The lambda is no coroutine
    // itself: it hands copies to validateFile, whose frame keeps them after the lambda has
    // returned.
    persister.validate = [client, nameMessage](Record record, QString locale) {
        return validateFile(client, std::move(record), std::move(locale),
                            nameMessage ? nameMessage() : QString());
    };
    persister.insert = [client](Record record) { return insertFile(client, std::move(record)); };
    persister.update = [client](Record record) { return updateFile(client, std::move(record)); };
    // A refused update asks for the stored version: someone else may have changed the file.
    persister.read = ZTRecordPersister::of(EntityClass::CorvaneFile, client).read;
    return persister;
}

std::function<QCoro::Task<>(std::shared_ptr<const IDatabaseObject>, ZTSaveKind)>
afterStore(QPointer<Client> client, QPointer<ZTEventBus> bus)
{
    // client and bus are held as QPointer, so if either is deleted before the save ends,
    // syncStored sees null.
    return [client, bus](std::shared_ptr<const IDatabaseObject> stored, ZTSaveKind kind) {
        return syncStored(client, bus, std::move(stored), kind);
    };
}

QCoro::Task<CallResult<void>> syncFields(QPointer<Client> client, qint64 customerId, qint64 id,
                                         bool withThumbnailsAndPreviews)
{
    if (!client)
        co_return failedWithoutClient<void>();
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] {
            return client->corvaneFilePersister.syncFieldsById(customerId, id,
                                                               withThumbnailsAndPreviews);
        },
        QStringLiteral("syncing the fields of CorvaneFile"));
}

QCoro::Task<CallResult<bool>> renderVolatile(QPointer<Client> client, qint64 customerId,
                                             CorvaneFile file, QString locale)
{
    if (!client)
        co_return failedWithoutClient<bool>();
    const CallResult<CorvaneValidationResult> checked = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.validate(file, locale); },
        QStringLiteral("validating CorvaneFile"));
    // Only a failed call stops the rendering; the findings inside an answered report are not
    // looked at here.
    if (checked.isFailed())
        co_return CallResult<bool>::failed(*checked.failure());
    // Asked a second time because the client may have been deleted while the validation was
    // awaited.
    if (!client)
        co_return failedWithoutClient<bool>();
    const qint64 parentId = file.parentId.value_or(0);
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvanePdflibBlocks.toVolatilePDF(customerId, parentId, file); },
        QStringLiteral("rendering CorvaneFile %1 as a volatile PDF").arg(file.id.value_or(0)));
}

} // namespace ZTFileRecordCalls

} // namespace zt
