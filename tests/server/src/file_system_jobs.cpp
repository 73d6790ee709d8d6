/*
 * Answers the requests that delete files and folders, pack them into an archive or look up a DNA
 * link description. A job first checks the request, and a delete also checks the locks, before
 * anything is changed. It then pushes its progress messages through talk() and passes its reply
 * through delayed(), so that the messages can arrive ahead of the reply. The single deletes skip
 * that last part and leave the removal to the record fixtures. Both the recursive delete and the
 * recursive archive take their contents from treeOf().
 */
#include "test_server/file_system_jobs.h"

#include "protocol/exceptions/corvane_exception.h"
#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/answer_sequence.h"

#include <QTimer>

#include <algorithm>

namespace zt {

namespace {

const QString kJobsFolderClass = QStringLiteral("CorvaneFolder");
const QString kJobsFileClass = QStringLiteral("CorvaneFile");
const QString kJobsFolderPersister = QStringLiteral("corvaneFolderPersister");
const QString kJobsFilePersister = QStringLiteral("corvaneFilePersister");
const QString kJobsTempFile = QStringLiteral("corvaneTempFile");

HttpReply jobsJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// The message travels as a server exception of the kind "unknown", so a client can tell one
// refusal from another by the text alone.
HttpReply jobsRefusal(const QString &message)
{
    return answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, message));
}

} // namespace

FileSystemJobs::FileSystemJobs(LoopbackServer &server, RecordFixtures &records, EntityLocks &locks,
                               TempFileDownloads &tempFiles)
    : m_server(server)
    , m_records(records)
    , m_locks(locks)
    , m_tempFiles(tempFiles)
{}

void FileSystemJobs::serve()
{
    m_server.setHandler(kJobsFolderPersister, QStringLiteral("deleteRecursiveById"),
                        [this](const RecordedRequest &r) { return deleteRecursive(r); });
    m_server.setHandler(kJobsFolderPersister, QStringLiteral("deleteById"),
                        [this](const RecordedRequest &r) { return deleteFolder(r); });
    // Both file deletes share one method; the flag tells whether the id is an argument of its own
    // or part of a file that was passed.
    m_server.setHandler(kJobsFilePersister, QStringLiteral("deleteById"),
                        [this](const RecordedRequest &r) { return deleteFile(r, true); });
    m_server.setHandler(kJobsFilePersister, QStringLiteral("delete"),
                        [this](const RecordedRequest &r) { return deleteFile(r, false); });
    m_server.setHandler(kJobsTempFile, QStringLiteral("createFromFileIds"),
                        [this](const RecordedRequest &r) { return archiveOfFiles(r); });
    m_server.setHandler(kJobsTempFile, QStringLiteral("createFromFolderId"),
                        [this](const RecordedRequest &r) { return archiveOfFolder(r); });
    m_server.setHandler(QStringLiteral("corvaneDnaUtilities"),
                        QStringLiteral("getDnaLinkDescription"),
                        [this](const RecordedRequest &r) { return dnaLinkDescription(r); });
}

// Walks the tree depth first and lists a folder before the folders below it, beginning with
// folderId itself. Folder 1 holding 2 and 3, with 4 inside 2, gives 1, 2, 4, 3. The parents must
// not form a cycle, or the walk would not end.
FileSystemJobs::Tree FileSystemJobs::treeOf(qint64 customerId, qint64 folderId) const
{
    Tree tree;
    QList<qint64> pending{folderId};
    while (!pending.isEmpty()) {
        const qint64 folder = pending.takeFirst();
        tree.folders.append(folder);
        for (const qint64 file : m_records.idsOf(kJobsFileClass, customerId, folder)) {
            tree.files.append(file);
            tree.bytes += bytesOf(file);
        }
        const QList<qint64> below = m_records.idsOf(kJobsFolderClass, customerId, folder);
        // Putting the subfolders in front finishes one branch before the next begins.
        // deleteRecursive() relies on parents coming first when it reads the list backwards.
        pending = below + pending;
    }
    return tree;
}

