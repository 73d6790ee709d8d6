/*
 * Plays the template generators' endpoints on a loopback test server, answering from the record
 * fixtures without rendering anything. serve() installs the handlers; those that touch a
 * customer's data ask mayRead() first and reply 403 on refusal. The switches are shared state: the
 * control handler "generator" changes two of them, and the handlers that depend on them read them
 * when a request arrives. Accepted updates are logged in m_updates with their endpoint. The
 * helpers at the top build a small zip by hand for the archive reply.
 */
#include "test_server/template_generators.h"

#include "protocol/serialization/wire_encoding.h"

namespace zt {

namespace {

HttpReply generatorJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// CRC-32 as zip uses it, one bit at a time from the low end, without a table. The ASCII text
// "123456789" gives 0xCBF43926.
quint32 zipCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended into the upper 24 bits
        // where char is signed.
        crc ^= static_cast<quint8>(byte);
        // In the step below, 0 - (crc & 1) is all ones when the low bit is set and zero otherwise,
        // so the polynomial is applied only then.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the low size bytes of value, lowest first: 0x04034b50 in 4 bytes becomes 50 4b 03 04.
// Higher bytes are dropped, so a value must fit its field.
void appendLittle(QByteArray &out, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A zip of one stored (uncompressed) entry.
QByteArray storedZip(const QByteArray &name, const QByteArray &content)
{
    const quint32 crc = zipCrc32(content);
    const auto size = static_cast<quint32>(content.size());
    QByteArray zip;
    appendLittle(zip, 0x04034b50, 4); // local header
    appendLittle(zip, 20, 2);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 2); // stored
    appendLittle(zip, 0, 4); // time and date
    appendLittle(zip, crc, 4);
    // Compressed and uncompressed size are the same, since the entry is stored.
    appendLittle(zip, size, 4);
    appendLittle(zip, size, 4);
    appendLittle(zip, static_cast<quint32>(name.size()), 2);
    appendLittle(zip, 0, 2);
    zip += name + content;
    // The directory starts after the 30-byte local header, the name and the content: with
    // "blocks.json" and 20 bytes of content, at 30 + 11 + 20 = 61.
    const auto central = static_cast<quint32>(zip.size());
    appendLittle(zip, 0x02014b50, 4); // central directory
    appendLittle(zip, 20, 2);
    appendLittle(zip, 20, 2);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 4);
    appendLittle(zip, crc, 4);
    appendLittle(zip, size, 4);
    appendLittle(zip, size, 4);
    appendLittle(zip, static_cast<quint32>(name.size()), 2);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 4);
    appendLittle(zip, 0, 4); // local header at 0
    zip += name;
    // 46 fixed bytes plus the name, so 57 for "blocks.json". It must be taken before the end
    // record is appended.
    const auto centralSize = static_cast<quint32>(zip.size()) - central;
    appendLittle(zip, 0x06054b50, 4); // end of central directory
    // Two 2-byte disk numbers in one call.
    appendLittle(zip, 0, 4);
    appendLittle(zip, 1, 2);
    appendLittle(zip, 1, 2);
    appendLittle(zip, centralSize, 4);
    appendLittle(zip, central, 4);
    appendLittle(zip, 0, 2);
    return zip;
}

// Whether a stored file has blocks: its file type, or a value of one of its fields, is
// "blocks".
bool hasBlocks(const JsonMapPtr &file)
{
    if (!file)
        return false;
    if (file->value(u"fileType").toString() == u"blocks")
        return true;
    if (const JsonListPtr metadata = file->value(u"metadata").toList()) {
        for (const JsonValue &entry : *metadata) {
            if (const JsonMapPtr field = entry.toMap();
                field && field->value(u"value").toString() == u"blocks")
                return true;
        }
    }
    return false;
}

} // namespace

