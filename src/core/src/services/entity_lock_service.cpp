#include "core/services/entity_lock_service.h"

#include "protocol/client/client.h"
#include "protocol/results/results.h"

namespace zt {

QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
EntityLockService::isLocked(Client &client, qint64 customerId, QString className, qint64 recordId,
                            QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &client, customerId, className = std::move(className), recordId] {
            return client->corvaneEntityLocks.isLocked(customerId, className, recordId);
        },
        std::move(what));
}

QCoro::Task<CallResult<bool>> EntityLockService::releaseAll(Client &client, qint64 customerId,
                                                            qint64 userId)
{
    return ZTClientCallMixin::doClientCall(
        [client = &client, customerId, userId] {
            return client->corvaneEntityLocks.unlockAll(customerId, userId);
        },
        QStringLiteral("unlockAll(%1)").arg(customerId));
}

QCoro::Task<CallResult<bool>> EntityLockService::release(Client &client, qint64 customerId,
                                                         QString className, qint64 recordId,
                                                         qint64 userId)
{
    return ZTClientCallMixin::doClientCall(
        [client = &client, customerId, className, recordId, userId] {
            return client->corvaneEntityLocks.unlock(customerId, className, recordId, userId);
        },
        QStringLiteral("unlock(%1 %2)").arg(className).arg(recordId));
}

} // namespace zt
