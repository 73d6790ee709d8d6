#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// The server's batch workflows, as the workflow fields offer them. Provided in the root scope.
class IWorkflowService
{
public:
    virtual ~IWorkflowService() = default;

    // The names of the workflows the server can run, through the call wrapper, which logs a
    // failure.
    virtual QCoro::Task<CallResult<QStringList>> workflowNames() = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class WorkflowService final : public IWorkflowService
{
public:
    explicit WorkflowService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<QStringList>> workflowNames() override;

private:
    Client &m_client;
};

} // namespace zt
