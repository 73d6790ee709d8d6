#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/records/entity_records_fwd.h"

namespace zt {

class Client;

// A user's block after too many failed sign-in attempts. Provided in the root scope. Both calls
// go through the call wrapper, which logs a failure; the server decides who may lift a block.
class ISignInBlockService
{
public:
    virtual ~ISignInBlockService() = default;

    virtual QCoro::Task<CallResult<bool>> isBlocked(CorvaneUser user) = 0;
    // False (or a failure) when the server kept the block.
    virtual QCoro::Task<CallResult<bool>> unblock(CorvaneUser user) = 0;
};

// Over the program's client, which outlives it.
class SignInBlockService final : public ISignInBlockService
{
public:
    explicit SignInBlockService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<bool>> isBlocked(CorvaneUser user) override;
    QCoro::Task<CallResult<bool>> unblock(CorvaneUser user) override;

private:
    Client &m_client;
};

} // namespace zt
