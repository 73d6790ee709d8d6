#pragma once

#include "test_server/record_fixtures.h"

#include <functional>

namespace zt {

// Makes the server answer the shop report's queries over the fixture folders and files, for
// the sessions that may read the customer (403 otherwise):
// - corvaneFolderPersister.getFolderTreeIds(customerId, userId, folderId, includeRoot): the
//   folder (when includeRoot) and every folder below it, parents before children; empty for a
//   folder the customer does not have;
// - corvaneFilePersister.getDuplicateFileNamesFromFileGroup(customerId, userId, folderId,
//   folderIds, includeRoot, fileGroup): the names that more than one file of those folders
//   carries, in the order the first of each was stored;
// - corvaneFilePersister.getDuplicateIdsByFileNameFromFileGroup(..., filename): the ids of the
//   files of that name in those folders, in the order they were stored;
// - corvaneFilePersister.getHashById(customerId, fileId): the text the records' server state
//   gives the file under "contentHashes" ({"<id>": text}), else one of the file's own for a
//   file with stored content; the empty text for no file or a file without stored content.
// Every file of the test server belongs to every file group.
void serveShopDuplicates(LoopbackServer &server, RecordFixtures &records,
                         std::function<bool(qint64 fileId)> hasStoredContent);

} // namespace zt
