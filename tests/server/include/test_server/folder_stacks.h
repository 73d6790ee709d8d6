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

// Makes the server answer the folder paths of a customer ("DNA/#1240;": folder names joined by
// "/", from one of its top folders down), for the sessions that may read the customer (403
// otherwise):
// - corvaneFolderPersister.findByPathFragment(customerId, pathFragment): the id of the folder
//   at that path, or null;
// - corvaneFolderPersister.createByPathFragment(customerId, pathFragment): the id of the
//   folder at that path, making the missing ones below the first: each new folder, active and
//   named as its segment, takes its parent's user groups, and its creation is pushed as any
//   other. Null when the first folder is not one of the customer's top folders.
// A path with an empty segment, "." or ".." names no folder (null, nothing made); the first
// folder of a name among its siblings is the one taken.
void serveFolderPaths(LoopbackServer &server, RecordFixtures &records);

} // namespace zt