// A whole number under "fileBytes" in the server state goes first, so a test can claim a size
// without holding the bytes. Otherwise the length of the generated content counts, and a file
// without a record counts as 0.
qint64 FileSystemJobs::bytesOf(qint64 fileId) const
{
    const JsonValue stored =
        m_records.serverState().value(u"fileBytes").toMap()
            ? m_records.serverState().value(u"fileBytes").toMap()->value(QString::number(fileId))
            : JsonValue();
    if (stored.isInt())
        return stored.toInt();
    const JsonMapPtr record = m_records.record(kJobsFileClass, fileId);
    return record ? TempFileDownloads::contentOf(*record).size() : 0;
}

// Translates the account behind the authorization header into the id of the user record that
// carries it in userInfo. Gives 0 when there is no account or no such user.
qint64 FileSystemJobs::callerOf(const RecordedRequest &request) const
{
    const std::optional<qint64> account = m_server.accountOf(request.http.header("authorization"));
    if (!account)
        return 0;
    for (const JsonMapPtr &user : m_records.recordsOf(QStringLiteral("CorvaneUser"))) {
        const JsonValue info = user->value(u"userInfo");
        if (info.isInt() && info.toInt() == *account)
            return user->value(u"id").toInt();
    }
    return 0;
}

// A lock held by the caller does not stand in the way. A caller of 0, which callerOf() gives for
// an unknown user, is stopped by the lock of whichever user has another id.
bool FileSystemJobs::lockedByAnother(qint64 customerId, const QString &className, qint64 id,
                                     qint64 caller) const
{
    const QList<EntityLocks::Lock> &locks = m_locks.locks();
    return std::any_of(locks.cbegin(), locks.cend(), [&](const EntityLocks::Lock &lock) {
        return lock.customerId == customerId && lock.className == className &&
               lock.recordId == id && lock.userId != caller;
    });
}

HttpReply FileSystemJobs::deleteRecursive(const RecordedRequest &request)
{
    HttpReply refusal;
    if (!m_records.requestedRecord(request, kJobsFolderClass, u"id", refusal))
        return refusal;
    const qint64 customerId = request.argument(u"customerId").toInt();
    // The tree is a snapshot taken before anything is removed; the report, the lock checks, the
    // messages and the removal all work from it.
    const Tree tree = treeOf(customerId, request.argument(u"id").toInt());
    CorvaneDeleteRecursiveResult report;
    report.folders = tree.folders.size();
    report.files = tree.files.size();
    report.bytes = tree.bytes;
    const HttpReply answer = jobsJson(toWireValue(JsonValue(report.toJson())));
    // A report is a dry run: it returns before the lock checks, sends no messages and is not held
    // back.
    if (request.argument(u"reportOnly").toBool())
        return answer;

    const qint64 caller = callerOf(request);
    // All folders and files are checked before the first removal, so a single foreign lock leaves
    // the whole tree in place.
    for (const qint64 id : tree.folders) {
        if (lockedByAnother(customerId, kJobsFolderClass, id, caller))
            return jobsRefusal(QStringLiteral("A folder of the tree is locked"));
    }
    for (const qint64 id : tree.files) {
        if (lockedByAnother(customerId, kJobsFileClass, id, caller))
            return jobsRefusal(QStringLiteral("A file of the tree is locked"));
    }
    // The messages need the names, so they are gathered while the records still exist.
    QList<std::pair<qint64, QString>> lines;
    for (const qint64 id : tree.files) {
        const JsonMapPtr file = m_records.record(kJobsFileClass, id);
        lines.append({id, QStringLiteral("Deleted file ") + file->value(u"name").toString()});
    }
    // Backwards, so that a folder comes after what was inside it: the order 1, 2, 4, 3 becomes 3,
    // 4, 2, 1. The removal below keeps the same order, with the files first.
    for (auto folder = tree.folders.crbegin(); folder != tree.folders.crend(); ++folder) {
        const JsonMapPtr record = m_records.record(kJobsFolderClass, *folder);
        lines.append(
            {*folder, QStringLiteral("Deleted folder ") + record->value(u"name").toString()});
    }
    talk(kJobsFolderPersister, request.argument(u"talkbackAddress").toString(), customerId,
         kJobsFolderClass, lines);
    for (const qint64 id : tree.files)
        m_records.remove(kJobsFileClass, id);
    for (auto folder = tree.folders.crbegin(); folder != tree.folders.crend(); ++folder)
        m_records.remove(kJobsFolderClass, *folder);
    return delayed(answer);
}

