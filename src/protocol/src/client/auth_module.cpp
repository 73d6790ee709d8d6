#include "protocol/client/auth_module.h"

#include "protocol/client/client.h"

namespace zt {

namespace {
JsonMapPtr parameters(std::initializer_list<JsonMap::Entry> entries)
{
    return JsonMap::create(entries);
}
} // namespace

QCoro::Task<AuthenticationResponse> EndpointAuthEmail::authenticate(QString email, QString password)
{
    JsonMapPtr args =
        parameters({{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    co_return co_await client().call<AuthenticationResponse>(name(), QStringLiteral("authenticate"),
                                                             args);
}

QCoro::Task<bool> EndpointAuthEmail::createAccountRequest(QString userName, QString email,
                                                          QString password)
{
    JsonMapPtr args = parameters({{QStringLiteral("userName"), userName},
                                  {QStringLiteral("email"), email},
                                  {QStringLiteral("password"), password}});
    co_return co_await client().call<bool>(name(), QStringLiteral("createAccountRequest"), args);
}

QCoro::Task<std::optional<AuthUserInfo>> EndpointAuthEmail::createAccount(QString email,
                                                                          QString verificationCode)
{
    JsonMapPtr args = parameters(
        {{QStringLiteral("email"), email}, {QStringLiteral("verificationCode"), verificationCode}});
    co_return co_await client().call<std::optional<AuthUserInfo>>(
        name(), QStringLiteral("createAccount"), args);
}

QCoro::Task<bool> EndpointAuthEmail::initiatePasswordReset(QString email)
{
    JsonMapPtr args = parameters({{QStringLiteral("email"), email}});
    co_return co_await client().call<bool>(name(), QStringLiteral("initiatePasswordReset"), args);
}

QCoro::Task<bool> EndpointAuthEmail::resetPassword(QString verificationCode, QString password)
{
    JsonMapPtr args = parameters({{QStringLiteral("verificationCode"), verificationCode},
                                  {QStringLiteral("password"), password}});
    co_return co_await client().call<bool>(name(), QStringLiteral("resetPassword"), args);
}

QCoro::Task<std::optional<AuthUserInfo>> EndpointAuthStatus::getUserInfo()
{
    co_return co_await client().call<std::optional<AuthUserInfo>>(name(),
                                                                  QStringLiteral("getUserInfo"));
}

QCoro::Task<void> EndpointAuthStatus::signOutDevice()
{
    co_await client().callVoid(name(), QStringLiteral("signOutDevice"));
}

QCoro::Task<void> EndpointAuthStatus::signOutAllDevices()
{
    co_await client().callVoid(name(), QStringLiteral("signOutAllDevices"));
}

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
        co_await m_client->sessionKeyStore().put(key);
        m_client->statusConnection().sendNewSessionKey(key);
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
    co_await m_client->sessionKeyStore().remove();
    m_client->statusConnection().sendNewSessionKey(std::nullopt);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zt
