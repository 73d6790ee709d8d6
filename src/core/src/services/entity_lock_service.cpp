#include "core/services/entity_lock_service.h"

#include "protocol/client/client.h"
#include "protocol/results/results.h"

namespace zt {

QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
EntityLockService::isLocked(qint64 customerId, QString className, qint64 recordId, QString what)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, className = std::move(className), recordId] {
            return client->corvaneEntityLocks.isLocked(customerId, className, recordId);
        },
        std::move(what));
}

QCoro::Task<CallResult<bool>> EntityLockService::releaseAll(qint64 customerId, qint64 userId)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, userId] {
            return client->corvaneEntityLocks.unlockAll(customerId, userId);
        },
        QStringLiteral("unlockAll(%1)").arg(customerId));
}

QCoro::Task<CallResult<bool>> EntityLockService::release(qint64 customerId, QString className,
                                                         qint64 recordId, qint64 userId)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, className, recordId, userId] {
            return client->corvaneEntityLocks.unlock(customerId, className, recordId, userId);
        },
        QStringLiteral("unlock(%1 %2)").arg(className).arg(recordId));
}

QCoro::Task<CallResult<bool>> EntityLockService::lock(qint64 customerId, QString className,
                                                      qint64 recordId, std::optional<qint64> userId)
{
    QString what = QStringLiteral("lock(%1, %2)").arg(className).arg(recordId);
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, className = std::move(className), recordId, userId] {
            return client->corvaneEntityLocks.lock(customerId, className, recordId, userId);
        },
        std::move(what));
}

QCoro::Task<CallResult<bool>> EntityLockService::lockMultiple(qint64 customerId, QString className,
                                                              QList<qint64> recordIds,
                                                              std::optional<qint64> userId)
{
    QString what = QStringLiteral("lockMultiple(%1, %2 ids)").arg(className).arg(recordIds.size());
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, className = std::move(className),
         recordIds = std::move(recordIds), userId] {
            return client->corvaneEntityLocks.lockMultiple(customerId, className, recordIds,
                                                           userId);
        },
        std::move(what));
}

QCoro::Task<CallResult<bool>> EntityLockService::unlockMultiple(qint64 customerId,
                                                                QString className,
                                                                QList<qint64> recordIds,
                                                                std::optional<qint64> userId)
{
    QString what =
        QStringLiteral("unlockMultiple(%1, %2 ids)").arg(className).arg(recordIds.size());
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, customerId, className = std::move(className),
         recordIds = std::move(recordIds), userId] {
            return client->corvaneEntityLocks.unlockMultiple(customerId, className, recordIds,
                                                             userId);
        },
        std::move(what));
}

} // namespace zt
