#include "core/services/maintenance_service.h"

#include "protocol/client/client.h"

#include <stdexcept>

namespace zt {

QCoro::Task<CallResult<bool>> MaintenanceService::ask(Client *client)
{
    return ZTClientCallMixin::doClientCall(
        [client] {
            if (client == nullptr)
                throw std::runtime_error("no server client");
            return client->corvanePublicApi.getMaintenanceMode();
        },
        QStringLiteral("get maintenance mode"));
}

} // namespace zt
