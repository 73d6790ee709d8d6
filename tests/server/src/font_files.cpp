/*
 * Serves font files for tests: the folder and file lookups, the font's description with its hash
 * and length, a link to its bytes, and the download itself. Fonts come in through addFont(),
 * serveRecord() or load(), which put the bytes on the server and note the font under its file id;
 * the handlers then answer from those notes and from the stored records. A fault set on a font
 * makes one of these answers fail or disagree with the others. downloads() afterwards matches the
 * server's recorded requests with the noted paths.
 */
#include "test_server/font_files.h"

#include "test_server/temp_file_downloads.h"

#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace zt {

namespace {

const QString kFontFolderClass = QStringLiteral("CorvaneFolder");
const QString kFontFileClass = QStringLiteral("CorvaneFile");

HttpReply fontFilesJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

QString fontSha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

template <class R>
JsonMapPtr fontWireMap(const R &record)
{
    return toWireValue(record.toJson()).toMap();
}

} // namespace

FontFiles::FontFiles(LoopbackServer &server, RecordFixtures &records, Serving serving)
    : m_server(server)
    , m_records(records)
    , m_serving(serving)
{
    serve();
}

void FontFiles::serve()
{
    // Otherwise the persister calls for folders and files are left unregistered here; the four
    // calls below are registered in both modes.
    if (m_serving == Serving::everything) {
        m_records.serveClass(kFontFolderClass);
        m_records.serveClass(kFontFileClass);
        m_server.setHandler(QStringLiteral("corvaneFolderPersister"), QStringLiteral("findByName"),
                            [this](const RecordedRequest &r) { return findFolder(r, false); });
    }
    m_server.setHandler(QStringLiteral("corvanePublicApi"), QStringLiteral("findFolderByName"),
                        [this](const RecordedRequest &r) { return findFolder(r, true); });
    m_server.setHandler(QStringLiteral("corvanePublicApi"), QStringLiteral("findFilesByParentId"),
                        [this](const RecordedRequest &r) { return findFiles(r); });
    m_server.setHandler(QStringLiteral("corvaneFontInfo"), QStringLiteral("getInfo"),
                        [this](const RecordedRequest &r) { return fontInfo(r); });
    m_server.setHandler(QStringLiteral("corvaneStorage"), QStringLiteral("getFontLink"),
                        [this](const RecordedRequest &r) { return fontLink(r); });
}

qint64 FontFiles::addFolder(qint64 customerId, const QString &name)
{
    CorvaneFolder folder = CorvaneFolder::empty();
    folder.customerId = customerId;
    folder.name = name;
    m_records.switches.dropPushes = 1;
    return m_records.write(kFontFolderClass, fontWireMap(folder));
}

qint64 FontFiles::addFont(qint64 customerId, qint64 folderId, const TestFontFile &font)
{
    CorvaneFile file = CorvaneFile::empty();
    file.customerId = customerId;
    file.parentId = folderId;
    file.name = font.name;
    file.active = font.active;
    m_records.switches.dropPushes = 1;
    const qint64 id = m_records.write(kFontFileClass, fontWireMap(file));
    // Just the copy to be served is altered. The noted font keeps the full bytes, so fontInfo()
    // still reports their hash and length and the download contradicts it: a 1001-byte font with
    // shortFile is served as 501 bytes, and with longFile as 5097.
    QByteArray served = font.bytes;
    if (font.fault == FontInfoFault::shortFile)
        served.chop(served.size() / 2);
    else if (font.fault == FontInfoFault::longFile)
        served.append(QByteArray(4096, 'x'));
    // A stalled reply is never sent, so a client that asks for a held download waits without
    // getting even a status line.
    const QUrl address = m_server.offerDownload(
        font.name,
        HttpReply{.status = 200,
                  .body = served,
                  .contentType = QByteArrayLiteral("application/octet-stream"),
                  .stall = font.fault == FontInfoFault::heldDownload},
        font.onStorageHost);
    // Just the path of the address is kept. fontLink() joins it to a host again, and downloads()
    // recognises requests by it.
    m_fonts.insert(id, Served{font, customerId, folderId, address.path()});
    return id;
}

// Registers a font for a file record that already exists. The bytes are offered as they are, so
// the shortFile, longFile and heldDownload faults have no effect on this way in; faults read by
// fontInfo() and fontLink() still apply. A second call for the same file id replaces the earlier
// entry.
void FontFiles::serveRecord(qint64 customerId, qint64 folderId, qint64 fileId,
                            const TestFontFile &font)
{
    const QUrl address = m_server.offerDownload(font.name, font.bytes, font.onStorageHost);
    m_fonts.insert(fileId, Served{font, customerId, folderId, address.path()});
}

// Replaces the noted fonts with those listed in the folder's fonts.json. A folder without that
// file is valid and leaves no fonts. An unreadable file, content that is not a list, or an entry
// whose file record is not stored returns false, and entries handled before the bad one stay
// registered. The file records must therefore be in place before this call.
bool FontFiles::load(const QString &folder)
{
    m_fonts.clear();
    QFile list(QDir(folder).filePath(QStringLiteral("content/fonts.json")));
    if (!list.exists())
        return true;
    if (!list.open(QIODevice::ReadOnly))
        return false;
    const JsonListPtr fonts = parseJson(QByteArrayView(list.readAll())).toList();
    if (!fonts)
        return false;
    for (const JsonValue &entry : *fonts) {
        const JsonMapPtr font = entry.toMap();
        const JsonMapPtr file =
            font ? m_records.record(kFontFileClass, font->value(u"fileId").toInt()) : nullptr;
        if (!file)
            return false;
        TestFontFile served;
        served.name = file->value(u"name").toString();
        // A font file missing on this machine gives empty bytes here, not a failed load.
        served.bytes = dejaVu(font->value(u"file").toString());
        served.family = font->value(u"family").toString();
        served.style = font->value(u"style").toString(QStringLiteral("normal"));
        served.weight = font->value(u"weight").toString(QStringLiteral("normal"));
        if (font->value(u"fault").toString() == u"failedLink")
            served.fault = FontInfoFault::failedLink;
        serveRecord(file->value(u"customerId").toInt(), file->value(u"parentId").toInt(),
                    file->value(u"id").toInt(), served);
    }
    return true;
}

