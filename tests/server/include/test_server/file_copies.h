#pragma once

#include "test_server/record_fixtures.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zt {

// What copying and moving files rely on, beside the records' own persister answers:
// - corvaneFilePersister.copy(customerId, fileId, targetFolderId, targetName) stores a new file
//   (the source's fields, the given name or else the source's, the target folder; pushed as
//   created) and answers its id. A name the target folder holds already is the server's
//   duplicateName error, an unknown target folder folderNotFound, an unknown source null.
// - deleteById(customerId, id) answers the removed record, or null; id 0 is refused with the
//   server's noValidRecordId error and counted (zeroDeletes()).
// - update of a file is version-checked: a version other than the stored one answers false,
//   a name another file of its folder has is the duplicateName error.
// Failures and stalls per call come from the server's scripts and sequences; per file,
// setFileReply answers every call of one of these methods about that file with a reply.
class FileCopies final
{
public:
    FileCopies(LoopbackServer &server, RecordFixtures &records);

    // Installs the three answers; again after clearScripts.
    void serve();
    void clear();

    // Every later call of method ("copy", "deleteById" or "update") about that file id gets
    // the reply (a failure, a stall), until clear().
    void setFileReply(const QString &method, qint64 fileId, HttpReply reply);
    int zeroDeletes() const { return m_zeroDeletes; }

    // A file's deleteById once the caller may delete it: the scripted reply of the file, the
    // refusal of id 0, else the records' answer.
    HttpReply answerDeleteById(const RecordedRequest &request);

private:
    HttpReply answerCopy(const RecordedRequest &request);
    HttpReply answerUpdate(const RecordedRequest &request);
    const HttpReply *fileReply(const QString &method, qint64 fileId) const;
    JsonMapPtr namedFile(qint64 customerId, qint64 folderId, const QString &name) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QHash<QString, QHash<qint64, HttpReply>> m_fileReplies; // by method, then file id
    int m_zeroDeletes = 0;
};

} // namespace zt
