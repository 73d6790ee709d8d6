#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QList>

#include <optional>

namespace zt {

class Client;
class CorvaneFolder;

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

} // namespace zt