// Lists the font downloads in the order the server recorded the requests, so a font fetched twice
// appears twice. The last value of an entry is true when the request came in on a port other than
// the server's main one.
QList<FontDownload> FontFiles::downloads() const
{
    QList<FontDownload> gets;
    for (const RecordedRequest &request : m_server.requests()) {
        if (request.http.verb != "GET")
            continue;
        for (const Served &served : m_fonts) {
            if (served.path != request.http.path)
                continue;
            gets.append(FontDownload{served.font.name, request.http.header("authorization"),
                                     request.port != m_server.port()});
        }
    }
    return gets;
}

QByteArray FontFiles::dejaVu(const QString &fileName)
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

HttpReply FontFiles::findFolder(const RecordedRequest &request, bool publicApi) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    // The public call skips this check and answers by customer id and name alone.
    if (!publicApi && !m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const QString name = request.argument(u"name").toString();
    for (const JsonMapPtr &folder : m_records.recordsOf(kFontFolderClass)) {
        const JsonValue parent = folder->value(u"parentId");
        // Only a folder at the top of the tree is found, with a parent of null or 0; one of the
        // same name further down is passed over.
        if (folder->value(u"customerId").toInt() == customerId &&
            folder->value(u"name").toString() == name && (parent.isNull() || parent.toInt() == 0))
            return fontFilesJson(JsonValue(folder));
    }
    return fontFilesJson(JsonValue());
}

HttpReply FontFiles::findFiles(const RecordedRequest &request) const
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    const qint64 parentId = request.argument(u"parentId").toInt();
    auto list = std::make_shared<JsonList>();
    for (const JsonMapPtr &file : m_records.recordsOf(kFontFileClass))
        if (file->value(u"customerId").toInt() == customerId &&
            file->value(u"parentId").toInt() == parentId)
            list->push_back(JsonValue(file));
    return fontFilesJson(JsonValue(list));
}

HttpReply FontFiles::fontInfo(const RecordedRequest &request) const
{
    const auto served = m_fonts.constFind(request.argument(u"fileId").toInt());
    // An unknown font and one of another customer get the same answer: status 200 with null.
    if (served == m_fonts.cend() || served->customerId != request.argument(u"customerId").toInt())
        return fontFilesJson(JsonValue());
    const TestFontFile &font = served->font;
    if (font.fault == FontInfoFault::failedCall)
        return HttpReply{500, {}, {}};
    CorvaneFontInfoResult info;
    info.name = font.fault == FontInfoFault::emptyName ? QString() : font.name;
    info.family = font.family;
    info.familyParsed = font.family;
    info.style = font.style;
    info.styleParsed = font.style;
    info.weight = font.weight;
    info.weightParsed = font.weight;
    // For wrongHash the digest is that of the bytes plus one "!", so it is well formed but does
    // not fit the download, while the length below stays that of the real bytes.
    info.sha256hash =
        fontSha256Of(font.fault == FontInfoFault::wrongHash ? font.bytes + "!" : font.bytes);
    info.length = font.bytes.size();
    return fontFilesJson(JsonValue(fontWireMap(info)));
}

HttpReply FontFiles::fontLink(const RecordedRequest &request) const
{
    const auto served = m_fonts.constFind(request.argument(u"fileId").toInt());
    if (served == m_fonts.cend() && m_serving == Serving::fixturesOnly) {
        // Among the fixtures any file has a link; it serves the file's generic text.
        HttpReply refusal;
        const JsonMapPtr file =
            m_records.requestedRecord(request, kFontFileClass, u"fileId", refusal);
        if (!file)
            return refusal;
        return fontFilesJson(JsonValue(
            m_server
                .offerDownload(file->value(u"name").toString(), TempFileDownloads::contentOf(*file))
                .toString()));
    }
    // In the fixtures mode an unnoted file has already been answered above, so a missing entry
    // reaches this test just in the other mode.
    if (served == m_fonts.cend() || served->customerId != request.argument(u"customerId").toInt())
        return fontFilesJson(JsonValue());
    if (served->font.fault == FontInfoFault::failedLink)
        return HttpReply{500, {}, {}};
    const QUrl host = served->font.onStorageHost ? m_server.storageAddress() : m_server.address();
    // The path replaces that of the host address, so the same noted path works for either host.
    return fontFilesJson(JsonValue(host.resolved(QUrl(served->path)).toString()));
}

// Gives the full bytes of an active font, whatever fault its download has. The name is compared
// without regard to case, so "Sans.TTF" finds "sans.ttf". A font with empty bytes is still found
// and differs from none.
std::optional<QByteArray> FontFiles::bytesOf(qint64 customerId, const QString &fileName) const
{
    for (const Served &served : m_fonts) {
        if (served.customerId == customerId && served.font.active &&
            served.font.name.compare(fileName, Qt::CaseInsensitive) == 0)
            return served.font.bytes;
    }
    return std::nullopt;
}

} // namespace zt
