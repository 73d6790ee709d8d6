#include "core/services/server_info_service.h"

#include "protocol/client/client.h"

namespace zt {

QUrl ServerInfoService::serverAddress() const
{
    return m_client.serverAddress();
}

QCoro::Task<CallResult<QString>> ServerInfoService::runMode()
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client] { return client->corvaneApplication.runMode(); },
        QStringLiteral("fetching run mode"));
}

} // namespace zt
