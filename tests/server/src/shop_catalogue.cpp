/*
 * Answers getFolderTree with a customer's folders as nested nodes, built afresh from the records
 * for each request. The handler checks access and the root folder, then nodeOf() walks down
 * recursively. An inactive folder is left out together with everything beneath it. A missing,
 * inactive or foreign root gives an empty list with status 200, not an error.
 */
#include "test_server/shop_catalogue.h"

#include "protocol/serialization/wire_encoding.h"

#include <algorithm>

namespace zt {

namespace shop_catalogue {

const QString kCatalogueFolderClass = QStringLiteral("CorvaneFolder");
const QString kCatalogueFileClass = QStringLiteral("CorvaneFile");

// The default of true makes a record without the flag active; a null record is not.
bool isActive(const JsonMapPtr &record)
{
    return record && record->value(u"active").toBool(true);
}

// The folder must not be null; both callers ensure that through isActive(). The recursion ends at
// folders without active subfolders, so the records must not form a cycle.
JsonValue nodeOf(const RecordFixtures &records, qint64 customerId, const JsonMapPtr &folder)
{
    const qint64 id = folder->value(u"id").toInt();
    qint64 count = 0;
    // Counts only files directly in this folder: three files, one of them inactive, give 2,
    // whatever the subfolders hold.
    for (const qint64 file : records.idsOf(kCatalogueFileClass, customerId, id))
        count += isActive(records.record(kCatalogueFileClass, file)) ? 1 : 0;
    QList<JsonMapPtr> subFolders;
    for (const qint64 child : records.idsOf(kCatalogueFolderClass, customerId, id))
        if (const JsonMapPtr sub = records.record(kCatalogueFolderClass, child); isActive(sub))
            subFolders.append(sub);
    // Case is ignored, so "apple" comes before "Bath". Names that differ only in case keep the
    // order of idsOf().
    std::ranges::stable_sort(subFolders, [](const JsonMapPtr &a, const JsonMapPtr &b) {
        return a->value(u"name").toString().compare(b->value(u"name").toString(),
                                                    Qt::CaseInsensitive) < 0;
    });
    auto children = std::make_shared<JsonList>();
    for (const JsonMapPtr &sub : subFolders)
        children->push_back(nodeOf(records, customerId, sub));
    JsonMapPtr node = JsonMap::create();
    node->append(QStringLiteral("@rid"), JsonValue(id));
    node->append(QStringLiteral("name"), folder->value(u"name"));
    node->append(QStringLiteral("count"), JsonValue(count));
    node->append(QStringLiteral("children"), JsonValue(children));
    return JsonValue(node);
}

} // namespace shop_catalogue

void serveShopCatalogue(LoopbackServer &server, RecordFixtures &records)
{
    using namespace shop_catalogue;
    server.setHandler(
        RecordFixtures::persisterOf(kCatalogueFolderClass), QStringLiteral("getFolderTree"),
        [&records](const RecordedRequest &request) {
            const qint64 customerId = request.argument(u"customerId").toInt();
            if (!records.mayRead(request.http.header("authorization"), customerId))
                return HttpReply{403, {}, {}};
            auto nodes = std::make_shared<JsonList>();
            const JsonMapPtr root =
                records.record(kCatalogueFolderClass, request.argument(u"folderId").toInt());
            // The access check covered only the customer id in the request; this ties the folder
            // to that customer.
            if (root && root->value(u"customerId").toInt() == customerId && isActive(root)) {
                const JsonValue tree = nodeOf(records, customerId, root);
                if (request.argument(u"includeRoot").toBool(true)) {
                    nodes->push_back(tree);
                } else if (const JsonList *children = tree.mapIf()->value(u"children").listIf()) {
                    *nodes = *children;
                }
            }
            return HttpReply{200, writeJson(JsonValue(nodes))};
        });
}

} // namespace zt
