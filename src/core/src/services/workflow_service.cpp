/*
 * Fetches the workflow names through one client call and returns them, or the failure, as a
 * CallResult.
 */
#include "core/services/workflow_service.h"

#include "protocol/client/client.h"

namespace zt {

QCoro::Task<CallResult<QStringList>> WorkflowService::workflowNames()
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client] { return client->corvaneBatchProcessor.workflowNames(); },
        QStringLiteral("fetching workflow names"));
}

} // namespace zt
