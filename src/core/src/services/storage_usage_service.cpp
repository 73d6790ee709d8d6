#include "core/services/storage_usage_service.h"

#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

QCoro::Task<CallResult<qint64>> StorageUsageService::customerStorageUsed(Client &client,
                                                                         qint64 customerId)
{
    return ZTClientCallMixin::doClientCall(
        [&client, customerId] { return client.corvaneStorage.getStorageUsed(customerId, {}); },
        QStringLiteral("Get storage used for customer %1").arg(customerId));
}

QCoro::Task<CallResult<qint64>>
StorageUsageService::folderStorageUsed(Client &client, qint64 customerId, qint64 folderId)
{
    return ZTClientCallMixin::doClientCall(
        [&client, customerId, folderId] {
            return client.corvaneStorage.getStorageUsed(customerId, folderId);
        },
        QStringLiteral("getStorageUsed"));
}

QCoro::Task<CallResult<qint64>> StorageUsageService::folderFileCount(Client &client,
                                                                     qint64 customerId,
                                                                     std::optional<qint64> userId,
                                                                     qint64 folderId)
{
    return ZTClientCallMixin::doClientCall(
        [&client, customerId, userId, folderId] {
            return client.corvaneFolderPersister.getFileCount(customerId, userId, folderId);
        },
        QStringLiteral("getFileCount"));
}

QCoro::Task<CallResult<QList<CorvaneFolder>>>
FolderStackService::folderStack(Client &client, qint64 customerId, qint64 folderId)
{
    return ZTClientCallMixin::doClientCall(
        [&client, customerId, folderId] {
            return client.corvaneFolderPersister.getFolderStack(customerId, folderId);
        },
        QStringLiteral("Fetch folder stack for folderId: %1").arg(folderId));
}

} // namespace zt
