/*
 * Answers calls about where folders and files sit in the tree: the chain of folders above an item,
 * the number of folders below a parent, and the folder at a slash-separated path. The handlers
 * first check that the caller may read the customer and reply 403 if not; something that is not
 * found is a 200 with JSON null or a shorter list. The tree exists only as parentId values in the
 * records, so stacks are built by walking up and paths by looking names up level by level. The
 * handlers keep a reference to the records, which must outlive them.
 */
#include "test_server/folder_stacks.h"

#include "protocol/records/entity_records.h"
#include "protocol/serialization/wire_encoding.h"

namespace zt {

namespace {

const QString kFolderClass = QStringLiteral("CorvaneFolder");
const QString kFileClass = QStringLiteral("CorvaneFile");

HttpReply json(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// The stored folders from the top of the tree down to the folder itself.
JsonListPtr folderStack(const RecordFixtures &records, qint64 customerId,
                        std::optional<qint64> folderId)
{
    // Collected from the folder upwards and reversed at the end: folder 9 with parent 4, itself
    // without a parent, is gathered as [9, 4] and returned as [4, 9]. No folder id, or one that is
    // not stored, gives an empty list.
    JsonList upwards;
    QList<qint64> seen;
    // The list of seen ids ends the walk when parents form a loop: with 5 below 6 and 6 below 5, a
    // walk from 5 stops after both instead of running forever.
    while (folderId && *folderId > 0 && !seen.contains(*folderId)) {
        seen.append(*folderId);
        const JsonMapPtr folder = records.record(kFolderClass, *folderId);
        // A missing ancestor or one of another customer ends the walk without an error, so the
        // stack then starts just below it.
        if (!folder || folder->value(u"customerId").toInt() != customerId)
            break;
        upwards.push_back(JsonValue(folder));
        const JsonValue parent = folder->value(u"parentId");
        folderId = parent.isInt() ? std::optional<qint64>(parent.toInt()) : std::nullopt;
    }
    return std::make_shared<JsonList>(upwards.rbegin(), upwards.rend());
}

// The folder names of a path, or none for an empty path or one with an empty, "." or ".."
// segment: a path names folders by their names only.
std::optional<QStringList> pathNames(const QString &fragment)
{
    // Splitting an empty string gives one empty name, which the loop refuses, as it does for "/a",
    // "a/" and "a//b". A returned list therefore holds at least one name, and folderAtPath() takes
    // its first without checking.
    const QStringList names = fragment.split(u'/');
    for (const QString &name : names) {
        if (name.isEmpty() || name == u"." || name == u"..")
            return std::nullopt;
    }
    return names;
}

std::optional<qint64> folderNamed(const RecordFixtures &records, qint64 customerId,
                                  std::optional<qint64> parentId, const QString &name)
{
    // The match is exact, case included, and the first hit in the order of idsOf() wins. The
    // record is dereferenced unchecked, which relies on idsOf() giving ids of stored folders.
    for (const qint64 id : records.idsOf(kFolderClass, customerId, parentId)) {
        if (records.record(kFolderClass, id)->value(u"name").toString() == name)
            return id;
    }
    return std::nullopt;
}

// A folder as the server makes one below a stored parent: active, named, with the parent's
// user groups.
qint64 makeFolder(RecordFixtures &records, const JsonMap &parent, const QString &name)
{
    CorvaneFolder folder = CorvaneFolder::empty();
    folder.customerId = parent.value(u"customerId").toInt();
    folder.parentId = parent.value(u"id").toInt();
    folder.name = name;
    folder.sortKey = name;
    folder.createdAt = ZTDateTime::nowUtc();
    folder.updatedAt = folder.createdAt;
    const JsonMapPtr record = toWireValue(JsonValue(folder.toJson())).toMap();
    const JsonValue groups = parent.value(u"userGroupIds");
    // The groups are set on the wire record after the conversion. A parent without a list of
    // groups gives the new folder an empty list rather than null.
    record->set(QStringLiteral("userGroupIds"),
                groups.listIf() ? groups : JsonValue(makeJsonList()));
    return records.write(kFolderClass, record);
}

// The folder at the path, made where missing when asked to.
std::optional<qint64> folderAtPath(RecordFixtures &records, qint64 customerId,
                                   const QString &fragment, bool create)
{
    const std::optional<QStringList> names = pathNames(fragment);
    if (!names)
        return std::nullopt;
    // The first name is looked up with no parent and is not made even when create is set, because
    // makeFolder() needs a stored parent to take the customer and groups from.
    std::optional<qint64> folderId = folderNamed(records, customerId, std::nullopt, names->first());
    // With only "a" stored, the path "a/b/c" finds a, then makes b below it and c below b. Without
    // create, the miss at b resets the id, which ends the loop and returns none.
    for (qsizetype i = 1; folderId && i < names->size(); ++i) {
        const QString &name = names->at(i);
        if (const std::optional<qint64> found = folderNamed(records, customerId, folderId, name))
            folderId = found;
        else if (create)
            folderId = makeFolder(records, *records.record(kFolderClass, *folderId), name);
        else
            folderId.reset();
    }
    return folderId;
}

} // namespace

void serveFolderStacks(LoopbackServer &server, RecordFixtures &records)
{
    server.setHandler(RecordFixtures::persisterOf(kFolderClass), QStringLiteral("getFolderStack"),
                      [&records](const RecordedRequest &request) {
                          const qint64 customerId = request.argument(u"customerId").toInt();
                          if (!records.mayRead(request.http.header("authorization"), customerId))
                              return HttpReply{403, {}, {}};
                          return json(JsonValue(folderStack(
                              records, customerId, request.argument(u"folderId").toInt())));
                      });
    server.setHandler(
        RecordFixtures::persisterOf(kFileClass), QStringLiteral("getFileStack"),
        [&records](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!records.mayRead(request.http.header("authorization"), customerId))
                return HttpReply{403, {}, {}};
            const JsonMapPtr file = records.record(kFileClass, request.argument(u"fileId").toInt());
            // A file of another customer is answered just like an unknown one, with null.
            if (!file || file->value(u"customerId").toInt() != customerId)
                return json(JsonValue());
            const JsonValue parent = file->value(u"parentId");
            // A file without a parent still gets an answer, with an empty folder list beside it.
            const JsonListPtr folders =
                folderStack(records, customerId,
                            parent.isInt() ? std::optional<qint64>(parent.toInt()) : std::nullopt);
            return json(
                JsonValue(JsonMap::create({{QStringLiteral("file"), JsonValue(file)},
                                           {QStringLiteral("folders"), JsonValue(folders)}})));
        });
    server.setHandler(RecordFixtures::persisterOf(kFolderClass), QStringLiteral("getFolderCount"),
                      [&records](const RecordedRequest &request) {
                          const qint64 customerId = request.argument(u"customerId").toInt();
                          if (!records.mayRead(request.http.header("authorization"), customerId))
                              return HttpReply{403, {}, {}};
                          const qint64 count = records
                                                   .idsOf(kFolderClass, customerId,
                                                          request.argument(u"parentId").toInt())
                                                   .size();
                          return json(JsonValue(count));
                      });
}

void serveFolderPaths(LoopbackServer &server, RecordFixtures &records)
{
    // The two calls differ just in the create flag. The handler captures it by value because the
    // loop variable is gone by the time a request comes in.
    for (const bool create : {false, true}) {
        server.setHandler(
            RecordFixtures::persisterOf(kFolderClass),
            create ? QStringLiteral("createByPathFragment") : QStringLiteral("findByPathFragment"),
            [&records, create](const RecordedRequest &request) {
                const qint64 customerId = request.argument(u"customerId").toInt();
                if (!records.mayRead(request.http.header("authorization"), customerId))
                    return HttpReply{403, {}, {}};
                const std::optional<qint64> id = folderAtPath(
                    records, customerId, request.argument(u"pathFragment").toString(), create);
                return json(id ? JsonValue(*id) : JsonValue());
            });
    }
}

} // namespace zt
