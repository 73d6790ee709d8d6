#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace zt {

// The file storage behind uploads, over the CorvaneFile and CorvaneFolder records of a
// RecordFixtures. Objects are kept by path; a folder's path is "<customerId>/<name>/..." from
// the top of the tree (without the customer id for the customers of the server state's
// "pathsFromTopFolder"), a file's its folder's path, "/" and its name; volatile uploads are
// kept under "volatile/<customerId>/<parentId>/<name>".
//
// corvaneStorage: "maximumUploadContentLength" (storageId: maximumUploadContentLength below for
// persistent storage, volatileUploadContentLength for volatile storage);
// "getUploadDescription" (storageId, customerId, parentId, name) offers an upload address on
// the storage host for the path of that name, or, with renameTaken and the name taken (by a
// record or an object), of "<name> (1).<ext>"; null for an unknown folder, 403 for a session
// that may not read the customer; "verifyUpload" (path) true once the whole body of that
// path's upload came, or an object is stored there; "rename" (source, target: false when the
// source holds nothing, or by failRenameAfter) and "delete" (path); "getStorageUsed" (customerId,
// folderId) the bytes held by the customer or under the folder, plus extraBytesUsed.
// corvaneFilePersister: "existsByName", "findByName", "getPathFragment"; corvaneFolderPersister:
// "findByName", "getPathFragment", "getFileCount". corvanePdfInfo: "getTrimbox", "getMediabox"
// and "getPageCount" (customerId, fileId; page 0) answer what the records' server state says of
// the file under "pdfInfo" ({"<file id>": {"pages", "mediabox", "trimbox"}}, a box as {"llx",
// "lly", "urx", "ury"} in points), else what its stored object holds: the first
// "/TrimBox [llx lly urx ury]" or "/MediaBox [...]" (zeros without), its number of page objects;
// 403 for a session that may not read the customer, null for a file it does not have.
// "extractTemplateDefinition" and
// "extractFilenameComposerDefinition" the text after "%ZT-Template " or "%ZT-Composer " up to the
// line's end, "" when the object has none. False answers, failures and stalls come from the
// answer sequences.
class UploadStorage final
{
public:
    UploadStorage(LoopbackServer &server, RecordFixtures &records);

    void serve();
    // Forgets every object; keeps the switches.
    void clear();

    // Switches; each applies until changed.
    qint64 maximumUploadContentLength = 100'000'000;
    qint64 volatileUploadContentLength = 100'000'000;
    bool renameTaken = false;
    int failRenameAfter = -1; // n >= 0: the next n renames work, the one after answers false
    HttpReply uploadReply{200, {}, {}};   // what an offered upload address answers
    QHash<qint64, qint64> extraBytesUsed; // by customer id: bytes held outside this storage
    // Whether a file record has stored content, for existsByName's "withPhysicalFile"; every
    // file has without it.
    std::function<bool(qint64 fileId)> hasStoredContent = {};

    // What is stored at a path, after any upload that has come in.
    std::optional<QByteArray> object(const QString &path);
    void setObject(const QString &path, const QByteArray &bytes);
    // Every stored path, sorted.
    QStringList paths();
    // The path of a folder or file record, empty for none.
    QString folderPath(qint64 customerId, std::optional<qint64> folderId) const;
    QString filePath(const JsonMap &file) const;

private:
    void settle();
    HttpReply describe(const RecordedRequest &request);
    JsonMapPtr named(const QString &className, qint64 customerId, std::optional<qint64> parentId,
                     const QString &name) const;
    JsonMapPtr readableFile(const RecordedRequest &request, QStringView idArgument,
                            HttpReply &refusal);
    QString marked(const QByteArray &bytes, QByteArrayView marker) const;
    const JsonMap *pdfInfo(const JsonMap &file) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    std::map<QString, QByteArray> m_objects; // by path
    QHash<QString, QString> m_pending;       // offered upload name -> path
    int m_offers = 0;
};

} // namespace zt
