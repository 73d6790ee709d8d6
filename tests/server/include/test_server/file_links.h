#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

namespace zt {

// A GET of a file link as the server saw it.
struct FileLinkDownload
{
    qint64 fileId = 0;
    QByteArray authorization; // empty when none was sent
    quint16 port = 0;         // the listener that took it: the server's or the storage host's
};

// The stored content of the CorvaneFile records of a RecordFixtures:
// corvaneStorage.getFileLink(host, storageId, customerId, fileId, version) answers the address
// of the file's bytes, null for a file the customer does not have, 403 for a session that may
// not read the customer. By default the address is on the server's own origin (so the client
// sends its session key along) and serves what the server draws for the name: an SVG picture
// for ".svg" (any case), a PNG for the other image names (a logo mark for names that begin with
// "logo", a landscape for the rest), a three-frame animation for ".gif", the text of
// TempFileDownloads::contentOf for the others. A fixtures folder's content/ gives files their
// own bytes ("<file id>.<extension>"), and its content/links.json ({"storageHost": [ids],
// "generated": {"<id>": bytes}}) moves files to the storage host or makes their text that long
// when asked. A test can give a file other content, on either origin. Each file and version
// gets one link.
class FileLinks final
{
public:
    FileLinks(LoopbackServer &server, RecordFixtures &records);

    void serve();
    // Forgets the links and the content given; the records and the folder's content stay.
    void clear();
    // The content of a fixtures folder (see above); false when a file there cannot be read.
    bool load(const QString &folder);

    // What the file's link serves from now on (a broken image, an error status, a stall),
    // on the storage host (another origin) or on the server's own.
    void setContent(qint64 fileId, HttpReply reply, bool onStorageHost = false);
    void setContent(qint64 fileId, const QByteArray &bytes, bool onStorageHost = false);

    // Every GET of a file link so far, in arrival order.
    QList<FileLinkDownload> downloads() const;

    // What the server draws for a file record.
    static QByteArray draw(const JsonMap &file);
    // A GIF of those frames (each as large as the first; four colours: the frames' own, the
    // rest black), each shown for delayMs.
    static QByteArray gifBytes(const QList<QImage> &frames, int delayMs = 300);

private:
    struct Content
    {
        HttpReply reply;
        bool onStorageHost = false;
    };

    HttpReply answer(const RecordedRequest &request);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QHash<qint64, Content> m_contents;         // by file id
    QHash<qint64, QByteArray> m_folderContent; // the fixtures folder's, by file id
    QHash<qint64, qint64> m_generated;         // file id -> length of its generated text
    QSet<qint64> m_onStorageHost;
    QHash<QString, QString> m_links; // "<fileId>:<version>" -> address
    QHash<QString, qint64> m_paths;  // an address's path -> file id
};

} // namespace zt
