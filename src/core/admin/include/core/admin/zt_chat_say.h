#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_date_time.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;
class IStoreUserInfo;

// One message of the signed-in user to the chat room of the customer worked for.
struct ZTChatSaying
{
    qint64 customerId = 0;
    qint64 userId = 0;
    ZTDateTime timestamp; // universal time, as every time on the wire
    QString message;      // trimmed, never empty
    bool operator==(const ZTChatSaying &) const = default;
};

// Sends a message to the room; the server sends it back to every present client, the sender
// included, through the chat notifications. The answer says whether it was taken.
class IChatSayService
{
public:
    virtual ~IChatSayService() = default;
    // Through the call wrapper, which logs a failure; holds nothing of its caller.
    virtual QCoro::Task<CallResult<bool>> say(ZTChatSaying saying) = 0;
};

// Over the program's client, which outlives it.
class ChatSayService final : public IChatSayService
{
public:
    explicit ChatSayService(Client &client)
        : m_client(client)
    {}
    QCoro::Task<CallResult<bool>> say(ZTChatSaying saying) override;

private:
    Client &m_client;
};

// What became of a typed text.
enum class ZTChatSayOutcome {
    notSent, // blank, or no customer or user known: nothing was sent and the field keeps it
    said,    // the server took it
    refused, // the server answered false
    failed,  // the call failed (the failure is in the result)
};

namespace ZTChatSay {

// The message for a typed text at that moment (written in universal time): none for a blank
// text or while the customer or the user's own record is unknown.
std::optional<ZTChatSaying> saying(const QString &typed, const IStoreUserInfo &user,
                                   const ZTDateTime &now);

// The outcome of a say call's result.
ZTChatSayOutcome outcomeOf(const CallResult<bool> &result);

} // namespace ZTChatSay

} // namespace zt
