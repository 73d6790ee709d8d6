/*
 * Uploads bytes in three steps: the server describes where they go, CorvaneFileUploader sends
 * them, and the server verifies them. For persistent storage recordUpload() then finds or inserts
 * the file record and marks imposition templates. categorize() is a separate pass that needs the
 * resulting file id; it moves an uploaded PDF into a subfolder named after its trim box size.
 * Calls wrapped in ZT_UPLOAD_CALL throw when they fail, whereas a negative answer becomes an
 * unsuccessful response in upload() and, once categorize() has begun writing the file, an
 * UploadError.
 */
#include "core/services/upload_service.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/services/file_download_service.h"
#include "l10n/corvane_text.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/pdf_rect.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QUuid>

namespace zt {

namespace {

// The answer of one wrapped call; a failure goes on to the caller as its own error.
template <class T>
QCoro::Task<T> answerOf(QCoro::Task<CallResult<T>> call)
{
    CallResult<T> result = co_await std::move(call);
    if (const CallFailure *failure = result.failure())
        failure->rethrow();
    // For an optional T an empty answer is a proper outcome, such as a record that was not found,
    // and becomes nullopt; other types need a value here.
    if constexpr (client_call_detail::isOptional<T>)
        co_return std::move(result).toOptional();
    else
        co_return std::move(result).value();
}

// The lambda captures by reference, so the task has to be awaited where it is made, while the
// locals named in the call still exist. The method name becomes the description of the call.
#define ZT_UPLOAD_CALL(method, ...)                                                                \
    answerOf(ZTClientCallMixin::doClientCall([&] { return __VA_ARGS__; }, QStringLiteral(method)))

// Goes by the last extension, ignoring case: "scan.PDF" counts, while "a.pdf.zip" and a bare "pdf"
// do not.
bool isPdfName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && name.mid(dot + 1).compare(u"pdf", Qt::CaseInsensitive) == 0;
}

// Repeats the caller's name and size, not the server's. A file id of 0 stands for no known record,
// which can go together with success.
UploadResponse response(bool success, const UploadArguments &args, qint64 fileId,
                        std::optional<CorvaneStorageDescriptionResult> description = {})
{
    return UploadResponse{success, args.name, fileId, args.fileSize, std::move(description)};
}

// The record of a verified persistent upload under the server's name, made when missing; a
// PDF that is an imposition template gets its definitions. None when a write was refused.
QCoro::Task<std::optional<CorvaneFile>> recordUpload(Client &client, const UploadArguments &args,
                                                     const QString &storedName)
{
    const qint64 customerId = args.customerId;
    const qint64 parentId = args.parentId;
    // The search uses the name from the upload description, under which the insert below also
    // writes, so a repeated upload finds the earlier record and does not add a second one.
    std::optional<CorvaneFile> record = co_await ZT_UPLOAD_CALL(
        "findByName", client.corvaneFilePersister.findByName(customerId, parentId, storedName));
    if (!record) {
        CorvaneFile file = CorvaneFile::empty();
        file.active = true;
        file.createdAt = ZTDateTime::now();
        file.customerId = customerId;
        file.name = storedName;
        file.version = 0;
        file.parentId = parentId;
        file.sortKey = QString();
        const qint64 id = co_await ZT_UPLOAD_CALL(
            "insert", client.corvaneFilePersister.insert(file, args.withThumbnailsAndPreviews));
        if (id <= 0)
            co_return std::nullopt;
        // The insert gives back just an id; the record is read again so that the update below
        // works on what the server now holds.
        record = co_await ZT_UPLOAD_CALL(
            "findByName", client.corvaneFilePersister.findByName(customerId, parentId, storedName));
        if (!record)
            co_return std::nullopt;
    }
    // The definitions are extracted by file id, so the record has to exist by now. upload() has
    // also had the stored object verified before it comes here.
    if (isPdfName(record->name)) {
        const StorageId storage = storageIdOf(args.storageId);
        const qint64 fileId = record->id.value_or(0);
        const QString definition =
            co_await ZT_UPLOAD_CALL("extractTemplateDefinition",
                                    client.corvaneImpositionGenerator.extractTemplateDefinition(
                                        storage, customerId, fileId));
        const QString composer = co_await ZT_UPLOAD_CALL(
            "extractFilenameComposerDefinition",
            client.corvaneFilenameComposer.extractFilenameComposerDefinition(storage, customerId,
                                                                             fileId));
        if (definition.isEmpty() || definition == u"{}")
            co_return record; // no template: not saved again
        record->setField(QStringLiteral("_templateDefinition"), FieldValue(definition));
        record->setField(QStringLiteral("_filenameComposer"), FieldValue(composer));
        record->fileType = QStringLiteral("imposition");
    }
    // Reached by templates with their new fields and by names that are not PDFs, whether the
    // record was found or just made. A refusal here makes the whole upload count as failed,
    // although the object is already stored.
    const bool saved = co_await ZT_UPLOAD_CALL(
        "update", client.corvaneFilePersister.update(*record, args.withThumbnailsAndPreviews));
    if (!saved)
        co_return std::nullopt;
    co_return record;
}

} // namespace

