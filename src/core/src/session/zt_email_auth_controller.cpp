/*
 * Forwards the steps of e-mail sign-in, account creation and password reset. The request for an
 * account or a reset comes before the call that takes the verification code. Parameters are taken
 * by value, so they live in the coroutine frame until the server has answered.
 */
#include "core/session/zt_email_auth_controller.h"

#include "core/session/zt_session_manager.h"
#include "protocol/client/client.h"

namespace zt {

ZTEmailAuthController::ZTEmailAuthController(Client &client, ZTSessionManager &session)
    : m_client(client)
    , m_session(session)
{}

QCoro::Task<AuthenticationResponse> ZTEmailAuthController::signIn(QString email, QString password)
{
    // Goes through the session manager and not straight to the auth module, because the manager
    // has to record the account and tell its listeners.
    co_return co_await m_session.signInWithEmail(std::move(email), std::move(password));
}

QCoro::Task<bool> ZTEmailAuthController::createAccountRequest(QString userName, QString email,
                                                              QString password)
{
    co_return co_await m_client.modules.auth.email.createAccountRequest(userName, email, password);
}

QCoro::Task<std::optional<AuthUserInfo>>
ZTEmailAuthController::createAccount(QString email, QString verificationCode)
{
    co_return co_await m_client.modules.auth.email.createAccount(email, verificationCode);
}

QCoro::Task<bool> ZTEmailAuthController::initiatePasswordReset(QString email)
{
    co_return co_await m_client.modules.auth.email.initiatePasswordReset(email);
}

QCoro::Task<bool> ZTEmailAuthController::resetPassword(QString verificationCode, QString password)
{
    co_return co_await m_client.modules.auth.email.resetPassword(verificationCode, password);
}

} // namespace zt
