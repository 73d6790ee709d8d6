#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

namespace zt {

class Client;
class CorvaneFutureCallQueue;

// The server's queue of scheduled jobs, as the footer counts them. Provided in the root scope.
class IFutureCallsService
{
public:
    virtual ~IFutureCallsService() = default;

    // The queue's report through the call wrapper, which logs and reports a failure.
    virtual QCoro::Task<CallResult<CorvaneFutureCallQueue>> report() = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class FutureCallsService final : public IFutureCallsService
{
public:
    explicit FutureCallsService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<CorvaneFutureCallQueue>> report() override;

private:
    Client &m_client;
};

} // namespace zt
