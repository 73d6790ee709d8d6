#pragma once

#include "test_server/record_fixtures.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zt {

// What the server gets wrong about a font file.
enum class FontInfoFault {
    none,
    wrongHash,    // the hash of other bytes
    shortFile,    // the address serves fewer bytes than the answer's length
    longFile,     // the address serves more bytes than the answer's length
    emptyName,    // the server does not know the font: an answer with an empty name
    failedCall,   // getInfo answers 500
    failedLink,   // getFontLink answers 500
    heldDownload, // the address never answers
};

// One font file of a customer's "Fonts" folder.
struct TestFontFile
{
    QString name; // the file record's name
    QByteArray bytes;
    QString family;
    QString style = QStringLiteral("normal");
    QString weight = QStringLiteral("normal");
    bool onStorageHost = true; // the address is on the storage host, else on the server's own
    bool active = true;
    FontInfoFault fault = FontInfoFault::none;
};

// A GET of a font file's address as the server saw it.
struct FontDownload
{
    QString fileName;
    QByteArray authorization; // empty when none was sent
    bool onStorageHost = false;
};

// The customers' font files on the loopback server. The folders and files are fixture records
// (served as their persisters serve them); on top of that the server answers
// corvaneFolderPersister.findByName, corvanePublicApi.findFolderByName and
// findFilesByParentId (without a session), corvaneFontInfo.getInfo and
// corvaneStorage.getFontLink, whose address serves the file's bytes on its host.
class FontFiles final
{
public:
    // everything: the folders' and files' persisters and the folder lookup by name too;
    // fixturesOnly: what the served fixtures lack (the public listing, the facts, the links).
    enum class Serving { everything, fixturesOnly };

    FontFiles(LoopbackServer &server, RecordFixtures &records,
              Serving serving = Serving::everything);

    // Installs the handlers again (after a reset of the server's scripts).
    void serve();
    // The fonts of a fixtures folder's content/fonts.json, a list of {"fileId", "file" (a DejaVu
    // file name), "family", "style", "weight", "fault": "failedLink" or none} for file records of
    // the folder's records; false when the list cannot be read. Without the file: no fonts.
    bool load(const QString &folder);
    // The bytes and facts of a file record that already exists.
    void serveRecord(qint64 customerId, qint64 folderId, qint64 fileId, const TestFontFile &font);

    // A top-level folder of the customer (named "Fonts" unless told otherwise); gives its id.
    qint64 addFolder(qint64 customerId, const QString &name = QStringLiteral("Fonts"));
    // A file record in the folder with its bytes behind a font link; gives the file's id.
    qint64 addFont(qint64 customerId, qint64 folderId, const TestFontFile &font);

    // Every GET of a font address so far, in arrival order.
    QList<FontDownload> downloads() const;
    // The bytes of the customer's active font file of that name, or none.
    std::optional<QByteArray> bytesOf(qint64 customerId, const QString &fileName) const;

    // The bytes of a DejaVu font file as installed (fonts-dejavu-core); empty when missing.
    static QByteArray dejaVu(const QString &fileName);

private:
    struct Served
    {
        TestFontFile font;
        qint64 customerId = 0;
        qint64 folderId = 0;
        QString path; // the address's path
    };

    HttpReply findFolder(const RecordedRequest &request, bool publicApi) const;
    HttpReply findFiles(const RecordedRequest &request) const;
    HttpReply fontInfo(const RecordedRequest &request) const;
    HttpReply fontLink(const RecordedRequest &request) const;

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    Serving m_serving;
    QHash<qint64, Served> m_fonts; // by file id
};

} // namespace zt
