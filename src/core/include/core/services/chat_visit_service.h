#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <qcoro/qcorotask.h>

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

    // One enter or leave through the call wrapper, which logs and reports a failure. It holds
    // nothing of its caller and uses the service only as the call starts.
    virtual QCoro::Task<CallResult<void>> visit(Visit visit, qint64 customerId, qint64 userId) = 0;
};

// Over the program's client, which outlives it.
class ChatVisitService final : public IChatVisitService
{
public:
    explicit ChatVisitService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<void>> visit(Visit visit, qint64 customerId, qint64 userId) override;

private:
    Client &m_client;
};

} // namespace zt
