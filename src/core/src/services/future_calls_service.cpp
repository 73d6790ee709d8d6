#include "core/services/future_calls_service.h"

#include "protocol/client/client.h"
#include "protocol/messages/push_messages.h"

namespace zt {

QCoro::Task<CallResult<CorvaneFutureCallQueue>> FutureCallsService::report(Client &client)
{
    return ZTClientCallMixin::doClientCall(
        [client = &client] { return client->corvaneFutureCalls.report(); },
        QStringLiteral("get future calls report"));
}

} // namespace zt
