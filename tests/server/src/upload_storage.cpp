/*
 * Keeps uploaded file contents in memory by path and answers the storage, file, folder and PDF
 * endpoints of a loopback test server from them and from the record fixtures. An upload takes two
 * steps: describe() hands out an address under a new offer key and notes the path it is for, and
 * settle() later moves the bytes the server has received to that path. Code that looks at stored
 * objects therefore settles first, or a finished upload would seem missing. Paths are not stored
 * with the records but worked out from the folder chain on each request. serve() registers
 * handlers that capture this object, so it must live as long as the server may call them.
 */
#include "test_server/upload_storage.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

const QString kFileClass = QStringLiteral("CorvaneFile");
const QString kFolderClass = QStringLiteral("CorvaneFolder");
const QString kStorage = QStringLiteral("corvaneStorage");
// The storage id whose uploads have no folder record behind them: describe() builds their path
// from ids alone and skips the record lookups.
constexpr qint64 kVolatile = 1;

HttpReply json(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

HttpReply forbidden()
{
    return HttpReply{403, {}, {}};
}

// Anything but an integer, null included, becomes "no id", which the folder walk takes as the top
// level.
std::optional<qint64> optionalId(const JsonValue &value)
{
    return value.isInt() ? std::optional<qint64>(value.toInt()) : std::nullopt;
}

// "<base> (1).<ext>", or "<name> (1)" for a name without an extension.
QString takenForm(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Zero counts as no extension too, so ".profile" becomes ".profile (1)" and not "
    // (1).profile". Only the last dot matters: "a.b.pdf" becomes "a.b (1).pdf".
    if (dot <= 0)
        return name + QStringLiteral(" (1)");
    return name.left(dot) + QStringLiteral(" (1)") + name.mid(dot);
}

} // namespace

