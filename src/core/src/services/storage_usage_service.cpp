/*
 * Answers questions about storage use, file counts and folder or file stacks with a single client
 * call per question, and returns the outcome as a CallResult, so a caller has to check for failure
 * before using the value. The lambdas bind the client itself and copy the ids, which keeps the
 * service object out of a call under way. localFileStack() differs: it takes its answer from the
 * two stores passed in, without a client and without waiting.
 */
#include "core/services/storage_usage_service.h"

#include "core/metadata/zt_link_paths.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QSet>

namespace zt {

QCoro::Task<CallResult<qint64>> StorageUsageService::customerStorageUsed(qint64 customerId)
{
    return ZTClientCallMixin::doClientCall(
        [&client = m_client, customerId] {
            // The empty third argument sits where folderStorageUsed() passes its folder id, so the
            // figure is asked for the customer without naming a folder.
            return client.corvaneStorage.getStorageUsed(customerId, {});
        },
        QStringLiteral("Get storage used for customer %1").arg(customerId));
}

QCoro::Task<CallResult<qint64>> StorageUsageService::folderStorageUsed(qint64 customerId,
                                                                       qint64 folderId)
{
    return ZTClientCallMixin::doClientCall(
        [&client = m_client, customerId, folderId] {
            return client.corvaneStorage.getStorageUsed(customerId, folderId);
        },
        QStringLiteral("getStorageUsed"));
}

QCoro::Task<CallResult<qint64>> StorageUsageService::folderFileCount(qint64 customerId,
                                                                     std::optional<qint64> userId,
                                                                     qint64 folderId)
{
    return ZTClientCallMixin::doClientCall(
        [&client = m_client, customerId, userId, folderId] {
            // An unset userId goes on to the server call unset; no default user is put in its
            // place.
            return client.corvaneFolderPersister.getFileCount(customerId, userId, folderId);
        },
        QStringLiteral("getFileCount"));
}

QCoro::Task<CallResult<QList<CorvaneFolder>>> StorageUsageService::folderStack(qint64 customerId,
                                                                               qint64 folderId)
{
    return ZTClientCallMixin::doClientCall(
        [&client = m_client, customerId, folderId] {
            return client.corvaneFolderPersister.getFolderStack(customerId, folderId);
        },
        QStringLiteral("Fetch folder stack for folderId: %1").arg(folderId));
}

QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>>
StorageUsageService::fileStack(qint64 customerId, qint64 fileId)
{
    return ZTClientCallMixin::doClientCall(
        [&client = m_client, customerId, fileId] {
            return client.corvaneFilePersister.getFileStack(customerId, fileId);
        },
        QStringLiteral("Fetch file stack for fileId: %1").arg(fileId));
}

// Synchronous counterpart of StorageUsageService::fileStack(): it depends on what the stores hold
// at the moment of the call, so an empty result is possible and has to be handled.
std::optional<CorvaneFileStackResult> FileStackService::localFileStack(const FilesStore &files,
                                                                       const FoldersStore &folders,
                                                                       qint64 fileId)
{
    return ZTLinkPaths::cachedFileStack(files, folders, fileId);
}

} // namespace zt