HttpReply FileSystemJobs::deleteFolder(const RecordedRequest &request)
{
    HttpReply refusal;
    if (!m_records.requestedRecord(request, kJobsFolderClass, u"id", refusal))
        return refusal;
    const qint64 customerId = request.argument(u"customerId").toInt();
    const qint64 id = request.argument(u"id").toInt();
    // Files and subfolders both count as content. This test comes before the lock test, so a
    // folder that is both filled and locked is refused as not empty.
    if (!m_records.idsOf(kJobsFileClass, customerId, id).isEmpty() ||
        !m_records.idsOf(kJobsFolderClass, customerId, id).isEmpty())
        return jobsRefusal(QStringLiteral("The folder is not empty"));
    if (lockedByAnother(customerId, kJobsFolderClass, id, callerOf(request)))
        return jobsRefusal(QStringLiteral("The folder is locked by another user"));
    return m_records.answerUnary(kJobsFolderClass, QStringLiteral("deleteById"), request);
}

HttpReply FileSystemJobs::deleteFile(const RecordedRequest &request, bool byId)
{
    qint64 customerId = request.argument(u"customerId").toInt();
    qint64 id = request.argument(u"id").toInt();
    if (!byId) {
        // Without a file map the customerId and id arguments read above stay in force.
        const JsonMapPtr given = request.argument(u"file").toMap();
        if (given) {
            customerId = given->value(u"customerId").toInt();
            id = given->value(u"id").toInt();
        }
    }
    // The lock is looked at just for callers who may read this customer. Others go on without
    // hearing that the file is locked.
    if (m_records.mayRead(request.http.header("authorization"), customerId) &&
        lockedByAnother(customerId, kJobsFileClass, id, callerOf(request)))
        return jobsRefusal(QStringLiteral("The file is locked by another user"));
    // When set, fileDeleteById replaces the standard answer to deleteById, but not the lock check
    // before it and not the plain delete.
    if (byId && fileDeleteById)
        return fileDeleteById(request);
    return m_records.answerUnary(
        kJobsFileClass, byId ? QStringLiteral("deleteById") : QStringLiteral("delete"), request);
}

HttpReply FileSystemJobs::archiveOfFiles(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    QByteArray bytes;
    QList<std::pair<qint64, QString>> lines;
    if (const JsonList *ids = request.argument(u"fileIds").listIf()) {
        for (const JsonValue &value : *ids) {
            const JsonMapPtr file = m_records.record(kJobsFileClass, value.toInt());
            // An id without a record, or one of another customer, is passed over without failing
            // the request. An id given twice is packed twice.
            if (!file || file->value(u"customerId").toInt() != customerId)
                continue;
            const QString name = file->value(u"name").toString();
            // The archive holds no file contents: its bytes are the names, one to a line.
            bytes += name.toUtf8() + '\n';
            lines.append({value.toInt(), QStringLiteral("zip ") + name});
        }
    }
    // With nothing to pack the reply is an empty JsonValue with status 200, sent without messages
    // or delay.
    if (lines.isEmpty())
        return jobsJson(JsonValue());
    talk(kJobsTempFile, request.argument(u"talkbackAddress").toString(), customerId, kJobsFileClass,
         lines);
    const qint64 parentId = request.argument(u"parentId").toInt();
    return delayed(m_tempFiles.describe(TempFileDownloads::Copy{customerId, parentId, true},
                                        parentId, QStringLiteral("files.zip"), bytes));
}

