/*
 * Deletes files and folders on the server for a drawer's selection, asking the user first and
 * holding the selection's locks meanwhile. Each delete flow hands a continuation to underLocks(),
 * which goes on to the locking only if the selection is neither empty nor already locked. Inside,
 * the flow asks, calls the server and ends with lock.handOver() when the deletion went through;
 * any earlier return gives the locks back. Failed calls are reported on the bus, other refusals
 * through context.fireError. The client may go away while a question or a call is waiting, so it
 * is tested again before the next use.
 */
#include "core/file_system/zt_file_deletion.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/client/client.h"

#include <stdexcept>

namespace zt {

namespace {

// The status name under which deleteFolderRecursive() opens its talkback job.
const QString kDeleteFolderStatus = QStringLiteral("delete-folder");

// The bus is optional: without one nothing is shown, and the calling flow returns all the same.
void reportDeletionFailure(const ZTDrawerFlowContext &context, const CallFailure &failure)
{
    if (context.lock.bus)
        ZTErrorHandlingMixin::doReportErrorResult(*context.lock.bus, failure);
}

ZTFlowQuestion deleteQuestion(const ZTDrawerFlowContext &context, QString question)
{
    return ZTFlowQuestion{.title = context.texts().drawerDelete(),
                          .question = std::move(question),
                          .icon = ZTFileIcons::trash};
}

// The usual start of a deletion: the selection checked, its first record asked about, then
// the continuation under the selection's locks.
QCoro::Task<> underLocks(const ZTDrawerFlowContext &context, const ZTSelection &selection,
                         ZTSelectionLock::Continuation continuation)
{
    // The empty check must come first, because the flows for a single record take
    // lock.ids().first(), which needs at least one id. context and selection may be references
    // here since each flow awaits this coroutine directly and keeps both in its own frame.
    if (!ZTSelectionLock::checkSelectionNotEmpty(context.lock, selection))
        co_return;
    const bool free = co_await ZTSelectionLock::checkSelectionNotLocked(context.lock, selection);
    if (!free)
        co_return;
    co_await ZTSelectionLock::doLockAllEntities(context.lock, selection, std::move(continuation));
}

// Throws when the lookup is not set or finds no record; what names the kind, as in "folder 12 is
// not cached". The flows call it before any question or server call, so a throw leaves nothing
// half done.
template <class R>
std::shared_ptr<const R> cachedOrThrow(const std::function<std::shared_ptr<const R>(qint64)> &find,
                                       qint64 id, const char *what)
{
    std::shared_ptr<const R> record = find ? find(id) : nullptr;
    if (!record)
        throw std::runtime_error(std::string(what) + " " + std::to_string(id) + " is not cached");
    return record;
}

// Whether the folder holds neither files nor folders, as the server says.
QCoro::Task<CallResult<bool>> isEmptyOnServer(QPointer<Client> client, qint64 customerId, qint64 id)
{
    // Files are asked for first, and a folder that has some is answered without the second call.
    // Only when neither list holds an id is the answer true.
    for (const bool folders : {false, true}) {
        // Tested in both passes, as the client may go during the first call. The result is then
        // nothing, which is neither yes nor no, and deleteFolder() does not delete on it.
        if (!client)
            co_return CallResult<bool>::nothing();
        const CallResult<QList<qint64>> below = co_await ZTClientCallMixin::doClientCall(
            [client, customerId, id, folders] {
                return folders ? client->corvaneFolderPersister.findIdsByParentId(customerId, id)
                               : client->corvaneFilePersister.findIdsByParentId(customerId, id);
            },
            QStringLiteral("findIdsByParentId(%1 of %2)")
                .arg(folders ? QStringLiteral("folders") : QStringLiteral("files"))
                .arg(id));
        // A failure is passed on instead of being read as an empty list; otherwise a folder whose
        // children could not be listed would look free to delete.
        if (below.isFailed())
            co_return CallResult<bool>::failed(*below.failure());
        if (!below.valueOr({}).isEmpty())
            co_return CallResult<bool>::answered(false);
    }
    co_return CallResult<bool>::answered(true);
}

} // namespace

// Builds the part of the recursive question that says how much would go. The three texts are given
// to a single arg() call, which replaces in one pass, so a percent sign inside one of them is not
// taken for a placeholder.
QString ZTFileDeletion::reportText(const SharedText &texts,
                                   const CorvaneDeleteRecursiveResult &report)
{
    return QStringLiteral("%1, %2, %3")
        .arg(texts.folderCount(report.folders), texts.fileCount(report.files),
             IntExtension::formatBytes(report.bytes));
}

// A folder's name can be a link to a record, and then the server is asked for a readable
// description. Whatever goes wrong on the way, the plain name is returned, so the question can
// still be put to the user.
QCoro::Task<QString> ZTFileDeletion::displayName(ZTLockContext context, CorvaneFolder folder)
{
    const QString name = folder.name;
    if (!isDnaLink(name) || !context.client)
        co_return name;
    qint64 storeId = 0;
    try {
        // A name can pass isDnaLink() and still carry an id that cannot be read; the exception
        // then leads back to the plain name.
        storeId = recordIdFromDnaLink(name);
    } catch (...) {
        co_return name;
    }
    const CallResult<QString> described = co_await ZTClientCallMixin::doClientCall(
        [client = context.client, customerId = context.customerId, storeId] {
            return client->corvaneDnaUtilities.getDnaLinkDescription(customerId, storeId);
        },
        QStringLiteral("getDnaLinkDescription(%1)").arg(storeId));
    if (!context.client)
        co_return name;
    // A failed call and a missing answer both become an empty description here, which falls back
    // to the name. Nothing is reported, since only the wording of a question depends on it.
    const QString description = described.valueOr(QString());
    co_return description.isEmpty() ? name : description;
}

// Asks once for the whole selection. A single file is deleted here, while two or more are left to
// the dialog: one id runs the loop below once, three ids go to openDialog and never reach it.
QCoro::Task<> ZTFileDeletion::deleteFiles(ZTDrawerFlowContext context, ZTSelection selection,
                                          bool shops, OpenDeletingFiles openDialog)
{
    ZTTracerMixin::trace(logger());
    co_await underLocks(
        context, selection, [context, shops, openDialog](ZTSelectionLock &lock) -> QCoro::Task<> {
            const QList<qint64> ids = lock.ids();
            const SharedText &texts = context.texts();
            const qsizetype n = ids.size();
            const bool yes = co_await context.confirm(deleteQuestion(
                context, shops ? texts.deleteShopsQuestion(n) : texts.deleteFilesQuestion(n)));
            if (!yes)
                co_return; // the lock goes back when this returns
            if (n >= 2) {
                if (openDialog)
                    co_await openDialog(ids, shops);
                co_return; // whatever the dialog did, the locks go back
            }
            for (const qint64 id : ids) {
                // The question may have stood open for a while, so the client is tested after it.
                // Returning before handOver() gives the lock back.
                if (!context.lock.client)
                    co_return;
                const CallResult<std::optional<CorvaneFile>> deleted =
                    co_await ZTClientCallMixin::doClientCall(
                        [client = context.lock.client, customerId = context.lock.customerId, id] {
                            return client->corvaneFilePersister.deleteById(customerId, id);
                        },
                        QStringLiteral("deleteById(file %1)").arg(id));
                if (deleted.isFailed()) {
                    reportDeletionFailure(context, *deleted.failure());
                    co_return;
                }
            }
            lock.handOver(); // deleted: nothing to release
        });
}

// Works on the first locked id and asks with the file's name. Unlike deleteFiles() it sends the
// whole cached record, version included, and not just an id.
QCoro::Task<> ZTFileDeletion::deleteFile(ZTDrawerFlowContext context, ZTSelection selection,
                                         bool shops, ZTDeletionRecords records)
{
    ZTTracerMixin::trace(logger());
    co_await underLocks(
        context, selection, [context, shops, records](ZTSelectionLock &lock) -> QCoro::Task<> {
            const std::shared_ptr<const CorvaneFile> file =
                cachedOrThrow(records.file, lock.ids().first(), "file");
            const SharedText &texts = context.texts();
            const QString name = file->name;
            const bool yes = co_await context.confirm(deleteQuestion(
                context, shops ? texts.deleteShopQuestion(name) : texts.deleteFileQuestion(name)));
            if (!yes || !context.lock.client)
                co_return;
            const CallResult<bool> deleted = co_await ZTClientCallMixin::doClientCall(
                [client = context.lock.client, record = *file] {
                    return client->corvaneFilePersister.delete_(record);
                },
                QStringLiteral("delete(file %1)").arg(file->id.value_or(0)));
            if (deleted.isFailed()) {
                reportDeletionFailure(context, *deleted.failure());
                co_return;
            }
            // A failed call has returned above, so this covers an answered false and a missing
            // answer alike; the message then says that zero of one was deleted.
            if (!deleted.valueOr(false)) {
                // Not deleted: the locks go back and the user hears it was not done.
                context.fireError(texts.deletedSomeOf(0, 1));
                co_return;
            }
            lock.handOver();
        });
}

// Deletes a folder only if the server finds it empty. That check comes after the question, so the
// time the user takes to answer does not make it stale.
QCoro::Task<> ZTFileDeletion::deleteFolder(ZTDrawerFlowContext context, ZTSelection selection,
                                           ZTDeletionRecords records)
{
    ZTTracerMixin::trace(logger());
    co_await underLocks(
        context, selection, [context, records](ZTSelectionLock &lock) -> QCoro::Task<> {
            const std::shared_ptr<const CorvaneFolder> folder =
                cachedOrThrow(records.folder, lock.ids().first(), "folder");
            const QString name = co_await displayName(context.lock, *folder);
            const bool yes = co_await context.confirm(
                deleteQuestion(context, context.texts().deleteFolderQuestion(name)));
            if (!yes || !context.lock.client)
                co_return;
            // The server says whether it is empty: the cache may not hold its children.
            const qint64 customerId = folder->customerId;
            const qint64 id = folder->id.value_or(0);
            const CallResult<bool> empty =
                co_await isEmptyOnServer(context.lock.client, customerId, id);
            if (empty.isFailed()) {
                reportDeletionFailure(context, *empty.failure());
                co_return;
            }
            // Anything but a clear yes from the check stops the deletion.
            if (!empty.valueOr(false)) {
                context.fireError(context.texts().folderNotEmpty());
                co_return;
            }
            if (!context.lock.client)
                co_return;
            const CallResult<std::optional<CorvaneFolder>> deleted =
                co_await ZTClientCallMixin::doClientCall(
                    [client = context.lock.client, customerId, id] {
                        return client->corvaneFolderPersister.deleteById(customerId, id);
                    },
                    QStringLiteral("deleteById(folder %1)").arg(id));
            if (deleted.isFailed()) {
                reportDeletionFailure(context, *deleted.failure());
                co_return;
            }
            lock.handOver();
        });
}

// Calls deleteRecursiveById() twice. The first call, with the flag true, brings the report whose
// counts the question shows; the second, with the flag false and the talkback address, is made
// only after the user agreed.
QCoro::Task<> ZTFileDeletion::deleteFolderRecursive(ZTDrawerFlowContext context,
                                                    ZTSelection selection,
                                                    ZTDeletionRecords records)
{
    ZTTracerMixin::trace(logger());
    co_await underLocks(
        context, selection, [context, records](ZTSelectionLock &lock) -> QCoro::Task<> {
            const std::shared_ptr<const CorvaneFolder> folder =
                cachedOrThrow(records.folder, lock.ids().first(), "folder");
            if (!context.lock.client)
                co_return;
            const qint64 customerId = folder->customerId;
            const qint64 id = folder->id.value_or(0);
            if (context.setBusy)
                context.setBusy(true);
            const CallResult<CorvaneDeleteRecursiveResult> report =
                co_await ZTClientCallMixin::doClientCall(
                    [client = context.lock.client, customerId, id, locale = context.locale] {
                        return client->corvaneFolderPersister.deleteRecursiveById(
                            customerId, id, true, QString(), locale);
                    },
                    QStringLiteral("deleteRecursiveById(report of %1)").arg(id));
            // The busy state is taken back right after the wait and before any check, because each
            // of the returns below would otherwise leave it on.
            if (context.setBusy)
                context.setBusy(false);
            if (report.isFailed()) {
                reportDeletionFailure(context, *report.failure());
                co_return;
            }
            // Without a report the question could not say what would be lost, so the flow ends
            // before asking.
            if (!report) {
                context.fireError(context.texts().deletedSomeOf(0, 1));
                co_return;
            }
            const QString name = co_await displayName(context.lock, *folder);
            const bool yes = co_await context.confirm(
                deleteQuestion(context, context.texts().deleteFolderRecursiveQuestion(
                                            name, reportText(context.texts(), *report))));
            if (!yes || !context.lock.client)
                co_return;

            // The job's address travels with the deletion request, and follow() runs that request
            // and tells whether an answer came.
            ZTTalkbackJob job(context, kDeleteFolderStatus);
            // Shared with the coroutine given to follow(), which writes it. Should the call end
            // only after follow() has given up, it still writes into valid memory, which a
            // reference to a local would not ensure; the lambda holds copies of its other values
            // for the same reason.
            auto outcome = std::make_shared<CallResult<CorvaneDeleteRecursiveResult>>(
                CallResult<CorvaneDeleteRecursiveResult>::nothing());
            const bool answered = co_await job.follow(
                [client = context.lock.client, customerId, id, locale = context.locale,
                 address = job.address(), outcome]() -> QCoro::Task<> {
                    if (!client)
                        co_return;
                    *outcome = co_await ZTClientCallMixin::doClientCall(
                        [client, customerId, id, locale, address] {
                            return client->corvaneFolderPersister.deleteRecursiveById(
                                customerId, id, false, address, locale);
                        },
                        QStringLiteral("deleteRecursiveById(%1)").arg(id));
                });
            // Finished before the result is looked at, so that every way out below leaves the job
            // closed.
            job.finish();
            // It is not known here whether the folder is gone. The user is told that no answer
            // came, and the locks go back because handOver() is not reached.
            if (!answered) {
                context.fireError(context.texts().serverDidNotAnswerInTime());
                co_return;
            }
            if (outcome->isFailed()) {
                reportDeletionFailure(context, *outcome->failure());
                co_return;
            }
            lock.handOver();
        });
}

} // namespace zt
