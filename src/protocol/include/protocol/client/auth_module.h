#pragma once

#include "pkg_core/logging.h"
#include "protocol/client/auth_records.h"
#include "protocol/client/endpoint_groups.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;

// The authentication module's caller: its seven groups and the sign-in layer over them. The
// e-mail and status groups' operations are generated from the module's part of the endpoint
// table (EndpointAuthEmail, EndpointAuthStatus).
class AuthModuleCaller final : public EndpointCaller
{
public:
    ZT_DECLARE_LOGGER("AuthModuleCaller")

    AuthModuleCaller(Client &client, const QString &prefix);
    Client &client() override { return *m_client; }

    // Signs in with e-mail and password. On success the key is stored as "<keyId>:<key>" in
    // the session-key store and announced on the status connection; the answer handed back
    // carries no key (it lives in the store only). An answer with a key but no account, or
    // with the account marked blocked, is no success: its key is revoked at the server at once
    // and never stored (failReason blocked for a blocked account; its user info stays).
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
