#pragma once

#include "core/stores/zt_chat_store.h"
#include "protocol/chat/chat_records.h"

#include <qcoro/qcorotask.h>

namespace zt {

// The messages of the chat room of the customer worked for.
class ChatMessagesStore final : public ZTChatStore<CorvaneChatMessage>
{
public:
    ZT_DECLARE_LOGGER("ChatMessagesStore")

    ChatMessagesStore(Client &client, ZTEventBus &bus, const IStoreUserInfo &userInfo,
                      Options options = {});

    // Removes every bus handler, then silences the notifier.
    void dispose() override;

private:
    void EB_ChatMessage(const CorvaneChatMessage &message);
    // The server asks who is there: entering again answers the room's messages so far.
    void EB_AreYouThere(const CorvaneChatAreYouThere &question);
    QCoro::Task<> enter(qint64 customerId, qint64 userId);
};

} // namespace zt
