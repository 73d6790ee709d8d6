#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace zt {

// The temporary download copies of corvaneTempFile for the records of a RecordFixtures:
// createFromFileId(customerId, userId, fileId) answers a CorvaneStorageDescriptionResult for a
// CorvaneFile of that customer, createFromFolderId(customerId, userId, folderId, ...) one for a
// CorvaneFolder (a listing of its files stands in for the archive), null for a record the
// customer does not have, 403 for a session that may not read the customer. The description's
// uploadDescriptionData is {"url": <address>}, an offerDownload address on the storage host, so
// the GET never needs the session key. Each copy has a path of its own ("temp/<n>/<name>"), by
// which copyOf finds what it is a copy of. corvaneStorage.getDownloadDescription describes a
// stored file by its folder and name the same way.
class TempFileDownloads final
{
public:
    TempFileDownloads(LoopbackServer &server, RecordFixtures &records);

    void serve();

    // What a handed-out copy was made from.
    struct Copy
    {
        qint64 customerId = 0;
        qint64 recordId = 0;
        bool folder = false;
    };
    // The copy a description's path names, if this server handed it out.
    std::optional<Copy> copyOf(const QString &pathFragment) const;

    // The bytes served for a file record: its name and id, written out to a few kilobytes.
    static QByteArray contentOf(const JsonMap &file);

    // The description of a copy of those bytes, offered for download under that name.
    HttpReply describe(Copy copy, qint64 folderId, const QString &name, const QByteArray &bytes);

private:
    HttpReply answer(const RecordedRequest &request, bool folder);
    // corvaneStorage.getDownloadDescription(customerId, parentId, name): a copy of the stored
    // file of that name in that folder, null for none.
    HttpReply stored(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QHash<QString, Copy> m_copies; // by path
};

} // namespace zt