UploadResponse UploadResponse::failed(const QString &name, qint64 fileSize)
{
    return UploadResponse{false, name, 0, fileSize, std::nullopt};
}

// toStdString() encodes as UTF-8, which uploadLocalFile() relies on when it reads what() back for
// the log.
UploadError::UploadError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

// Not a coroutine itself: the arguments move into the frame of upload(), which owns the bytes and
// the progress callback until the transfer ends.
QCoro::Task<UploadResponse> UploadService::doUpload(UploadArguments args)
{
    return upload(m_client, std::move(args));
}

QCoro::Task<bool>
UploadService::shouldCategorizeByTrimbox(const ZTCustomerCallbackProviders &providers,
                                         qint64 customerId, CorvaneFileStorageEnum storageId,
                                         qint64 folderId)
{
    return categorizes(m_client, providers, customerId, storageId, folderId);
}

QCoro::Task<> UploadService::doCategorizeByTrimbox(const ZTCustomerCallbackProviders &providers,
                                                   qint64 customerId, qint64 fileId,
                                                   CorvaneFileStorageEnum storageId)
{
    return categorize(m_client, providers, customerId, fileId, storageId);
}

QCoro::Task<UploadResponse> UploadService::upload(Client &client, UploadArguments args)
{
    const SharedText &texts = args.texts ? *args.texts : CorvaneText::current();
    // Checked before the first server call, so a file over the limit costs no traffic. A size
    // equal to the limit passes.
    if (args.fileSize > args.maxFileSize)
        throw UploadError(texts.uploadFileTooLarge(IntExtension::formatBytes(args.fileSize),
                                                   IntExtension::formatBytes(args.maxFileSize)));
    const qint64 customerId = args.customerId;

    // An existing name counts as success and nothing is sent. If the record disappears between the
    // two calls, the answer is still success, with file id 0.
    if (args.skipExisting) {
        const bool exists = co_await ZT_UPLOAD_CALL(
            "existsByName",
            client.corvaneFilePersister.existsByName(customerId, args.parentId, args.name, true));
        if (exists) {
            const std::optional<CorvaneFile> existing = co_await ZT_UPLOAD_CALL(
                "findByName",
                client.corvaneFilePersister.findByName(customerId, args.parentId, args.name));
            co_return response(true, args, existing ? existing->id.value_or(0) : 0);
        }
    }

    const std::optional<CorvaneStorageDescriptionResult> description = co_await ZT_UPLOAD_CALL(
        "getUploadDescription",
        client.corvaneStorage.getUploadDescription(storageIdOf(args.storageId), customerId,
                                                   args.parentId, args.name));
    if (!description)
        co_return response(false, args, 0);

    CorvaneFileUploader uploader(description->uploadDescriptionData, args.timeouts);
    const bool sent = co_await uploader.upload(client, args.bytes, args.onProgress);
    // The description goes along with failures from here on, so the caller can see where the bytes
    // were meant to go.
    if (!sent)
        co_return response(false, args, 0, description);
    const bool verified = co_await ZT_UPLOAD_CALL(
        "verifyUpload", client.corvaneStorage.verifyUpload(description->pathFragment));
    // The storage named in the server's description decides, not the requested one. Outside
    // persistent storage a verified upload is complete at this point: it has no file record, hence
    // success with id 0.
    if (!verified || description->storageId != CorvaneFileStorageEnum::persistent)
        co_return response(verified, args, 0, description);

    // The record comes after verification, so that no new record is made for bytes that did not
    // arrive.
    const std::optional<CorvaneFile> record =
        co_await recordUpload(client, args, description->name);
    if (!record)
        co_return response(false, args, 0, description);
    co_return response(true, args, record->id.value_or(0), description);
}

