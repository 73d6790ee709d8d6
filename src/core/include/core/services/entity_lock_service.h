#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;
class CorvaneEntityLocksIsLockedResult;

// The server's record locks, as screens ask about them. Each call goes through the call
// wrapper, which logs and reports a failure; the client is used only as the call starts.
class EntityLockService final
{
public:
    // Who holds a lock on that record of that class; `what` names the call in the wrapper's lines.
    static QCoro::Task<CallResult<CorvaneEntityLocksIsLockedResult>>
    isLocked(Client &client, qint64 customerId, QString className, qint64 recordId, QString what);
    // Releases every lock the user holds in that customer; false when the server kept them.
    static QCoro::Task<CallResult<bool>> releaseAll(Client &client, qint64 customerId,
                                                    qint64 userId);
    // Releases the user's lock on one record; false when the server kept it.
    static QCoro::Task<CallResult<bool>> release(Client &client, qint64 customerId,
                                                 QString className, qint64 recordId, qint64 userId);
    // Locks records of one class for the user (none: no user record); false when the server
    // refused, e.g. because another user holds one of them.
    static QCoro::Task<CallResult<bool>> lock(Client &client, qint64 customerId, QString className,
                                              qint64 recordId, std::optional<qint64> userId);
    static QCoro::Task<CallResult<bool>> lockMultiple(Client &client, qint64 customerId,
                                                      QString className, QList<qint64> recordIds,
                                                      std::optional<qint64> userId);
    // Releases the user's locks on those records.
    static QCoro::Task<CallResult<bool>> unlockMultiple(Client &client, qint64 customerId,
                                                        QString className, QList<qint64> recordIds,
                                                        std::optional<qint64> userId);
};

} // namespace zt
