/*
 * Defines the errors a call can end with and their texts. ProtocolError holds the message and
 * serves what() from toString(); ServerClientException adds the HTTP status, and raiseForStatus
 * picks the class for a status. The timeout, connection and closing errors derive from
 * ProtocolError directly, as they have no status.
 */
#include "protocol/client/server_client_exception.h"

namespace zt {

ProtocolError::ProtocolError(QString message)
    : m_message(std::move(message))
{}

// The text is built on first use, since toString() is overridden and a base constructor could not
// reach the override. The bytes are kept in m_what so that the returned pointer stays valid as
// long as the exception.
const char *ProtocolError::what() const noexcept
{
    if (m_what.isEmpty())
        m_what = toString().toUtf8();
    return m_what.constData();
}

ServerClientException::ServerClientException(QString message, int statusCode)
    : ProtocolError(std::move(message))
    , m_statusCode(statusCode)
{}

// Trimming affects the message only: status 503 with an empty body gives "ServerClientException:
// Unknown error, data:, statusCode = 503".
QString ServerClientException::toString() const
{
    return QStringLiteral("ServerClientException: ") + message().trimmed() +
           QStringLiteral(", statusCode = ") + QString::number(m_statusCode);
}

// Throws for every status, even 200, so it must be called for failures only. The body's text is
// kept for 400 and for unlisted statuses; the other classes have fixed messages.
void ServerClientException::raiseForStatus(int statusCode, const QByteArray &body)
{
    switch (statusCode) {
    case 400:
        throw ServerClientBadRequest(body);
    case 401:
        throw ServerClientUnauthorized();
    case 403:
        throw ServerClientForbidden();
    case 404:
        throw ServerClientNotFound();
    case 500:
        throw ServerClientInternalServerError();
    default:
        throw ServerClientException(
            QStringLiteral("Unknown error, data: ") + QString::fromUtf8(body), statusCode);
    }
}

ServerClientBadRequest::ServerClientBadRequest(const QByteArray &body)
    : ServerClientException(body.isEmpty()
                                ? QStringLiteral("Bad request")
                                : QStringLiteral("Bad request: ") + QString::fromUtf8(body),
                            400)
{}

ServerClientUnauthorized::ServerClientUnauthorized()
    : ServerClientException(QStringLiteral("Unauthorized"), 401)
{}

ServerClientForbidden::ServerClientForbidden()
    : ServerClientException(QStringLiteral("Forbidden"), 403)
{}

ServerClientNotFound::ServerClientNotFound()
    : ServerClientException(QStringLiteral("Not found"), 404)
{}

ServerClientInternalServerError::ServerClientInternalServerError()
    : ServerClientException(QStringLiteral("Internal server error"), 500)
{}

// The limit is that of the phase that ran out, either connecting or waiting for the headers, not
// the total time of the call.
CallTimeoutException::CallTimeoutException(std::chrono::milliseconds limit)
    : ProtocolError(QStringLiteral("TimeoutException after ") + QString::number(limit.count()) +
                    QStringLiteral(" ms: no answer from the server"))
{}

ConnectionException::ConnectionException(const QString &detail)
    : ProtocolError(QStringLiteral("Connection failed: ") + detail)
{}

ClientClosedException::ClientClosedException()
    : ProtocolError(QStringLiteral("The client closed before the server answered"))
{}

EncodeException::EncodeException(const QString &typeName)
    : ProtocolError(QStringLiteral("Converting object to an encodable object failed: ") + typeName)
{}

} // namespace zt
