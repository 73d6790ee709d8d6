#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

namespace zt {

class Client;
class CorvaneFutureCallQueue;

// The server's queue of scheduled jobs, as the footer counts them.
class FutureCallsService final
{
public:
    // The queue's report through the call wrapper, which logs and reports a failure.
    static QCoro::Task<CallResult<CorvaneFutureCallQueue>> report(Client &client);
};

} // namespace zt
