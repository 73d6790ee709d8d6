#pragma once

#include "test_server/record_fixtures.h"

namespace zt {

// Makes the server answer the two stack reads and the folder count from the fixture folders
// and files, for the sessions that may read the customer (403 otherwise):
// - corvaneFolderPersister.getFolderStack(customerId, folderId): the folder and its stored
//   ancestors, from the top of the tree down to the folder (empty for an unknown folder);
// - corvaneFilePersister.getFileStack(customerId, fileId): {"file", "folders"} with the
//   folders of the file's folder in the same order (null for an unknown file).
// - corvaneFolderPersister.getFolderCount(customerId, parentId): the number of the customer's
//   folders below that parent.
// A folder of another customer ends the walk, as a missing one does.
void serveFolderStacks(LoopbackServer &server, RecordFixtures &records);

} // namespace zt