UploadStorage::UploadStorage(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// Forgets the open offers as well, so an upload that arrives late for one of them is no longer
// stored. The offer counter keeps running, which stops a new offer from reusing an earlier key.
void UploadStorage::clear()
{
    m_objects.clear();
    m_pending.clear();
}

// Offers without bytes yet stay pending and are looked at again on the next call. The iterator
// moves on either through erase(), which returns the next entry, or through the increment, never
// both.
void UploadStorage::settle()
{
    for (auto offer = m_pending.begin(); offer != m_pending.end();) {
        if (const std::optional<QByteArray> bytes = m_server.uploaded(offer.key())) {
            m_objects[offer.value()] = *bytes;
            offer = m_pending.erase(offer);
        } else {
            ++offer;
        }
    }
}

// Gives no value for an unknown path, which is distinct from an empty byte array for a stored but
// empty file.
std::optional<QByteArray> UploadStorage::object(const QString &path)
{
    settle();
    const auto found = m_objects.find(path);
    if (found == m_objects.end())
        return std::nullopt;
    return found->second;
}

// Replaces what the path held. An offer still pending for the same path overwrites these bytes
// once it settles.
void UploadStorage::setObject(const QString &path, const QByteArray &bytes)
{
    m_objects[path] = bytes;
}

QStringList UploadStorage::paths()
{
    settle();
    QStringList all;
    for (const auto &[path, bytes] : m_objects)
        all.append(path);
    return all;
}

// Walks from the folder up through its parents, putting each name in front. Folder "B" inside "A"
// of customer 7 gives "7/A/B", or "A/B" for a customer whose paths start at the top folder. A
// missing folder, or one of another customer, anywhere in the chain makes the whole result empty.
QString UploadStorage::folderPath(qint64 customerId, std::optional<qint64> folderId) const
{
    QStringList names;
    QList<qint64> seen;
    // The visited ids end the walk if the parent links form a loop, which would otherwise never
    // finish.
    while (folderId && !seen.contains(*folderId)) {
        seen.append(*folderId);
        const JsonMapPtr folder = m_records.record(kFolderClass, *folderId);
        if (!folder || folder->value(u"customerId").toInt() != customerId)
            return {};
        names.prepend(folder->value(u"name").toString());
        folderId = optionalId(folder->value(u"parentId"));
    }
    // A customer of the server state's "pathsFromTopFolder" keeps its paths from its top
    // folders, as an edition's trim-box rule reads them; the others' start with their id.
    bool fromTopFolder = false;
    if (const JsonList *customers = m_records.serverState().value(u"pathsFromTopFolder").listIf())
        fromTopFolder =
            std::any_of(customers->begin(), customers->end(),
                        [customerId](const JsonValue &id) { return id.toInt() == customerId; });
    if (!fromTopFolder)
        names.prepend(QString::number(customerId));
    return names.join(QLatin1Char('/'));
}

// An empty folder path is passed on as an empty file path, so a broken chain does not yield
// something like "/name".
QString UploadStorage::filePath(const JsonMap &file) const
{
    const QString folder =
        folderPath(file.value(u"customerId").toInt(), optionalId(file.value(u"parentId")));
    return folder.isEmpty() ? QString()
                            : folder + QLatin1Char('/') + file.value(u"name").toString();
}

// Returns the first record whose name matches exactly, case included, or null if there is none.
JsonMapPtr UploadStorage::named(const QString &className, qint64 customerId,
                                std::optional<qint64> parentId, const QString &name) const
{
    for (const qint64 id : m_records.idsOf(className, customerId, parentId)) {
        JsonMapPtr record = m_records.record(className, id);
        if (record && record->value(u"name").toString() == name)
            return record;
    }
    return {};
}

// On null, the refusal holds the reply the caller should send; otherwise the caller ignores it.
JsonMapPtr UploadStorage::readableFile(const RecordedRequest &request, QStringView idArgument,
                                       HttpReply &refusal)
{
    settle();
    return m_records.requestedRecord(request, kFileClass, idArgument, refusal);
}

// Returns the rest of the line after the first occurrence of the marker. With the marker
// "%ZT-Template ", the line "%ZT-Template abc\r\n" gives "abc", as trimming also drops the
// carriage return. A last line without a newline runs to the end of the data, and a missing marker
// gives an empty string.
QString UploadStorage::marked(const QByteArray &bytes, QByteArrayView marker) const
{
    const qsizetype at = bytes.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype from = at + marker.size();
    qsizetype end = bytes.indexOf('\n', from);
    if (end < 0)
        end = bytes.size();
    return QString::fromUtf8(bytes.mid(from, end - from)).trimmed();
}

// Answers with the name and path the upload will really get, which may differ from the requested
// name. Nothing is stored under the path until the bytes arrive.
HttpReply UploadStorage::describe(const RecordedRequest &request)
{
    settle();
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return forbidden();
    const qint64 parentId = request.argument(u"parentId").toInt();
    const qint64 storageId = request.argument(u"storageId").toInt();
    QString name = request.argument(u"name").toString();
    QString folder;
    if (storageId == kVolatile) {
        // Customer 7 and parent 12 give "volatile/7/12".
        folder = QStringLiteral("volatile/%1/%2").arg(customerId).arg(parentId);
    } else {
        const JsonMapPtr parent = m_records.record(kFolderClass, parentId);
        // An unknown folder or one of another customer is answered with a JSON null, not a 403,
        // and no offer is made.
        if (!parent || parent->value(u"customerId").toInt() != customerId)
            return json(JsonValue());
        folder = folderPath(customerId, parentId);
    }
    // A name is taken if an object lies at its path or, outside volatile storage, if a file record
    // has it, even one without stored content.
    const auto taken = [&](const QString &candidate) {
        return m_objects.count(folder + QLatin1Char('/') + candidate) > 0 ||
               (storageId != kVolatile && named(kFileClass, customerId, parentId, candidate));
    };
    if (renameTaken && taken(name))
        name = takenForm(name);
    const QString path = folder + QLatin1Char('/') + name;
    const QString offer = QStringLiteral("upload-%1").arg(++m_offers);
    const QUrl address = m_server.offerUpload(offer, true, uploadReply);
    m_pending.insert(offer, path);
    // This map is sent as JSON text inside a string field, so the client has to parse it a second
    // time.
    const JsonMapPtr data = JsonMap::create({{QStringLiteral("type"), QStringLiteral("binary")},
                                             {QStringLiteral("url"), address.toString()}});
    return json(JsonValue(JsonMap::create({
        {QStringLiteral("name"), name},
        {QStringLiteral("customerId"), customerId},
        {QStringLiteral("folderId"), parentId},
        {QStringLiteral("storageId"), storageId},
        {QStringLiteral("pathFragment"), path},
        {QStringLiteral("fileSize"), qint64(0)},
        {QStringLiteral("uploadDescriptionData"), QString::fromUtf8(writeJson(JsonValue(data)))},
    })));
}

void UploadStorage::serve()
{
    const QString files = RecordFixtures::persisterOf(kFileClass);
    const QString folders = RecordFixtures::persisterOf(kFolderClass);
    // Checks the customer named in the request. Handlers that get a file id go through
    // readableFile() instead, which leaves the check to the record lookup.
    const auto readable = [this](const RecordedRequest &request) {
        return m_records.mayRead(request.http.header("authorization"),
                                 request.argument(u"customerId").toInt());
    };

    // The limits are read at each request, so a value changed after serve() still takes effect.
    m_server.setHandler(kStorage, QStringLiteral("maximumUploadContentLength"),
                        [this](const RecordedRequest &request) {
                            return json(request.argument(u"storageId").toInt() == 1
                                            ? volatileUploadContentLength
                                            : maximumUploadContentLength);
                        });
    m_server.setHandler(kStorage, QStringLiteral("getUploadDescription"),
                        [this](const RecordedRequest &request) { return describe(request); });
    m_server.setHandler(kStorage, QStringLiteral("verifyUpload"),
                        [this](const RecordedRequest &request) {
                            return json(object(request.argument(u"path").toString()).has_value());
                        });
    m_server.setHandler(kStorage, QStringLiteral("rename"), [this](const RecordedRequest &request) {
        settle();
        const auto source = m_objects.find(request.argument(u"source").toString());
        // Counts down the attempts before one forced failure: with 2, the first two attempts run
        // normally, the third fails, and the counter then rests at -1, where no more failures are
        // forced. Attempts with an unknown source count too.
        const bool failing = failRenameAfter == 0;
        if (failRenameAfter >= 0)
            --failRenameAfter;
        if (failing || source == m_objects.end())
            return json(false);
        // The bytes are copied first because erasing invalidates the iterator. Erasing before the
        // insert also keeps the object when source and target are the same path.
        QByteArray bytes = source->second;
        m_objects.erase(source);
        m_objects[request.argument(u"target").toString()] = std::move(bytes);
        return json(true);
    });
    m_server.setHandler(kStorage, QStringLiteral("delete"), [this](const RecordedRequest &request) {
        // Without this, an upload already received would survive the delete and turn up at the
        // next settle.
        settle();
        return json(m_objects.erase(request.argument(u"path").toString()) > 0);
    });
    m_server.setHandler(
        kStorage, QStringLiteral("getStorageUsed"), [this, readable](const RecordedRequest &r) {
            if (!readable(r))
                return forbidden();
            settle();
            const qint64 customerId = r.argument(u"customerId").toInt();
            const std::optional<qint64> folderId = optionalId(r.argument(u"folderId"));
            // The closing slash keeps "7/A" from also counting objects under "7/AB".
            const QString prefix = folderPath(customerId, folderId) + QLatin1Char('/');
            // The extra bytes are added only when the whole customer is measured, not for a single
            // folder.
            qint64 used = folderId ? 0 : extraBytesUsed.value(customerId);
            for (const auto &[path, bytes] : m_objects) {
                if (path.startsWith(prefix))
                    used += bytes.size();
            }
            return json(used);
        });

    m_server.setHandler(
        files, QStringLiteral("existsByName"), [this, readable](const RecordedRequest &r) {
            if (!readable(r))
                return forbidden();
            const JsonMapPtr file =
                named(kFileClass, r.argument(u"customerId").toInt(),
                      r.argument(u"parentId").toInt(), r.argument(u"name").toString());
            // Asked with the physical file, a record without stored content
            // does not count.
            const bool physical = r.argument(u"withPhysicalFile").toBool();
            // Without a hasStoredContent callback each record counts as stored. The test for a
            // null file must come before the callback, which reads the file's id.
            const bool stored = !physical || !file || !hasStoredContent ||
                                hasStoredContent(file->value(u"id").toInt());
            return json(bool(file) && stored);
        });
    m_server.setHandler(
        files, QStringLiteral("findByName"), [this, readable](const RecordedRequest &r) {
            if (!readable(r))
                return forbidden();
            const JsonMapPtr file =
                named(kFileClass, r.argument(u"customerId").toInt(),
                      r.argument(u"parentId").toInt(), r.argument(u"name").toString());
            return json(file ? JsonValue(file) : JsonValue());
        });
    m_server.setHandler(files, QStringLiteral("getPathFragment"), [this](const RecordedRequest &r) {
        HttpReply refusal;
        const JsonMapPtr file = readableFile(r, u"fileId", refusal);
        return file ? json(filePath(*file)) : refusal;
    });
    m_server.setHandler(
        folders, QStringLiteral("findByName"), [this, readable](const RecordedRequest &r) {
            if (!readable(r))
                return forbidden();
            // The parent is optional here, unlike for files, since a folder may sit at the top
            // level.
            const JsonMapPtr folder =
                named(kFolderClass, r.argument(u"customerId").toInt(),
                      optionalId(r.argument(u"parentId")), r.argument(u"name").toString());
            return json(folder ? JsonValue(folder) : JsonValue());
        });
    m_server.setHandler(folders, QStringLiteral("getPathFragment"),
                        [this, readable](const RecordedRequest &r) {
                            if (!readable(r))
                                return forbidden();
                            return json(folderPath(r.argument(u"customerId").toInt(),
                                                   r.argument(u"folderId").toInt()));
                        });
    m_server.setHandler(
        folders, QStringLiteral("getFileCount"), [this, readable](const RecordedRequest &r) {
            if (!readable(r))
                return forbidden();
            // Counts file records, not stored objects, so a file whose content was never uploaded
            // is included.
            return json(qint64(m_records
                                   .idsOf(kFileClass, r.argument(u"customerId").toInt(),
                                          r.argument(u"parentId").toInt())
                                   .size()));
        });

    // Builds one handler per marker. The view is captured without a copy, so markers must outlive
    // the handlers, as string literals do.
    const auto extract = [this](QByteArrayView marker) {
        return [this, marker](const RecordedRequest &r) {
            HttpReply refusal;
            const JsonMapPtr file = readableFile(r, u"fileId", refusal);
            // A refusal with status 200 is replaced by an empty string, the same answer as for a
            // file without the marker; other refusals go out unchanged.
            if (!file)
                return refusal.status == 200 ? json(QString()) : refusal;
            return json(marked(object(filePath(*file)).value_or(QByteArray()), marker));
        };
    };
    m_server.setHandler(QStringLiteral("corvaneImpositionGenerator"),
                        QStringLiteral("extractTemplateDefinition"), extract("%ZT-Template "));
    m_server.setHandler(QStringLiteral("corvaneFilenameComposer"),
                        QStringLiteral("extractFilenameComposerDefinition"),
                        extract("%ZT-Composer "));
    // The PDF facts: the server state's for the file, else what its stored object says.
    const auto box = [this](const QString &stateKey, const QString &pdfKey) {
        return [this, stateKey, pdfKey](const RecordedRequest &r) {
            HttpReply refusal;
            const JsonMapPtr file = readableFile(r, u"fileId", refusal);
            if (!file)
                return refusal;
            // A box given in the server state wins. If the entry lacks this key, the stored bytes
            // are searched instead.
            if (const JsonMap *info = pdfInfo(*file)) {
                if (const JsonValue *given = info->find(stateKey))
                    return json(*given);
            }
            // Finds the first box written as four plain numbers in the raw bytes: "/TrimBox [0 0
            // 595.5 842]" gives urx 595.5 and ury 842. Without such text, or without a stored
            // object, all four values are 0.
            const QRegularExpression pattern(
                u"/"_s + pdfKey +
                uR"(\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"_s);
            // Latin-1 turns each byte into one character, so binary parts of the PDF cannot break
            // the decoding.
            const QRegularExpressionMatch match =
                pattern.match(QString::fromLatin1(object(filePath(*file)).value_or(QByteArray())));
            const auto at = [&](int i) {
                return match.hasMatch() ? match.captured(i).toDouble() : 0.0;
            };
            return json(JsonValue(JsonMap::create({{QStringLiteral("llx"), at(1)},
                                                   {QStringLiteral("lly"), at(2)},
                                                   {QStringLiteral("urx"), at(3)},
                                                   {QStringLiteral("ury"), at(4)}})));
        };
    };
    const QString pdfInfoEndpoint = QStringLiteral("corvanePdfInfo");
    m_server.setHandler(pdfInfoEndpoint, QStringLiteral("getTrimbox"),
                        box(QStringLiteral("trimbox"), QStringLiteral("TrimBox")));
    m_server.setHandler(pdfInfoEndpoint, QStringLiteral("getMediabox"),
                        box(QStringLiteral("mediabox"), QStringLiteral("MediaBox")));
    m_server.setHandler(
        pdfInfoEndpoint, QStringLiteral("getPageCount"), [this](const RecordedRequest &r) {
            HttpReply refusal;
            const JsonMapPtr file = readableFile(r, u"fileId", refusal);
            if (!file)
                return refusal;
            // The given count is returned as it stands, without looking at the stored object.
            if (const JsonMap *info = pdfInfo(*file); info && info->contains(u"pages"))
                return json(info->value(u"pages"));
            // Each page object of the stored PDF ("/Type /Page", not the "/Pages" tree).
            static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![A-Za-z]))"));
            const QString pdf = QString::fromLatin1(object(filePath(*file)).value_or(QByteArray()));
            qint64 pages = 0;
            for (QRegularExpressionMatchIterator it = page.globalMatch(pdf); it.hasNext();
                 it.next())
                ++pages;
            return json(pages);
        });
}

// Entries are keyed by the file id as decimal text, so file 42 is looked up as "42". Returns null
// when the state has no map for the file. The pointer is not owned by the caller, and the handlers
// use it only within the request.
const JsonMap *UploadStorage::pdfInfo(const JsonMap &file) const
{
    const JsonMap *files = m_records.serverState().value(u"pdfInfo").mapIf();
    const JsonValue *info =
        files ? files->find(QString::number(file.value(u"id").toInt())) : nullptr;
    return info ? info->mapIf() : nullptr;
}

} // namespace zt
