#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// Whether the server is in maintenance, as the maintenance poller asks it.
class MaintenanceService final
{
public:
    // One question through the call wrapper, which logs and reports a failure; the client is
    // used only as the call starts, and without one the call fails.
    static QCoro::Task<CallResult<bool>> ask(Client *client);
};

} // namespace zt
