/*
 * Turns a selection of files or a folder into one storage answer from the server and hands it to
 * `FileIo` to be written to the download folder. `download` picks the way by the selection's
 * focus; both ways first settle who asks through `transferCaller` and end in `save`, which sorts
 * failed, empty and usable answers. A single file is a plain call, while several files or a folder
 * go through `archive`, which runs the request under a talkback job and can time out. Questions to
 * the user come before the archive request, since their answers are arguments of it.
 */
#include "core/file_system/zt_file_transfer.h"

#include "core/file_system/zt_file_selection.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/services/file_io.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/client/client.h"

namespace zt {

namespace {

const QString kZipStatus = QStringLiteral("zip");

using StorageAnswer = CallResult<std::optional<CorvaneStorageDescriptionResult>>;

ZTFlowQuestion transferQuestion(QString title, QString question)
{
    return ZTFlowQuestion{.title = std::move(title),
                          .question = std::move(question),
                          .icon = ZTControlIcons::restart,
                          .warning = true};
}

// The archive request under its job: its lines while it runs, its answer (or a time-out) in
// the state the call shares.
QCoro::Task<std::optional<StorageAnswer>>
archive(ZTTalkbackJob &job, std::function<QCoro::Task<StorageAnswer>(QString address)> request)
{
    // Shared with the request's lambda, so a request that outlives the wait still writes to live
    // memory and not to the frame of this coroutine. It starts as `nothing`, so it can be read
    // whatever the request did.
    auto outcome = std::make_shared<StorageAnswer>(StorageAnswer::nothing());
    const bool answered =
        co_await job.follow([request = std::move(request), address = job.address(),
                             outcome]() -> QCoro::Task<> { *outcome = co_await request(address); });
    // Comes before the time-out test, so the job is finished on both ways out.
    job.finish();
    // `nullopt` stands for the time-out alone. A failed or empty answer is still an answer, so
    // callers test the optional first and leave the rest to `save`.
    if (!answered)
        co_return std::nullopt;
    co_return *outcome;
}

// Who asks for the download: none, with nothing asked, without a selection, a client or a user
// record; a missing user record is said, as the server keeps downloads per user.
struct TransferCaller
{
    QPointer<Client> client;
    qint64 customerId = 0;
    qint64 userId = 0;
};
std::optional<TransferCaller> transferCaller(const ZTDrawerFlowContext &context,
                                             const ZTSelection &selection)
{
    // The order decides what the user hears: with neither a selection nor a user record, the user
    // record is not mentioned. `downloadFolder` takes the first id without a test of its own and
    // relies on this check.
    if (!ZTSelectionLock::checkSelectionNotEmpty(context.lock, selection))
        return std::nullopt;
    if (!context.lock.client)
        return std::nullopt;
    if (!context.lock.userId) {
        context.fireError(context.texts().downloadWithoutUser());
        return std::nullopt;
    }
    return TransferCaller{context.lock.client, context.lock.customerId, *context.lock.userId};
}

} // namespace

// The parameters come by value because a coroutine's reference parameters could dangle once it
// suspends.
QCoro::Task<> ZTFileTransfer::save(ZTDrawerFlowContext context, QPointer<FileIo> files,
                                   StorageAnswer answer)
{
    // Failure is tested before emptiness, so the server's error is reported rather than the plain
    // message that there is nothing to download.
    if (answer.isFailed()) {
        if (context.lock.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*context.lock.bus, *answer.failure());
        co_return;
    }
    if (!answer) {
        context.fireError(context.texts().nothingToDownload());
        co_return;
    }
    if (!files)
        co_return;
    // A task passes on its exception when it is awaited, so the `co_await` has to stand inside the
    // `try`. Only `FileSaveError` ends here, in the log; other exceptions go on to whoever awaits
    // `save`.
    try {
        // FileIo makes the server's name safe, saves and tells the user.
        auto writing = files->writeUploadToDownloadFolder(context.applicationId, *answer);
        co_await std::move(writing);
    } catch (const FileSaveError &error) {
        logger().log(Level::WARNING,
                     QStringLiteral("download not saved: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> ZTFileTransfer::download(ZTDrawerFlowContext context, Download download)
{
    ZTTracerMixin::trace(logger());
    if (focusOf(download.selection) == FileSystemFocusMode::folders)
        co_await downloadFolder(std::move(context), std::move(download));
    else
        co_await downloadFiles(std::move(context), std::move(download));
}

QCoro::Task<> ZTFileTransfer::downloadFiles(ZTDrawerFlowContext context, Download download)
{
    const std::optional<TransferCaller> caller = transferCaller(context, download.selection);
    if (!caller)
        co_return;
    const auto [client, customerId, userId] = *caller;
    const QList<qint64> ids = download.selection.ids;
    // One id needs no archive: ids {7} lead to `createFromFileId` with 7, without a job, a
    // question or a time-out, while {7, 9} go on to the archive below.
    if (ids.size() == 1) {
        const qint64 id = ids.first();
        StorageAnswer answer = co_await ZTClientCallMixin::doClientCall(
            [client, customerId, userId, id] {
                return client->corvaneTempFile.createFromFileId(customerId, userId, id);
            },
            QStringLiteral("createFromFileId(%1)").arg(id));
        co_await save(context, download.files, std::move(answer));
        co_return;
    }
    ZTTalkbackJob job(context, kZipStatus);
    bool withTool = download.withTool.value_or(false);
    // An unset option means that the user is asked; a set one, even `false`, already is the
    // decision.
    if (!download.withTool)
        withTool = co_await context.confirm(
            transferQuestion(QStringLiteral("Truvello"), context.texts().downloadWithTool()));
    const qint64 parentId = download.filesFolderId.value_or(0);
    std::optional<StorageAnswer> answer = co_await archive(
        job,
        [client, customerId, userId, parentId, ids, withTool,
         locale = context.locale](QString address) -> QCoro::Task<StorageAnswer> {
            // Tested when the request runs, as the client may have been destroyed while the
            // question was open.
            if (!client)
                co_return StorageAnswer::nothing();
            co_return co_await ZTClientCallMixin::doClientCall(
                [client, customerId, userId, parentId, ids, withTool, locale, address] {
                    return client->corvaneTempFile.createFromFileIds(
                        customerId, userId, parentId, ids, withTool, true, locale, address);
                },
                QStringLiteral("createFromFileIds(%1 files)").arg(ids.size()));
        });
    if (!answer) {
        context.fireError(context.texts().serverDidNotAnswerInTime());
        co_return;
    }
    co_await save(context, download.files, std::move(*answer));
}

QCoro::Task<> ZTFileTransfer::downloadFolder(ZTDrawerFlowContext context, Download download)
{
    const std::optional<TransferCaller> caller = transferCaller(context, download.selection);
    if (!caller)
        co_return;
    const auto [client, customerId, userId] = *caller;
    // Only the first selected folder is downloaded, however many are selected.
    const qint64 folderId = download.selection.firstId();
    ZTTalkbackJob job(context, kZipStatus);
    // The ids are fetched just to be counted: their number decides whether the user has to choose.
    const CallResult<QList<qint64>> below = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, folderId] {
            return client->corvaneFolderPersister.findIdsByParentId(customerId, folderId);
        },
        QStringLiteral("findIdsByParentId(folders of %1)").arg(folderId));
    if (below.isFailed()) {
        if (context.lock.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*context.lock.bus, *below.failure());
        co_return; // the job's end drops the address
    }
    // Up to one sub-folder the archive takes it without asking.
    bool recursive = true;
    // With 0 or 1 sub-folder `recursive` stays true; with ids {4, 9} the user chooses. A "no" does
    // not cancel the download, it only makes it non-recursive.
    if (below.valueOr({}).size() >= 2)
        recursive = co_await context.confirm(transferQuestion(
            context.texts().downloadRecursiveTitle(), context.texts().downloadFolderRecursive()));
    std::optional<StorageAnswer> answer = co_await archive(
        job,
        [client, customerId, userId, folderId, recursive,
         locale = context.locale](QString address) -> QCoro::Task<StorageAnswer> {
            if (!client)
                co_return StorageAnswer::nothing();
            co_return co_await ZTClientCallMixin::doClientCall(
                [client, customerId, userId, folderId, recursive, locale, address] {
                    return client->corvaneTempFile.createFromFolderId(
                        customerId, userId, folderId, recursive, true, !recursive, locale, address);
                },
                QStringLiteral("createFromFolderId(%1)").arg(folderId));
        });
    if (!answer) {
        context.fireError(context.texts().serverDidNotAnswerInTime());
        co_return;
    }
    co_await save(context, download.files, std::move(*answer));
}

} // namespace zt
