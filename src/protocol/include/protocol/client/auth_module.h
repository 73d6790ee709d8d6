#pragma once

#include "protocol/client/auth_records.h"
#include "protocol/client/endpoint_ref.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;

// One endpoint group of the authentication module; its wire name is the module's prefix and
// the group's own name.
class EndpointAuthGroup : public EndpointRef
{
public:
    EndpointAuthGroup(EndpointCaller &caller, const QString &prefix, const QString &group)
        : EndpointRef(prefix + group, caller)
    {}
};

class EndpointAuthEmail final : public EndpointAuthGroup
{
public:
    EndpointAuthEmail(EndpointCaller &caller, const QString &prefix)
        : EndpointAuthGroup(caller, prefix, QStringLiteral("email"))
    {}
    QCoro::Task<AuthenticationResponse> authenticate(QString email, QString password);
    QCoro::Task<bool> createAccountRequest(QString userName, QString email, QString password);
    QCoro::Task<std::optional<AuthUserInfo>> createAccount(QString email, QString verificationCode);
    QCoro::Task<bool> initiatePasswordReset(QString email);
    QCoro::Task<bool> resetPassword(QString verificationCode, QString password);
};

class EndpointAuthStatus final : public EndpointAuthGroup
{
public:
    EndpointAuthStatus(EndpointCaller &caller, const QString &prefix)
        : EndpointAuthGroup(caller, prefix, QStringLiteral("status"))
    {}
    QCoro::Task<std::optional<AuthUserInfo>> getUserInfo();
    QCoro::Task<void> signOutDevice();
    QCoro::Task<void> signOutAllDevices();
};

// The authentication module's caller: its seven groups and the sign-in layer over them.
class AuthModuleCaller final : public EndpointCaller
{
public:
    AuthModuleCaller(Client &client, const QString &prefix);
    Client &client() override { return *m_client; }

    // Signs in with e-mail and password. On success the key is stored as "<keyId>:<key>" in
    // the session-key store and announced on the status connection; the answer handed back
    // carries no key (it lives in the store only).
    QCoro::Task<AuthenticationResponse> signInWithEmail(QString email, QString password);
    // Ends this device's session on the server and forgets the key, also when the server
    // call fails (whose error is raised afterwards); the status connection hears of it.
    QCoro::Task<void> signOut();

private:
    Client *m_client = nullptr;

public:
    EndpointAuthGroup admin;
    EndpointAuthGroup apple;
    EndpointAuthEmail email;
    EndpointAuthGroup firebase;
    EndpointAuthGroup google;
    EndpointAuthStatus status;
    EndpointAuthGroup user;
};

// The production-management module's one group, without methods in this build.
class EndpointKalvara final : public EndpointRef
{
public:
    EndpointKalvara(EndpointCaller &caller, const QString &prefix)
        : EndpointRef(prefix + QStringLiteral("kalvara"), caller)
    {}
};

// The production-management module's caller.
class Caller final : public EndpointCaller
{
public:
    Caller(Client &client, const QString &prefix)
        : m_client(&client)
        , kalvara(*this, prefix)
    {}
    Client &client() override { return *m_client; }

private:
    Client *m_client = nullptr;

public:
    EndpointKalvara kalvara;
};

struct Modules
{
    Modules(Client &client, const QString &authPrefix, const QString &kalvaraPrefix)
        : auth(client, authPrefix)
        , kalvara(client, kalvaraPrefix)
    {}
    AuthModuleCaller auth;
    Caller kalvara;

    // The module callers by name: "auth", then "kalvara".
    QList<std::pair<QString, EndpointCaller *>> callers()
    {
        return {{QStringLiteral("auth"), &auth}, {QStringLiteral("kalvara"), &kalvara}};
    }
};

} // namespace zt
