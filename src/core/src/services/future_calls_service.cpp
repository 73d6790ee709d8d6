#include "core/services/future_calls_service.h"

#include "protocol/client/client.h"
#include "protocol/messages/push_messages.h"

namespace zt {

QCoro::Task<CallResult<CorvaneFutureCallQueue>> FutureCallsService::report()
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client] { return client->corvaneFutureCalls.report(); },
        QStringLiteral("get future calls report"));
}

} // namespace zt
