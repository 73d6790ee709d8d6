#pragma once

#include "test_server/entity_locks.h"
#include "test_server/record_fixtures.h"
#include "test_server/temp_file_downloads.h"

#include <QString>

#include <chrono>
#include <functional>

namespace zt {

// The Files application's server jobs over the records of a RecordFixtures, for sessions that
// may read the customer (403 otherwise):
// - corvaneFolderPersister.deleteRecursiveById(customerId, id, reportOnly, talkbackAddress,
//   locale): the report counts the folders and files below the folder (the folder itself
//   among the folders) and sums the files' bytes (the server state's "fileBytes" by file id,
//   else what the server serves for the file); the run refuses a tree holding a record
//   another user locks, else talks back one "delete-folder" line per record (and one line to a
//   foreign address first) on the group's streams, removes the tree from the bottom and answers
//   the report.
// - corvaneFolderPersister.deleteById refuses a folder that holds files or folders, and both
//   persisters' delete and deleteById a record another user locks (the server's typed error,
//   500); otherwise they delete as RecordFixtures does.
// - corvaneTempFile.createFromFileIds (the files of the customer among the ids; null when none)
//   and createFromFolderId (the folder's files, with its sub-folders' when recursive) talk back
//   one "zip" line per file before their description; the archive is a listing with a length.
// - corvaneDnaUtilities.getDnaLinkDescription(customerId, dnaFileId, metaDnaFiliaalnaam): the
//   value of that metadata key of the store record, "" when it has none.
// Answers of a job that talks back wait `talkbackLead`, so the lines arrive first. A held or
// failing answer, or a silent job, comes from the server's scripts.
class FileSystemJobs final
{
public:
    FileSystemJobs(LoopbackServer &server, RecordFixtures &records, EntityLocks &locks,
                   TempFileDownloads &tempFiles);

    // After the records' own persister answers, which these replace.
    void serve();

    // The address of the line every talking job also sends to somebody else.
    static QString foreignAddress()
    {
        return QStringLiteral("00000000-0000-4000-8000-000000000000");
    }

    // Answers a file's deleteById that no lock refuses; by default the records' own answer.
    std::function<HttpReply(const RecordedRequest &)> fileDeleteById;

    std::chrono::milliseconds talkbackLead{100};
    bool talkBack = true; // false: the jobs answer without a line

private:
    struct Tree
    {
        QList<qint64> folders; // the folder first, then its sub-folders, depth first
        QList<qint64> files;
        qint64 bytes = 0;
    };
    Tree treeOf(qint64 customerId, qint64 folderId) const;
    // The server state's "fileBytes" of the file, else the size of the bytes served for it.
    qint64 bytesOf(qint64 fileId) const;
    // The user record of the session's account; 0 without one.
    qint64 callerOf(const RecordedRequest &request) const;
    bool lockedByAnother(qint64 customerId, const QString &className, qint64 id,
                         qint64 caller) const;
    HttpReply deleteRecursive(const RecordedRequest &request);
    HttpReply deleteFolder(const RecordedRequest &request);
    HttpReply deleteFile(const RecordedRequest &request, bool byId);
    HttpReply archiveOfFiles(const RecordedRequest &request);
    HttpReply archiveOfFolder(const RecordedRequest &request);
    HttpReply dnaLinkDescription(const RecordedRequest &request) const;
    // Sends one line per message to the address, after one to the foreign address.
    void talk(const QString &endpoint, const QString &address, qint64 customerId,
              const QString &className, const QList<std::pair<qint64, QString>> &lines);
    HttpReply delayed(HttpReply reply) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    EntityLocks &m_locks;
    TempFileDownloads &m_tempFiles;
};

} // namespace zt
