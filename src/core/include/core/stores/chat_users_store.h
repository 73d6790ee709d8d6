#pragma once

#include "core/stores/zt_chat_store.h"
#include "protocol/chat/chat_records.h"

#include <qcoro/qcorotask.h>

namespace zt {

// The users present in the chat room of the customer worked for, each once, in order of
// (last) entry.
class ChatUsersStore final : public ZTChatStore<CorvaneChatUserEntered>
{
public:
    ZT_DECLARE_LOGGER("ChatUsersStore")

    ChatUsersStore(Client &client, ZTEventBus &bus, const IStoreUserInfo &userInfo,
                   Options options = {});

    // Removes every bus handler, then silences the notifier.
    void dispose() override;

private:
    // Asks the room who is there; the answers come as entered records.
    void EB_SignedIn(const SignedInEvent &);
    void EB_UserEntered(const CorvaneChatUserEntered &entered);
    void EB_UserLeft(const CorvaneChatUserLeft &left);
    QCoro::Task<> askWhoIsHere(qint64 customerId, qint64 userId);
};

} // namespace zt