// Decides from the folder's path, as no file exists yet. categorize() asks the same callback again
// with the path of the file itself, so a yes here does not settle the matter.
QCoro::Task<bool> UploadService::categorizes(Client &client,
                                             const ZTCustomerCallbackProviders &providers,
                                             qint64 customerId, CorvaneFileStorageEnum storageId,
                                             qint64 folderId)
{
    if (storageId != CorvaneFileStorageEnum::persistent)
        co_return false;
    const QString path = co_await ZT_UPLOAD_CALL(
        "getPathFragment", client.corvaneFolderPersister.getPathFragment(customerId, folderId));
    // Without a callback nothing is categorized.
    co_return providers.categorizeUploadByTrimbox &&providers.categorizeUploadByTrimbox(path);
}

// Files an uploaded PDF under its trim box size. Conditions that do not hold end it quietly and
// leave the upload where it is. Once a target record exists, a refused move or verification is
// undone and then thrown, so the upload is not left half moved without notice.
QCoro::Task<> UploadService::categorize(Client &client,
                                        const ZTCustomerCallbackProviders &providers,
                                        qint64 customerId, qint64 fileId,
                                        CorvaneFileStorageEnum storageId)
{
    if (storageId != CorvaneFileStorageEnum::persistent)
        co_return;
    auto &files = client.corvaneFilePersister;
    auto &folders = client.corvaneFolderPersister;
    auto &storage = client.corvaneStorage;

    const std::optional<CorvaneFile> uploaded =
        co_await ZT_UPLOAD_CALL("findById", files.findById(customerId, fileId));
    if (!uploaded || !isPdfName(uploaded->name))
        co_return;
    const qint64 owner = uploaded->customerId;
    const QString ownPath =
        co_await ZT_UPLOAD_CALL("getPathFragment", files.getPathFragment(owner, fileId));
    if (!providers.categorizeUploadByTrimbox || !providers.categorizeUploadByTrimbox(ownPath))
        co_return;
    const CorvanePdfTrimboxResult box =
        co_await ZT_UPLOAD_CALL("getTrimbox", client.corvanePdfInfo.getTrimbox(owner, fileId));
    const PdfRect rect(box.llx, box.lly, box.urx, box.ury);
    // Written as a negated test so that NaN is refused too, for which "width <= 0" would be false.
    // A box with llx and urx both 10 has width 0 and gets no folder.
    if (!(rect.width() > 0 && rect.height() > 0))
        co_return;
    const QString folderName = rect.toDimensionsInMm();

    // The size folder sits inside the folder that holds the upload, and is reused when one of that
    // name is already there.
    std::optional<CorvaneFolder> folder = co_await ZT_UPLOAD_CALL(
        "findByName", folders.findByName(owner, uploaded->parentId, folderName));
    if (!folder) {
        CorvaneFolder made = CorvaneFolder::empty();
        made.name = folderName;
        made.customerId = owner;
        made.parentId = uploaded->parentId;
        const qint64 id = co_await ZT_UPLOAD_CALL("insert", folders.insert(made));
        if (id > 0)
            folder = co_await ZT_UPLOAD_CALL("findById", folders.findById(owner, id));
        if (!folder)
            co_return;
    }
    const qint64 folderId = folder->id.value_or(0);

    std::optional<CorvaneFile> target =
        co_await ZT_UPLOAD_CALL("findByName", files.findByName(owner, folderId, uploaded->name));
    // A file of the same name in the size folder is replaced: its record and id stay and the
    // stored object changes. This flag later decides whether undoing deletes the record and
    // whether the record is saved at the end.
    const bool replacing = target.has_value();
    if (!replacing) {
        // The new record is inserted before the object moves because the target path is looked up
        // by its id. Id and version start at 0, so that the copy is written as a record of its
        // own.
        CorvaneFile copy = *uploaded;
        copy.id = 0;
        copy.version = 0;
        copy.parentId = folderId;
        const qint64 id = co_await ZT_UPLOAD_CALL("insert", files.insert(copy, true));
        if (id <= 0)
            throw UploadError(
                QStringLiteral("The file record in %1 was not written").arg(folderName));
        copy.id = id;
        target = copy;
    }
    const qint64 targetId = target->id.value_or(0);
    const QString uploadPath =
        co_await ZT_UPLOAD_CALL("getPathFragment", files.getPathFragment(customerId, fileId));
    const QString targetPath =
        co_await ZT_UPLOAD_CALL("getPathFragment", files.getPathFragment(customerId, targetId));

    // The object at the target moves aside first (false: nothing is stored there), so a failed
    // rename or verification can put it back.
    const QString aside = targetPath + QStringLiteral(".replaced-") +
                          QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool movedAside = co_await ZT_UPLOAD_CALL("rename", storage.rename(targetPath, aside));
    // Restores the state before the move: the old object returns to its path, and a record made
    // here is deleted again. A record that was there before must stay, hence the test of
    // replacing. The captured locals outlive the task, as it is awaited in this function.
    const auto putBack = [&]() -> QCoro::Task<> {
        if (movedAside)
            co_await ZT_UPLOAD_CALL("rename", storage.rename(aside, targetPath));
        if (!replacing)
            co_await ZT_UPLOAD_CALL("delete", files.delete_(*target));
    };
    const bool renamed = co_await ZT_UPLOAD_CALL("rename", storage.rename(uploadPath, targetPath));
    if (!renamed) {
        co_await putBack();
        throw UploadError(QStringLiteral("The upload could not be moved to %1").arg(folderName));
    }
    const bool verified = co_await ZT_UPLOAD_CALL("verifyUpload", storage.verifyUpload(targetPath));
    if (!verified) {
        // The unverified object goes back first: that frees the target path, which putBack() needs
        // for the object set aside, and leaves the upload's own record with its object.
        co_await ZT_UPLOAD_CALL("rename", storage.rename(targetPath, uploadPath));
        co_await putBack();
        throw UploadError(
            QStringLiteral("The upload moved to %1 was not verified").arg(folderName));
    }
    // From here on nothing is undone. The old object had to be kept until the new one was
    // verified, since it was the sole way back.
    if (movedAside)
        co_await ZT_UPLOAD_CALL("delete", storage.delete_(aside));
    // The upload's record goes last, after its object has moved for good; removed earlier, a
    // failed move would leave an object without its record.
    const bool removed = co_await ZT_UPLOAD_CALL("delete", files.delete_(*uploaded));
    if (!removed)
        throw UploadError(QStringLiteral("The uploaded file record was not removed"));
    if (replacing) {
        // The kept record is saved with the previews flag set, as a new one was at its insert,
        // because its stored object is now another one.
        const bool saved = co_await ZT_UPLOAD_CALL("update", files.update(*target, true));
        if (!saved)
            throw UploadError(
                QStringLiteral("The file record in %1 was not saved").arg(folderName));
    }
}

#undef ZT_UPLOAD_CALL

} // namespace zt
