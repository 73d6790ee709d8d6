#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// Whether the server is in maintenance, as the maintenance poller asks it. Provided in the
// root scope.
class IMaintenanceService
{
public:
    virtual ~IMaintenanceService() = default;

    // One question through the call wrapper, which logs and reports a failure.
    virtual QCoro::Task<CallResult<bool>> ask() = 0;
};

// Over the program's client, which outlives it; used only as the call starts.
class MaintenanceService final : public IMaintenanceService
{
public:
    explicit MaintenanceService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<bool>> ask() override;

private:
    Client &m_client;
};

} // namespace zt
