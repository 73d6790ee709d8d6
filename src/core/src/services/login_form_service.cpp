#include "core/services/login_form_service.h"

#include "protocol/client/client.h"

namespace zt {

QCoro::Task<CallResult<bool>> LoginFormService::holdsNoCustomer()
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client] { return client->corvanePublicApi.isEmpty(); },
        QStringLiteral("checking if there are any customers"));
}

QCoro::Task<CallResult<QString>> LoginFormService::generatePassword()
{
    return ZTClientCallMixin::doClientCall(
        [client = &m_client] { return client->corvanePublicApi.generatePassword(); },
        QStringLiteral("generating a password"));
}

} // namespace zt
