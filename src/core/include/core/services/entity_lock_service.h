#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;
class CorvaneEntityLocksIsLockedResult;

// The server's record locks, as screens and flows ask about them. Provided in the root scope.
// Each call goes through the call wrapper, which logs and reports a failure.
class IEntityLockService
{
public:
    virtual ~IEntityLockService() = default;

    // Who holds a lock on that record of that class; `what` names the call in the wrapper's lines.
    virtual QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
    isLocked(qint64 customerId, QString className, qint64 recordId, QString what) = 0;
    // Releases every lock the user holds in that customer; false when the server kept them.
    virtual QCoro::Task<CallResult<bool>> releaseAll(qint64 customerId, qint64 userId) = 0;
    // Releases the user's lock on one record; false when the server kept it.
    virtual QCoro::Task<CallResult<bool>> release(qint64 customerId, QString className,
                                                  qint64 recordId, qint64 userId) = 0;
    // Locks records of one class for the user (none: no user record); false when the server
    // refused, e.g. because another user holds one of them.
    virtual QCoro::Task<CallResult<bool>> lock(qint64 customerId, QString className,
                                               qint64 recordId, std::optional<qint64> userId) = 0;
    virtual QCoro::Task<CallResult<bool>> lockMultiple(qint64 customerId, QString className,
                                                       QList<qint64> recordIds,
                                                       std::optional<qint64> userId) = 0;
    // Releases the user's locks on those records.
    virtual QCoro::Task<CallResult<bool>> unlockMultiple(qint64 customerId, QString className,
                                                         QList<qint64> recordIds,
                                                         std::optional<qint64> userId) = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class EntityLockService final : public IEntityLockService
{
public:
    explicit EntityLockService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
    isLocked(qint64 customerId, QString className, qint64 recordId, QString what) override;
    QCoro::Task<CallResult<bool>> releaseAll(qint64 customerId, qint64 userId) override;
    QCoro::Task<CallResult<bool>> release(qint64 customerId, QString className, qint64 recordId,
                                          qint64 userId) override;
    QCoro::Task<CallResult<bool>> lock(qint64 customerId, QString className, qint64 recordId,
                                       std::optional<qint64> userId) override;
    QCoro::Task<CallResult<bool>> lockMultiple(qint64 customerId, QString className,
                                               QList<qint64> recordIds,
                                               std::optional<qint64> userId) override;
    QCoro::Task<CallResult<bool>> unlockMultiple(qint64 customerId, QString className,
                                                 QList<qint64> recordIds,
                                                 std::optional<qint64> userId) override;

private:
    Client &m_client;
};

} // namespace zt