TemplateGenerators::TemplateGenerators(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

void TemplateGenerators::serve()
{
    const QString rabbit = QStringLiteral("corvaneRabbitMq");
    m_server.setHandler(rabbit, QStringLiteral("enabled"), [this](const RecordedRequest &) {
        return generatorJson(switches.enabled);
    });
    m_server.setHandler(
        rabbit, QStringLiteral("getConsumerCount"),
        [this](const RecordedRequest &) { return generatorJson(switches.consumers); });
    for (const QString &endpoint :
         {QStringLiteral("corvanePenrova"), QStringLiteral("corvanePdflibBlocks")}) {
        // The endpoint is captured by value, as the loop variable is gone when a request arrives.
        m_server.setHandler(endpoint, QStringLiteral("update"),
                            [this, endpoint](const RecordedRequest &request) {
                                return answerUpdate(endpoint, request);
                            });
    }
    m_server.setHandler(QStringLiteral("corvanePdflibBlocks"), QStringLiteral("toArchive"),
                        [this](const RecordedRequest &request) { return answerArchive(request); });
    m_server.setHandler(
        QStringLiteral("corvanePenrovaDefinitionPersister"), QStringLiteral("findById"),
        [this](const RecordedRequest &request) { return answerDefinition(request); });
    m_server.setHandler(QStringLiteral("corvanePdfInfo"), QStringLiteral("getBlockDim"),
                        [this](const RecordedRequest &request) { return answerBlockDim(request); });
    m_server.setControlHandler(QStringLiteral("generator"), [this](const RecordedRequest &request) {
        const JsonMapPtr body = request.bodyMap();
        if (!body)
            return HttpReply{400, QByteArrayLiteral("{\"enabled\", \"consumers\"} expected"),
                             QByteArrayLiteral("text/plain")};
        // Each key is optional; one that is absent or of another type leaves its switch alone.
        if (body->value(u"enabled").isBool())
            switches.enabled = body->value(u"enabled").toBool();
        if (body->value(u"consumers").isInt())
            switches.consumers = body->value(u"consumers").toInt();
        return generatorJson(true);
    });
}

HttpReply TemplateGenerators::answerArchive(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const JsonMapPtr file =
        m_records.record(QStringLiteral("CorvaneFile"), request.argument(u"fileId").toInt());
    // A file of another customer is answered like one that does not exist.
    if (!file || file->value(u"customerId").toInt() != customerId)
        return HttpReply{404, {}, {}};
    // Stays empty for a file without blocks; the reply is still 200, with empty byte data.
    QByteArray bytes;
    if (hasBlocks(file)) {
        const QByteArray name = file->value(u"name").toString().toUtf8();
        bytes = storedZip(QByteArrayLiteral("blocks.json"),
                          QByteArrayLiteral("{\"file\":\"") + name + QByteArrayLiteral("\"}"));
    }
    return generatorJson(wireByteData(bytes));
}

HttpReply TemplateGenerators::answerDefinition(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const qint64 belongsTo = request.argument(u"belongsToId").toInt();
    // Stays a default JsonValue when nothing matches; of several matches the first is sent.
    JsonValue answer;
    for (const JsonMapPtr &definition :
         m_records.recordsOf(QStringLiteral("CorvanePenrovaDefinition"))) {
        if (definition->value(u"customerId").toInt() == customerId &&
            definition->value(u"belongsToId").toInt() == belongsTo) {
            answer = JsonValue(definition);
            break;
        }
    }
    HttpReply reply = generatorJson(answer);
    // Counts down the lookups still to be held: set to 2, the next two replies are held and the
    // third is not. A refused request has returned above and uses none up.
    if (switches.holdDefinitionLookups > 0) {
        --switches.holdDefinitionLookups;
        m_records.hold(reply);
    }
    return reply;
}

HttpReply TemplateGenerators::answerBlockDim(const RecordedRequest &request)
{
    const qint64 customerId = request.argument(u"customerId").toInt();
    if (!m_records.mayRead(request.http.header("authorization"), customerId))
        return HttpReply{403, {}, {}};
    const JsonMapPtr perFile = m_records.serverState().value(u"pdfBlockDims").toMap();
    // The map's keys are file ids as decimal text.
    const QString fileId = QString::number(request.argument(u"fileId").toInt());
    const JsonValue blocks = perFile ? perFile->value(fileId) : JsonValue();
    return generatorJson(blocks.isList() ? blocks : JsonValue(makeJsonList()));
}

HttpReply TemplateGenerators::answerUpdate(const QString &endpoint, const RecordedRequest &request)
{
    const JsonMapPtr file = request.argument(u"file").toMap();
    if (!file)
        return HttpReply{400, {}, {}};
    const qint64 id = file->value(u"id").toInt();
    const JsonMapPtr stored = m_records.record(QStringLiteral("CorvaneFile"), id);
    const QByteArray auth = request.http.header("authorization");
    // The customer in the request and the one in the store can differ, so the caller must be
    // allowed to read both before the record is written.
    if (!m_records.mayRead(auth, file->value(u"customerId").toInt()) ||
        (stored && !m_records.mayRead(auth, stored->value(u"customerId").toInt())))
        return HttpReply{403, {}, {}};
    // A file without a stored record is not created, yet the update is still logged and answered.
    if (stored) {
        const JsonMapPtr record = JsonMap::create();
        for (const auto &[key, value] : *file)
            record->append(key, value);
        m_records.write(QStringLiteral("CorvaneFile"), record);
    }
    m_updates.append({endpoint, id});
    return generatorJson(JsonValue());
}

} // namespace zt
