#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QList>

#include <optional>

namespace zt {

class Client;
class CorvaneFileStackResult;
class CorvaneFolder;
class FilesStore;
class FoldersStore;

// What the storage indicators ask: bytes held by a customer or one of its folders, and the
// number of files in a folder. Each call goes through the call wrapper, which logs a failure.
class StorageUsageService final
{
public:
    static QCoro::Task<CallResult<qint64>> customerStorageUsed(Client &client, qint64 customerId);
    static QCoro::Task<CallResult<qint64>> folderStorageUsed(Client &client, qint64 customerId,
                                                             qint64 folderId);
    // userId: the signed-in user's own record id, none when there is none.
    static QCoro::Task<CallResult<qint64>> folderFileCount(Client &client, qint64 customerId,
                                                           std::optional<qint64> userId,
                                                           qint64 folderId);
};

// The chain of folders from the top of the tree down to a folder, for the folder path.
class FolderStackService final
{
public:
    static QCoro::Task<CallResult<QList<CorvaneFolder>>>
    folderStack(Client &client, qint64 customerId, qint64 folderId);
};

// A file with its folders from the top of the tree, for the path of a store-data link.
class FileStackService final
{
public:
    static QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>>
    fileStack(Client &client, qint64 customerId, qint64 fileId);
    // The same from the stores alone: none when the file or any folder on the way up is not
    // cached (a file in the root, parent 0, has no local stack either: its stack is asked for).
    static std::optional<CorvaneFileStackResult>
    localFileStack(const FilesStore &files, const FoldersStore &folders, qint64 fileId);
};

} // namespace zt
