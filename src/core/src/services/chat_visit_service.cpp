#include "core/services/chat_visit_service.h"

#include "protocol/chat/chat_records.h"
#include "protocol/client/client.h"

namespace zt {

namespace {

QCoro::Task<void> chatVisitCall(Client *client, IChatVisitService::Visit visit, qint64 customerId,
                                qint64 userId)
{
    if (visit == IChatVisitService::Visit::enter)
        co_await client->corvaneChat.enter(customerId, userId);
    else
        co_await client->corvaneChat.leave(customerId, userId);
}

} // namespace

QCoro::Task<CallResult<void>> ChatVisitService::visit(Visit visit, qint64 customerId, qint64 userId)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, visit, customerId, userId] {
            return chatVisitCall(client, visit, customerId, userId);
        },
        visit == Visit::enter ? QStringLiteral("Enter chat") : QStringLiteral("Leave chat"));
}

} // namespace zt
