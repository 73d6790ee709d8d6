/*
 * Takes over the insert of CorvaneFile to note the files stored without thumbnails and previews,
 * and adds two control handlers for tests. insertFile appends to m_trimboxUploads, and the
 * trimboxUploads control lists it in that order. The rename control gives a stored record of any
 * class a new name.
 */
#include "test_server/edition_answers.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

const QString kEditionFileClass = u"CorvaneFile"_s;

HttpReply editionJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

HttpReply editionMistake(int status, QByteArray text)
{
    return HttpReply{status, std::move(text), QByteArrayLiteral("text/plain")};
}

} // namespace

EditionAnswers::EditionAnswers(LoopbackServer &server, RecordFixtures &records,
                               UploadStorage &uploads)
    : m_server(server)
    , m_records(records)
    , m_uploads(uploads)
{}

void EditionAnswers::serve()
{
    m_server.setHandler(RecordFixtures::persisterOf(kEditionFileClass), u"insert"_s,
                        [this](const RecordedRequest &request) { return insertFile(request); });
    m_server.setControlHandler(u"trimboxUploads"_s, [this](const RecordedRequest &) {
        auto list = std::make_shared<JsonList>();
        for (const TrimboxUpload &upload : std::as_const(m_trimboxUploads))
            list->push_back(JsonValue(JsonMap::create({{u"fileId"_s, upload.fileId},
                                                       {u"customerId"_s, upload.customerId},
                                                       {u"path"_s, upload.path}})));
        return editionJson(JsonValue(list));
    });
    m_server.setControlHandler(u"rename"_s, [this](const RecordedRequest &request) {
        const JsonMapPtr body = request.bodyMap();
        // The types are checked before anything is converted, so a malformed body gets 400 and a
        // well-formed one naming an unknown record gets 404.
        if (!body || !body->value(u"className").isString() || !body->value(u"id").isInt() ||
            !body->value(u"name").isString())
            return editionMistake(400, "{\"className\", \"id\", \"name\"} expected");
        if (!rename(body->value(u"className").toString(), body->value(u"id").toInt(),
                    body->value(u"name").toString()))
            return editionMistake(404, "no such record");
        return editionJson(JsonValue(true));
    });
}

bool EditionAnswers::rename(const QString &className, qint64 id, const QString &name)
{
    const JsonMapPtr stored = m_records.record(className, id);
    if (!stored)
        return false;
    // The stored map is shared through its pointer, so the new name goes into a deep copy that is
    // then written. Whoever still holds the old map keeps seeing the old name.
    JsonMapPtr copy = JsonMap::create();
    for (const auto &[key, value] : *stored)
        copy->append(key, value.deepCopy());
    copy->set(u"name"_s, name);
    m_records.write(className, copy);
    return true;
}

HttpReply EditionAnswers::insertFile(const RecordedRequest &request)
{
    // RecordFixtures does the actual insert. Its reply is returned unchanged on every path below;
    // the rest is bookkeeping.
    HttpReply reply = m_records.answerUnary(kEditionFileClass, u"insert"_s, request);
    const JsonValue thumbnails = request.argument(u"withThumbnailsAndPreviews");
    // Only an explicit false counts. A missing argument, one of another type, or true leaves no
    // note.
    if (reply.status != 200 || !thumbnails.isBool() || thumbnails.toBool())
        return reply;
    qint64 id = 0;
    try {
        // The body of a successful insert is read as the new record's id, which leads back to the
        // stored file.
        id = parseJson(QByteArrayView(reply.body)).toInt();
    } catch (const JsonError &) {
        return reply;
    }
    const JsonMapPtr file = m_records.record(kEditionFileClass, id);
    if (!file)
        return reply;
    const TrimboxUpload upload{id, file->value(u"customerId").toInt(), m_uploads.filePath(*file)};
    m_trimboxUploads.append(upload);
    qInfo("zt-test-server: %s is filed by trim box (no thumbnails or previews made)",
          qUtf8Printable(upload.path));
    return reply;
}

} // namespace zt
