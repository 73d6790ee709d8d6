/*
 * Turns typed text into a chat saying, sends it to the server and sorts the answer into said,
 * refused or failed. The saying is built first, the service sends it as a client call, and the
 * outcome is read from that call's result.
 */
#include "core/admin/zt_chat_say.h"

#include "core/admin/zt_chat_rules.h"
#include "core/stores/i_store_user_info.h"
#include "protocol/chat/chat_records.h"
#include "protocol/client/client.h"

namespace zt {

QCoro::Task<CallResult<bool>> ChatSayService::say(ZTChatSaying saying)
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, saying = std::move(saying)] {
            return client->corvaneChat.say(saying.customerId, saying.userId, saying.timestamp,
                                           saying.message);
        },
        QStringLiteral("Say in chat"));
}

std::optional<ZTChatSaying> ZTChatSay::saying(const QString &typed, const IStoreUserInfo &user,
                                              const ZTDateTime &now)
{
    std::optional<QString> message = ZTChatRules::toSay(typed);
    // A saying needs all three: text that the rules let through, a customer id and a user id.
    if (!message || !user.customerId() || !user.userId())
        return std::nullopt;
    return ZTChatSaying{.customerId = *user.customerId(),
                        .userId = *user.userId(),
                        .timestamp = now.toUtc(),
                        .message = std::move(*message)};
}

ZTChatSayOutcome ZTChatSay::outcomeOf(const CallResult<bool> &result)
{
    if (result.isFailed())
        return ZTChatSayOutcome::failed;
    // An answered false counts as refused, and so does a result that is neither failed nor
    // answered.
    return result.isAnswered() && *result ? ZTChatSayOutcome::said : ZTChatSayOutcome::refused;
}

} // namespace zt
