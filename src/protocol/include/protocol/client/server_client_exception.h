#pragma once

#include "protocol/client/protocol_error.h"

#include <chrono>

namespace zt {

// An answer with a status other than 200 that carried no server exception.
class ServerClientException : public ProtocolError
{
public:
    ServerClientException(QString message, int statusCode);

    int statusCode() const { return m_statusCode; }
    // "ServerClientException: <trimmed message>, statusCode = <code>", for every subclass.
    QString toString() const override;

    // The error of an answer with this status and body (for a body that is no server exception).
    [[noreturn]] static void raiseForStatus(int statusCode, const QByteArray &body);

private:
    int m_statusCode = 0;
};

class ServerClientBadRequest final : public ServerClientException
{
public:
    explicit ServerClientBadRequest(const QByteArray &body);
};

class ServerClientUnauthorized final : public ServerClientException
{
public:
    ServerClientUnauthorized();
};

class ServerClientForbidden final : public ServerClientException
{
public:
    ServerClientForbidden();
};

class ServerClientNotFound final : public ServerClientException
{
public:
    ServerClientNotFound();
};

class ServerClientInternalServerError final : public ServerClientException
{
public:
    ServerClientInternalServerError();
};

// No status line and headers within the answer time-out, or no connection within the
// connection time-out.
class CallTimeoutException final : public ProtocolError
{
public:
    explicit CallTimeoutException(std::chrono::milliseconds limit);
};

// The HTTP layer failed before an answer arrived: refused, reset, host not found.
class ConnectionException final : public ProtocolError
{
public:
    explicit ConnectionException(const QString &detail);
};

// The client went before the answer came, or was going when the call began.
class ClientClosedException final : public ProtocolError
{
public:
    ClientClosedException();
};

// A parameter value that the call layer cannot write; nothing was sent.
class EncodeException final : public ProtocolError
{
public:
    explicit EncodeException(const QString &typeName);
};

} // namespace zt
