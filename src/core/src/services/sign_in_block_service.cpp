#include "core/services/sign_in_block_service.h"

#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

QCoro::Task<CallResult<bool>> SignInBlockService::isBlocked(Client &client, CorvaneUser user)
{
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, &user] {
            return client.corvaneUserPersister.blockedByFailedSignInRequests(user);
        },
        QStringLiteral("Check the sign-in block of user %1").arg(user.id.value_or(0)));
}

QCoro::Task<CallResult<bool>> SignInBlockService::unblock(Client &client, CorvaneUser user)
{
    co_return co_await ZTClientCallMixin::doClientCall(
        [&client, &user] { return client.corvaneUserPersister.unblockFailedSignInRequests(user); },
        QStringLiteral("Lift the sign-in block of user %1").arg(user.id.value_or(0)));
}

} // namespace zt
