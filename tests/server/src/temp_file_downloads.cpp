/*
 * Answers the download endpoints of a loopback test server with the description of a temporary
 * copy, whose bytes the server offers at an address of their own. A request goes from a handler
 * set by serve() to answer() or stored(), which check it against the record fixtures and build the
 * bytes; both end in describe(). That method also remembers which record the copy came from, so
 * that copyOf() can later tell it from the path fragment in the reply.
 */
#include "test_server/temp_file_downloads.h"

#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"

namespace zt {

namespace {

const QString kTempFileFileClass = QStringLiteral("CorvaneFile");
const QString kTempFileFolderClass = QStringLiteral("CorvaneFolder");

} // namespace

TempFileDownloads::TempFileDownloads(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// The handlers hold this object's address, so it must outlive their use by the server.
void TempFileDownloads::serve()
{
    m_server.setHandler(QStringLiteral("corvaneTempFile"), QStringLiteral("createFromFileId"),
                        [this](const RecordedRequest &r) { return answer(r, false); });
    m_server.setHandler(QStringLiteral("corvaneTempFile"), QStringLiteral("createFromFolderId"),
                        [this](const RecordedRequest &r) { return answer(r, true); });
    m_server.setHandler(QStringLiteral("corvaneStorage"), QStringLiteral("getDownloadDescription"),
                        [this](const RecordedRequest &r) { return stored(r); });
}

std::optional<TempFileDownloads::Copy> TempFileDownloads::copyOf(const QString &pathFragment) const
{
    const auto found = m_copies.constFind(pathFragment);
    if (found == m_copies.cend())
        return std::nullopt;
    return *found;
}

// The content depends only on the record's name and id, and is longer than 4096 bytes. For name
// "a.pdf" and id 7 the line has 18 bytes; 4096 / 18 is 227, so 228 lines make 4104 bytes.
QByteArray TempFileDownloads::contentOf(const JsonMap &file)
{
    const QByteArray line = "File " + file.value(u"name").toString().toUtf8() + " (id " +
                            QByteArray::number(file.value(u"id").toInt()) + ")\n";
    return line.repeated(4096 / line.size() + 1);
}

HttpReply TempFileDownloads::answer(const RecordedRequest &request, bool folder)
{
    // Filled in by requestedRecord() for the case that it returns no record.
    HttpReply refusal;
    const JsonMapPtr record =
        m_records.requestedRecord(request, folder ? kTempFileFolderClass : kTempFileFileClass,
                                  folder ? u"folderId" : u"fileId", refusal);
    if (!record)
        return refusal;
    const qint64 customerId = record->value(u"customerId").toInt();
    const qint64 id = request.argument(folder ? u"folderId" : u"fileId").toInt();

    QString name;
    QByteArray bytes;
    if (folder) {
        name = record->value(u"name").toString() + QStringLiteral(".txt");
        // A folder's text lists the names of its files, one to a line.
        for (const qint64 fileId : m_records.idsOf(kTempFileFileClass, customerId, id)) {
            if (const JsonMapPtr file = m_records.record(kTempFileFileClass, fileId))
                bytes += file->value(u"name").toString().toUtf8() + '\n';
        }
    } else {
        name = record->value(u"name").toString();
        bytes = contentOf(*record);
    }
    return describe(Copy{customerId, id, folder}, folder ? id : record->value(u"parentId").toInt(),
                    name, bytes);
}

HttpReply TempFileDownloads::stored(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const qint64 parentId = request.argument(u"parentId").toInt();
    const QString name = request.argument(u"name").toString();
    for (const qint64 id : m_records.idsOf(kTempFileFileClass, customerId, parentId)) {
        const JsonMapPtr file = m_records.record(kTempFileFileClass, id);
        if (file && file->value(u"name").toString() == name)
            return describe(Copy{customerId, id, false}, parentId, name, contentOf(*file));
    }
    // No file of that name in the folder is not an error here: the reply is 200 with a JSON null.
    return HttpReply{200, QByteArrayLiteral("null")};
}

HttpReply TempFileDownloads::describe(Copy copy, qint64 folderId, const QString &name,
                                      const QByteArray &bytes)
{
    CorvaneStorageDescriptionResult description;
    description.name = name;
    description.customerId = copy.customerId;
    description.folderId = folderId;
    description.storageId = CorvaneFileStorageEnum::volatile_;
    // The number keeps two copies of one file apart: "temp/1/a.pdf", then "temp/2/a.pdf". The name
    // is added after arg(), so a "%1" in it stays as it is.
    description.pathFragment =
        QStringLiteral("temp/%1/").arg(m_copies.size() + 1) + description.name;
    m_copies.insert(description.pathFragment, copy);
    description.fileSize = bytes.size();
    const QUrl address = m_server.offerDownload(description.name, bytes);
    auto data = JsonMap::create();
    data->set(QStringLiteral("url"), JsonValue(address.toString(QUrl::FullyEncoded)));
    // The address travels as JSON text inside a string field, so a client has to parse it a second
    // time.
    description.uploadDescriptionData = QString::fromUtf8(writeJson(JsonValue(data)));
    return HttpReply{200, writeJson(toWireValue(JsonValue(description.toJson())))};
}

} // namespace zt
