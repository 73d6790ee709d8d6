#include "protocol/client/auth_module.h"

#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"

namespace zt {

AuthModuleCaller::AuthModuleCaller(Client &client, const QString &prefix)
    : m_client(&client)
    , admin(*this, prefix, QStringLiteral("admin"))
    , apple(*this, prefix, QStringLiteral("apple"))
    , email(*this, prefix)
    , firebase(*this, prefix, QStringLiteral("firebase"))
    , google(*this, prefix, QStringLiteral("google"))
    , status(*this, prefix)
    , user(*this, prefix, QStringLiteral("user"))
{}

QCoro::Task<AuthenticationResponse> AuthModuleCaller::signInWithEmail(QString emailAddress,
                                                                      QString password)
{
    AuthenticationResponse response = co_await email.authenticate(emailAddress, password);
    if (response.success && response.key && response.keyId) {
        const QString key = QString::number(*response.keyId) + QLatin1Char(':') + *response.key;
        if (response.userInfo && !response.userInfo->blocked) {
            // The key counts from here on; a slow or absent secret store only delays its copy
            // on disk, never the sign-in.
            detach(m_client->sessionKeyStore().put(key), "storing the session key");
            m_client->statusConnection().sendNewSessionKey(key);
        } else {
            // No session for a blocked account (or an answer without the account): the key is
            // revoked at once, without ever being stored or announced.
            response.success = false;
            if (response.userInfo)
                response.failReason = AuthFailReason::blocked;
            try {
                co_await m_client->callVoidWithKey(status.name(), QStringLiteral("signOutDevice"),
                                                   key);
            } catch (const std::exception &) {
                logger().log(Level::WARNING, QStringLiteral("Could not revoke a refused key"));
            }
        }
    } else {
        response.success = false;
    }
    response.key.reset();
    co_return response;
}

QCoro::Task<void> AuthModuleCaller::signOut()
{
    std::exception_ptr failure;
    try {
        co_await status.signOutDevice();
    } catch (...) {
        failure = std::current_exception();
    }
    detach(m_client->sessionKeyStore().remove(), "removing the session key");
    m_client->statusConnection().sendNewSessionKey(std::nullopt);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zt
