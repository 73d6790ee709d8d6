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
// number of files in a folder. Provided in the root scope; each call goes through the call
// wrapper, which logs a failure.
class IStorageUsageService
{
public:
    virtual ~IStorageUsageService() = default;

    virtual QCoro::Task<CallResult<qint64>> customerStorageUsed(qint64 customerId) = 0;
    virtual QCoro::Task<CallResult<qint64>> folderStorageUsed(qint64 customerId,
                                                              qint64 folderId) = 0;
    // userId: the signed-in user's own record id, none when there is none.
    virtual QCoro::Task<CallResult<qint64>>
    folderFileCount(qint64 customerId, std::optional<qint64> userId, qint64 folderId) = 0;
};

// Where a folder or a file sits: the chain of folders from the top of the tree down to a
// folder (the folder path), and a file with its folders (the path of a store-data link).
// Provided in the root scope; each call goes through the call wrapper.
class IFolderStackService
{
public:
    virtual ~IFolderStackService() = default;

    virtual QCoro::Task<CallResult<QList<CorvaneFolder>>> folderStack(qint64 customerId,
                                                                      qint64 folderId) = 0;
    virtual QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>>
    fileStack(qint64 customerId, qint64 fileId) = 0;
};

// Both over the program's client, which outlives them; used only as a call starts.
class StorageUsageService final : public IStorageUsageService, public IFolderStackService
{
public:
    explicit StorageUsageService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<qint64>> customerStorageUsed(qint64 customerId) override;
    QCoro::Task<CallResult<qint64>> folderStorageUsed(qint64 customerId, qint64 folderId) override;
    QCoro::Task<CallResult<qint64>> folderFileCount(qint64 customerId, std::optional<qint64> userId,
                                                    qint64 folderId) override;
    QCoro::Task<CallResult<QList<CorvaneFolder>>> folderStack(qint64 customerId,
                                                              qint64 folderId) override;
    QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>>
    fileStack(qint64 customerId, qint64 fileId) override;

private:
    Client &m_client;
};

// A file with its folders from the top of the tree, for the path of a store-data link.
class FileStackService final
{
public:
    // A file's stack from the stores alone: none when the file or any folder on the way up is not
    // cached (a file in the root, parent 0, has no local stack either: its stack is asked for).
    static std::optional<CorvaneFileStackResult>
    localFileStack(const FilesStore &files, const FoldersStore &folders, qint64 fileId);
};

} // namespace zt
