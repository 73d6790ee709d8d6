#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace zt {

class Client;

// The user's presence in a customer's chat room: entering and leaving it. The answers (the
// room's history, the head count) are not used by the desktop, so only the outcome comes back.
// Provided in the root scope.
class IChatVisitService
{
public:
    enum class Visit { enter, leave };

    virtual ~IChatVisitService() = default;

    // One enter or leave for `holder` (an opaque key, never used as an object) through the call
    // wrapper, which logs and reports a failure. It holds nothing of its caller.
    virtual QCoro::Task<CallResult<void>> visit(Visit visit, qint64 customerId, qint64 userId,
                                                const void *holder) = 0;
    // The holder is gone without a leave of its own (signed out already): it keeps nobody in the
    // room any longer.
    virtual void forget(const void *holder) = 0;
};

// Over the program's client, which outlives it. The room keeps a user as a set keeps a member,
// and each call travels on a connection of its own, so two callers' visits could reach the
// server in either order: a desktop part made anew could enter before its predecessor's leave
// arrived, and the user would be gone from the room. So visits go out one at a time in the
// order asked, and a leave is not sent while another holder keeps the same user in the room.
class ChatVisitService final : public IChatVisitService
{
public:
    explicit ChatVisitService(Client &client);
    ~ChatVisitService() override;

    QCoro::Task<CallResult<void>> visit(Visit visit, qint64 customerId, qint64 userId,
                                        const void *holder) override;
    void forget(const void *holder) override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace zt
