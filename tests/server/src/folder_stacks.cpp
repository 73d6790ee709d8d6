#include "test_server/folder_stacks.h"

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
    JsonList upwards;
    QList<qint64> seen;
    while (folderId && *folderId > 0 && !seen.contains(*folderId)) {
        seen.append(*folderId);
        const JsonMapPtr folder = records.record(kFolderClass, *folderId);
        if (!folder || folder->value(u"customerId").toInt() != customerId)
            break;
        upwards.push_back(JsonValue(folder));
        const JsonValue parent = folder->value(u"parentId");
        folderId = parent.isInt() ? std::optional<qint64>(parent.toInt()) : std::nullopt;
    }
    return std::make_shared<JsonList>(upwards.rbegin(), upwards.rend());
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
            if (!file || file->value(u"customerId").toInt() != customerId)
                return json(JsonValue());
            const JsonValue parent = file->value(u"parentId");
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

} // namespace zt
