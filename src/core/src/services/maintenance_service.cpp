#include "core/services/maintenance_service.h"

#include "protocol/client/client.h"

namespace zt {

QCoro::Task<CallResult<bool>> MaintenanceService::ask()
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client] { return client->corvanePublicApi.getMaintenanceMode(); },
        QStringLiteral("get maintenance mode"));
}

} // namespace zt
