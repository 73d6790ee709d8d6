#pragma once

#include "test_server/record_fixtures.h"

namespace zt {

// Makes the server answer the shop catalogue's tree over the fixture folders and files, for
// the sessions that may read the customer (403 otherwise):
// corvaneFolderPersister.getFolderTree(customerId, userId, folderId, includeRoot): the folder
// (when includeRoot; else its sub-folders) as {"@rid", "name", "count", "children"}, "count"
// the folder's own active files, "children" its active sub-folders by name (case ignored);
// an empty list for a folder the customer does not have. A failure is scripted with the
// loopback server's answer sequences.
void serveShopCatalogue(LoopbackServer &server, RecordFixtures &records);

} // namespace zt
