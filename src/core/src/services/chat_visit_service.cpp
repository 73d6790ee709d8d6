#include "core/services/chat_visit_service.h"

#include "protocol/chat/chat_records.h"
#include "protocol/client/client.h"

#include <stdexcept>

namespace zt {

namespace {

QCoro::Task<void> chatVisitCall(Client *client, ChatVisitService::Visit visit, qint64 customerId,
                                qint64 userId)
{
    if (client == nullptr)
        throw std::runtime_error("no server client");
    if (visit == ChatVisitService::Visit::enter)
        co_await client->corvaneChat.enter(customerId, userId);
    else
        co_await client->corvaneChat.leave(customerId, userId);
}

} // namespace

QCoro::Task<CallResult<void>> ChatVisitService::visit(Client *client, Visit visit,
                                                      qint64 customerId, qint64 userId)
{
    return ZTClientCallMixin::doClientCall(
        [client, visit, customerId, userId] {
            return chatVisitCall(client, visit, customerId, userId);
        },
        visit == Visit::enter ? QStringLiteral("Enter chat") : QStringLiteral("Leave chat"));
}

} // namespace zt
