#include "core/services/sign_in_block_service.h"

#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

QCoro::Task<CallResult<bool>> SignInBlockService::isBlocked(CorvaneUser user)
{
    const qint64 id = user.id.value_or(0);
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, user = std::move(user)] {
            return client->corvaneUserPersister.blockedByFailedSignInRequests(user);
        },
        QStringLiteral("Check the sign-in block of user %1").arg(id));
}

QCoro::Task<CallResult<bool>> SignInBlockService::unblock(CorvaneUser user)
{
    const qint64 id = user.id.value_or(0);
    return ZTClientCallMixin::doClientCall(
        [client = &m_client, user = std::move(user)] {
            return client->corvaneUserPersister.unblockFailedSignInRequests(user);
        },
        QStringLiteral("Lift the sign-in block of user %1").arg(id));
}

} // namespace zt
