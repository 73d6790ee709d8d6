#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// The user's presence in a customer's chat room: entering and leaving it. The answers (the
// room's history, the head count) are not used by the desktop, so only the outcome comes back.
class ChatVisitService final
{
public:
    enum class Visit { enter, leave };

    // One enter or leave through the call wrapper, which logs and reports a failure. It holds
    // nothing of its caller and uses the client only as the call starts; without a client the
    // call fails.
    static QCoro::Task<CallResult<void>> visit(Client *client, Visit visit, qint64 customerId,
                                               qint64 userId);
};

} // namespace zt
