#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// The users linked to one store record of the shop DNA, for the DNA list's users column.
namespace ZTDnaLinkedUsers {

// The ids the server streams for the store; a failure is the call's (the cell stays grey).
QCoro::Task<CallResult<QList<qint64>>> userIds(Client &client, qint64 customerId, qint64 dnaFileId);

} // namespace ZTDnaLinkedUsers

} // namespace zt
