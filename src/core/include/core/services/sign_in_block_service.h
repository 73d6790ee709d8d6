#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/records/entity_records_fwd.h"

namespace zt {

class Client;

// A user's block after too many failed sign-in attempts. Both calls go through the call
// wrapper, which logs a failure; the server decides who may lift a block.
class SignInBlockService final
{
public:
    static QCoro::Task<CallResult<bool>> isBlocked(Client &client, CorvaneUser user);
    // False (or a failure) when the server kept the block.
    static QCoro::Task<CallResult<bool>> unblock(Client &client, CorvaneUser user);
};

} // namespace zt
