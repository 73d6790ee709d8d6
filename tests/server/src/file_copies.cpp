/*
 * Answers copy, deleteById and update for file records, adding scripted replies and name and
 * version checks in front of the general record fixtures. For these three calls a reply set
 * through setFileReply wins over everything else, even the permission check. Otherwise the request
 * is checked here and then passed on to the fixtures, which do the actual writing. Tests can also
 * count the deletions that were sent with id 0.
 */
#include "test_server/file_copies.h"

#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {

namespace {

const QString kCopiedClass = QStringLiteral("CorvaneFile");

HttpReply copiesJson(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

HttpReply copiesRefusal(CorvaneExceptionEnum kind, const QString &message)
{
    return answers::serverException(CorvaneException(kind, message));
}

// The file a write sends: its one argument that is an object.
JsonMapPtr writtenFile(const RecordedRequest &request)
{
    // The first argument that converts to a map is taken. Without one the caller gets a null
    // pointer, which answerUpdate treats as id 0.
    for (const QString &name : request.argumentNames()) {
        if (JsonMapPtr record = request.argument(name).toMap())
            return record;
    }
    return {};
}

} // namespace

FileCopies::FileCopies(LoopbackServer &server, RecordFixtures &records)
    : m_server(server)
    , m_records(records)
{}

// Forgets the scripted replies and the count of zero deletes; records already copied or changed
// stay in the fixtures.
void FileCopies::clear()
{
    m_fileReplies.clear();
    m_zeroDeletes = 0;
}

// The reply is kept per method and file and answers each matching call until clear. Setting it
// again for the same pair replaces it.
void FileCopies::setFileReply(const QString &method, qint64 fileId, HttpReply reply)
{
    m_fileReplies[method].insert(fileId, std::move(reply));
}

// Null means that nothing is scripted. Otherwise the pointer leads into the table, so it must be
// used before the next setFileReply or clear. Looking up with constFind keeps a query from adding
// an empty entry for the method.
const HttpReply *FileCopies::fileReply(const QString &method, qint64 fileId) const
{
    const auto byMethod = m_fileReplies.constFind(method);
    if (byMethod == m_fileReplies.cend())
        return nullptr;
    const auto found = byMethod->constFind(fileId);
    return found == byMethod->cend() ? nullptr : &*found;
}

// Compares names exactly, capitals included, within one folder of one customer, and gives null
// when the name is free.
JsonMapPtr FileCopies::namedFile(qint64 customerId, qint64 folderId, const QString &name) const
{
    for (const qint64 id : m_records.idsOf(kCopiedClass, customerId, folderId)) {
        JsonMapPtr file = m_records.record(kCopiedClass, id);
        if (file && file->value(u"name").toString() == name)
            return file;
    }
    return {};
}

void FileCopies::serve()
{
    const QString files = RecordFixtures::persisterOf(kCopiedClass);
    m_server.setHandler(files, QStringLiteral("copy"),
                        [this](const RecordedRequest &r) { return answerCopy(r); });
    m_server.setHandler(files, QStringLiteral("deleteById"),
                        [this](const RecordedRequest &r) { return answerDeleteById(r); });
    m_server.setHandler(files, QStringLiteral("update"),
                        [this](const RecordedRequest &r) { return answerUpdate(r); });
}

// Runs its checks in a fixed order: scripted reply, source file, target folder, free name. A
// request with several faults is therefore answered for the first one in that order.
HttpReply FileCopies::answerCopy(const RecordedRequest &request)
{
    if (const HttpReply *scripted =
            fileReply(QStringLiteral("copy"), request.argument(u"fileId").toInt()))
        return *scripted;
    HttpReply refusal;
    // When no record comes back, refusal holds the reply to send.
    const JsonMapPtr source = m_records.requestedRecord(request, kCopiedClass, u"fileId", refusal);
    if (!source)
        return refusal;
    const qint64 customerId = request.argument(u"customerId").toInt();
    const qint64 targetId = request.argument(u"targetFolderId").toInt();
    const JsonMapPtr target = m_records.record(QStringLiteral("CorvaneFolder"), targetId);
    // A folder of another customer is answered just like one that does not exist.
    if (!target || target->value(u"customerId").toInt() != customerId)
        return copiesRefusal(CorvaneExceptionEnum::folderNotFound, QStringLiteral("no folder"));
    const JsonValue givenName = request.argument(u"targetName");
    const QString name =
        givenName.isString() ? givenName.toString() : source->value(u"name").toString();
    // Copying a file into its own folder without a new name meets the source itself and is
    // refused: "a.pdf" copied within folder 7 needs another targetName.
    if (namedFile(customerId, targetId, name))
        return copiesRefusal(CorvaneExceptionEnum::duplicateName, name);
    // The fields go into a new map, because setting the new values on source would alter the
    // record being copied.
    const JsonMapPtr copy = JsonMap::create();
    for (const auto &[key, value] : *source)
        copy->append(key, value);
    // These values must be set after the loop, which brings over the source's own. Id and version
    // are blanked so that the copy does not go to write under the identity of its source.
    copy->set(QStringLiteral("id"), JsonValue());
    copy->set(QStringLiteral("version"), JsonValue());
    copy->set(QStringLiteral("parentId"), targetId);
    copy->set(QStringLiteral("name"), name);
    return copiesJson(m_records.write(kCopiedClass, copy));
}

// A scripted reply for id 0 comes before the count, so such a call does not raise m_zeroDeletes.
HttpReply FileCopies::answerDeleteById(const RecordedRequest &request)
{
    const qint64 id = request.argument(u"id").toInt();
    if (const HttpReply *scripted = fileReply(QStringLiteral("deleteById"), id))
        return *scripted;
    if (id == 0) {
        ++m_zeroDeletes;
        return copiesRefusal(CorvaneExceptionEnum::noValidRecordId, QStringLiteral("id 0"));
    }
    return m_records.answerUnary(kCopiedClass, QStringLiteral("deleteById"), request);
}

// The version and name checks run only if a file was sent, is stored and may be read by the
// caller. In the other cases the request goes straight to answerUnary, which decides the reply.
HttpReply FileCopies::answerUpdate(const RecordedRequest &request)
{
    const JsonMapPtr given = writtenFile(request);
    const qint64 id = given ? given->value(u"id").toInt() : 0;
    if (const HttpReply *scripted = fileReply(QStringLiteral("update"), id))
        return *scripted;
    const JsonMapPtr stored = m_records.record(kCopiedClass, id);
    if (given && stored &&
        m_records.mayRead(request.http.header("authorization"),
                          stored->value(u"customerId").toInt())) {
        const JsonValue version = given->value(u"version");
        // An outdated version is answered with a plain false, not an exception, and nothing is
        // written: with version 4 stored, an update carrying 3 ends here. A file sent without an
        // integer version skips this check.
        if (version.isInt() && version.toInt() != stored->value(u"version").toInt())
            return copiesJson(false);
        const QString name = given->value(u"name").toString();
        // The name is looked up in the folder where the file is stored, not in a parentId that the
        // request may carry. Finding the file itself is fine, so an update that keeps the name
        // passes.
        const JsonMapPtr holder = namedFile(stored->value(u"customerId").toInt(),
                                            stored->value(u"parentId").toInt(), name);
        if (holder && holder->value(u"id").toInt() != id)
            return copiesRefusal(CorvaneExceptionEnum::duplicateName, name);
    }
    return m_records.answerUnary(kCopiedClass, QStringLiteral("update"), request);
}

} // namespace zt
