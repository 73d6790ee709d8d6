#pragma once

#include "pkg_core/logging.h"
#include "protocol/client/auth_records.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;
class ZTSessionManager;

// Sign-in, account creation and password reset by e-mail, over the client's authentication
// module. A sign-in goes through the session manager, so its listeners hear of it. Every call
// raises what the server call raised; passwords and codes are never logged.
class ZTEmailAuthController final
{
public:
    ZT_DECLARE_LOGGER("ZTEmailAuthController")

    ZTEmailAuthController(Client &client, ZTSessionManager &session);

    QCoro::Task<AuthenticationResponse> signIn(QString email, QString password);
    // Asks the server to mail a verification code for a new account; true when it did.
    QCoro::Task<bool> createAccountRequest(QString userName, QString email, QString password);
    // Creates the account of the mailed code; the new account, or none for a wrong code. It
    // does not sign in.
    QCoro::Task<std::optional<AuthUserInfo>> createAccount(QString email, QString verificationCode);
    // Asks the server to mail a reset code; true when it did.
    QCoro::Task<bool> initiatePasswordReset(QString email);
    // Sets the new password for the mailed code; true when it was accepted.
    QCoro::Task<bool> resetPassword(QString verificationCode, QString password);

    ZTSessionManager &session() const { return m_session; }

private:
    Client &m_client;
    ZTSessionManager &m_session;
};

} // namespace zt
