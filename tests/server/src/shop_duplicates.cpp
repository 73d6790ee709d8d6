/*
 * Answers the requests that find duplicate files: the ids of a folder tree, the names that occur
 * more than once in a group of folders, the ids behind one such name, and the hash of a file's
 * content. The folder ids of the first answer have the form that the two name lookups take as
 * folderIds. Each handler checks read access for the customer before it looks at records, and
 * computes its answer from the current records without keeping state of its own.
 */
#include "test_server/shop_duplicates.h"

#include "protocol/serialization/wire_encoding.h"

#include <QCryptographicHash>

namespace zt {

namespace shop_duplicates {

const QString kFolderClass = QStringLiteral("CorvaneFolder");
const QString kFileClass = QStringLiteral("CorvaneFile");

HttpReply jsonReply(const JsonValue &value)
{
    return HttpReply{200, writeJson(value)};
}

// The folder and its descendants, parents first.
QList<qint64> folderTree(const RecordFixtures &records, qint64 customerId, qint64 folderId,
                         bool includeRoot)
{
    // An unknown folder, or one of another customer, gives an empty list whatever includeRoot
    // says.
    const JsonMapPtr root = records.record(kFolderClass, folderId);
    if (!root || root->value(u"customerId").toInt() != customerId)
        return {};
    QList<qint64> tree{folderId};
    // The list is its own work queue and grows while it is walked, so size() is read each round
    // and an index is used, since appending may invalidate iterators. With 2 and 3 in folder 1,
    // and 4 in folder 2, it goes from 1 to 1, 2, 3 and then 1, 2, 3, 4. The folders must not form
    // a cycle, or the walk would not end.
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree.append(records.idsOf(kFolderClass, customerId, tree[i]));
    // The root is needed to start the walk, so it is dropped only afterwards; it is still the
    // first entry.
    if (!includeRoot)
        tree.removeFirst();
    return tree;
}

// The customer's files in those folders, in the order they were stored.
QList<JsonMapPtr> filesIn(const RecordFixtures &records, qint64 customerId,
                          const JsonValue &folderIds)
{
    QList<JsonMapPtr> files;
    // An argument that is not a list selects no files, so the callers answer with an empty list.
    const JsonList *ids = folderIds.listIf();
    if (!ids)
        return files;
    // Only the listed folders are searched, not their subfolders, and inactive files are included.
    // Each folder should be listed once, because a repeated id yields its files again and they
    // would count as duplicates.
    for (const JsonValue &folder : *ids) {
        for (const qint64 id : records.idsOf(kFileClass, customerId, folder.toInt()))
            files.append(records.record(kFileClass, id));
    }
    return files;
}

} // namespace shop_duplicates

void serveShopDuplicates(LoopbackServer &server, RecordFixtures &records,
                         std::function<bool(qint64 fileId)> hasStoredContent)
{
    using namespace shop_duplicates;
    // Unlike getFolderTree, this lists inactive folders too and sets no default of true for
    // includeRoot.
    server.setHandler(RecordFixtures::persisterOf(kFolderClass), QStringLiteral("getFolderTreeIds"),
                      [&records](const RecordedRequest &request) {
                          const qint64 customerId = request.argument(u"customerId").toInt();
                          if (!records.mayRead(request.http.header("authorization"), customerId))
                              return HttpReply{403, {}, {}};
                          JsonList ids;
                          for (const qint64 id : folderTree(
                                   records, customerId, request.argument(u"folderId").toInt(),
                                   request.argument(u"includeRoot").toBool()))
                              ids.push_back(JsonValue(id));
                          return jsonReply(JsonValue(std::make_shared<JsonList>(std::move(ids))));
                      });
    server.setHandler(RecordFixtures::persisterOf(kFileClass),
                      QStringLiteral("getDuplicateFileNamesFromFileGroup"),
                      [&records](const RecordedRequest &request) {
                          const qint64 customerId = request.argument(u"customerId").toInt();
                          if (!records.mayRead(request.http.header("authorization"), customerId))
                              return HttpReply{403, {}, {}};
                          // QHash has no dependable order, so the names are also kept in the order
                          // of their first appearance.
                          QStringList order;
                          QHash<QString, int> counts;
                          for (const JsonMapPtr &file :
                               filesIn(records, customerId, request.argument(u"folderIds"))) {
                              const QString name = file->value(u"name").toString();
                              // A new name starts at 0 and the old value is compared, so each name
                              // enters the order once. The names a, b, a give the order a, b with
                              // counts 2 and 1, and the answer holds only a.
                              if (counts[name]++ == 0)
                                  order.append(name);
                          }
                          JsonList names;
                          for (const QString &name : order) {
                              if (counts.value(name) > 1)
                                  names.push_back(JsonValue(name));
                          }
                          return jsonReply(JsonValue(std::make_shared<JsonList>(std::move(names))));
                      });
    server.setHandler(RecordFixtures::persisterOf(kFileClass),
                      QStringLiteral("getDuplicateIdsByFileNameFromFileGroup"),
                      [&records](const RecordedRequest &request) {
                          const qint64 customerId = request.argument(u"customerId").toInt();
                          if (!records.mayRead(request.http.header("authorization"), customerId))
                              return HttpReply{403, {}, {}};
                          // Names are compared exactly, case included, as in the count above; a
                          // name reported there finds at least two ids here for the same folders.
                          const QString name = request.argument(u"filename").toString();
                          JsonList ids;
                          for (const JsonMapPtr &file :
                               filesIn(records, customerId, request.argument(u"folderIds"))) {
                              if (file->value(u"name").toString() == name)
                                  ids.push_back(file->value(u"id"));
                          }
                          return jsonReply(JsonValue(std::make_shared<JsonList>(std::move(ids))));
                      });
    // The function is copied into the handler because the parameter is gone once
    // serveShopDuplicates() returns. The records are held by reference and must outlive the
    // handler.
    server.setHandler(RecordFixtures::persisterOf(kFileClass), QStringLiteral("getHashById"),
                      [&records, hasStoredContent](const RecordedRequest &request) {
                          const qint64 customerId = request.argument(u"customerId").toInt();
                          if (!records.mayRead(request.http.header("authorization"), customerId))
                              return HttpReply{403, {}, {}};
                          const qint64 fileId = request.argument(u"fileId").toInt();
                          const JsonMapPtr file = records.record(kFileClass, fileId);
                          // A file that is unknown, foreign or without content gets an empty
                          // string with status 200. When no hasStoredContent function was given,
                          // each known file counts as having content.
                          if (!file || file->value(u"customerId").toInt() != customerId ||
                              (hasStoredContent && !hasStoredContent(fileId)))
                              return jsonReply(JsonValue(QString()));
                          const JsonValue hashes = records.serverState().value(u"contentHashes");
                          // A hash given in the server state under the file's decimal id wins, so
                          // a fixture can make files 7 and 9 equal by giving both the same value.
                          const JsonMap *given = hashes.mapIf();
                          const QString key = QString::number(fileId);
                          if (given && given->contains(key))
                              return jsonReply(given->value(key));
                          // Otherwise the hash is taken over a text made from the id, such as
                          // "stored content of file 7". It stays the same between requests and
                          // differs from file to file.
                          const QByteArray content =
                              QByteArrayLiteral("stored content of file ") + key.toLatin1();
                          const QByteArray own =
                              QCryptographicHash::hash(content, QCryptographicHash::Sha1);
                          return jsonReply(JsonValue(QString::fromLatin1(own.toHex())));
                      });
}

} // namespace zt
