#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// What the footer and the development banner tell of the server the program talks to.
// Provided in the root scope.
class IServerInfoService
{
public:
    virtual ~IServerInfoService() = default;

    // The address the program talks to.
    virtual QUrl serverAddress() const = 0;
    // The server's run mode ("development", "eu-staging-2", ...), through the call wrapper,
    // which logs a failure.
    virtual QCoro::Task<CallResult<QString>> runMode() = 0;
};

// Over the program's client, which outlives it; used only as a call starts.
class ServerInfoService final : public IServerInfoService
{
public:
    explicit ServerInfoService(Client &client)
        : m_client(client)
    {}

    QUrl serverAddress() const override;
    QCoro::Task<CallResult<QString>> runMode() override;

private:
    Client &m_client;
};

} // namespace zt
