#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// What the sign-in dialog asks the server before anyone is signed in. Provided in the root
// scope; each call goes through the call wrapper, which logs a failure.
class ILoginFormService
{
public:
    virtual ~ILoginFormService() = default;

    // Whether the server holds no customer yet, so that the first one may be made.
    virtual QCoro::Task<CallResult<bool>> holdsNoCustomer() = 0;
    // A password the server made up (the endpoint gives ten characters).
    virtual QCoro::Task<CallResult<QString>> generatePassword() = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class LoginFormService final : public ILoginFormService
{
public:
    explicit LoginFormService(Client &client)
        : m_client(client)
    {}

    QCoro::Task<CallResult<bool>> holdsNoCustomer() override;
    QCoro::Task<CallResult<QString>> generatePassword() override;

private:
    Client &m_client;
};

} // namespace zt