// Unlike archiveOfFiles(), a folder without files still yields an archive, of zero bytes and with
// no messages. It is named after the folder: "Photos" becomes "Photos.zip".
HttpReply FileSystemJobs::archiveOfFolder(const RecordedRequest &request)
{
    HttpReply refusal;
    const JsonMapPtr folder =
        m_records.requestedRecord(request, kJobsFolderClass, u"folderId", refusal);
    if (!folder)
        return refusal;
    const qint64 customerId = request.argument(u"customerId").toInt();
    const qint64 folderId = request.argument(u"folderId").toInt();
    QList<qint64> files;
    // With recursion the files come in the order of treeOf(), so those of the folder itself
    // precede those of its subfolders.
    if (request.argument(u"withRecursion").toBool())
        files = treeOf(customerId, folderId).files;
    else
        files = m_records.idsOf(kJobsFileClass, customerId, folderId);
    QByteArray bytes;
    QList<std::pair<qint64, QString>> lines;
    for (const qint64 id : files) {
        const QString name = m_records.record(kJobsFileClass, id)->value(u"name").toString();
        bytes += name.toUtf8() + '\n';
        lines.append({id, QStringLiteral("zip ") + name});
    }
    talk(kJobsTempFile, request.argument(u"talkbackAddress").toString(), customerId, kJobsFileClass,
         lines);
    return delayed(
        m_tempFiles.describe(TempFileDownloads::Copy{customerId, folderId, true}, folderId,
                             folder->value(u"name").toString() + QStringLiteral(".zip"), bytes));
}

HttpReply FileSystemJobs::dnaLinkDescription(const RecordedRequest &request) const
{
    HttpReply refusal;
    const JsonMapPtr record =
        m_records.requestedRecord(request, kJobsFileClass, u"dnaFileId", refusal);
    // A missing record with status 200 is answered with an empty string, just like a key that is
    // not found; another status goes back as it is.
    if (!record)
        return refusal.status == 200 ? jobsJson(QString()) : refusal;
    const QString key = request.argument(u"metaDnaFiliaalnaam").toString();
    if (const JsonList *metadata = record->value(u"metadata").listIf()) {
        // The first entry with the key wins; later ones with the same key are not reached.
        for (const JsonValue &entry : *metadata) {
            const JsonMapPtr map = entry.toMap();
            if (map && map->value(u"key").toString() == key)
                return jobsJson(map->value(u"value").toString());
        }
    }
    return jobsJson(QString());
}

// Pushes one message for each line, in the order given, and does nothing when talkBack is off or
// there are no lines. Callers run it before they return their reply.
void FileSystemJobs::talk(const QString &endpoint, const QString &address, qint64 customerId,
                          const QString &className, const QList<std::pair<qint64, QString>> &lines)
{
    if (!talkBack || lines.isEmpty())
        return;
    const auto send = [&](qint64 id, const QString &message, const QString &to) {
        CorvaneEntityTalkback talkback;
        talkback.id = id;
        talkback.customerId = customerId;
        talkback.className = className;
        talkback.message = message;
        talkback.talkbackAddress = to;
        m_server.sockets().pushNotification(
            endpoint, m_records.wrapped(QStringLiteral("CorvaneEntityTalkback"),
                                        toWireValue(JsonValue(talkback.toJson())).toMap()));
    };
    // A message for a foreign address goes out first, on the same endpoint and with the id of the
    // first line. A client has to compare talkbackAddress to keep it apart from its own.
    send(lines.first().first, QStringLiteral("another job"), foreignAddress());
    for (const auto &[id, message] : lines)
        send(id, message, address);
}

// Holds the reply for talkbackLead, counted from the moment the hold is run. Without talkBack, or
// with a lead of zero or less, the reply goes back unchanged.
HttpReply FileSystemJobs::delayed(HttpReply reply) const
{
    if (!talkBack || talkbackLead.count() <= 0)
        return reply;
    // The lead is copied so that the stored function does not depend on this object, which may
    // have changed or gone by the time it runs. The single shot timer needs a running event loop
    // in its thread.
    const std::chrono::milliseconds lead = talkbackLead;
    reply.hold = [lead](std::function<void()> send) { QTimer::singleShot(lead, std::move(send)); };
    return reply;
}

} // namespace zt
