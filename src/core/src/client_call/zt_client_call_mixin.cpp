/*
 * Turns a failed server call into a CallFailure and log records. handleFailure rethrows the
 * captured exception to learn its type: the first pass fills in the result, logError then writes
 * the general records, and a second pass picks the handler for that type. The handlers end in
 * showUserMessage, which writes to the same logger. clientGoneFailure builds a result directly for
 * a call that had no client to run on.
 */
#include "core/client_call/zt_client_call_mixin.h"

#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/exceptions/corvane_exception.h"

#include <stdexcept>

namespace zt {

namespace {

// The bracketed word that marks a failed server call at the head of its first record.
const QString kFailedCallTag = QStringLiteral("[ServerCallFailed] ");
const QString kArrow = QStringLiteral(" \u2192 ");

// The wording depends on the status code alone. A code without a case of its own, such as 503 or
// 409, gets the general network message, so the result is never empty.
QString userMessageOfStatus(const ServerClientException &e)
{
    switch (e.statusCode()) {
    case 500:
        return QStringLiteral("The server encountered an internal error. Please try again later.");
    case 404:
        return QStringLiteral("The requested resource could not be found.");
    case 403:
        return QStringLiteral("You do not have permission to perform this action.");
    case 401:
        return QStringLiteral("You are not authorized. Please sign in again.");
    case 400:
        return QStringLiteral("The request was invalid. Please check your input and try again.");
    default:
        return QStringLiteral("A network error occurred.");
    }
}

} // namespace

QString callSiteTrace(const std::source_location &loc)
{
    QString file = QString::fromUtf8(loc.file_name());
    // Keeps what follows the last slash: in "src/a.cpp" it is at index 3, so the name starts at 4.
    // Without a slash lastIndexOf gives -1, the start becomes 0 and the whole name stays.
    file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("#0  ") + ZTTracerMixin::qualifiedName(loc.function_name()) +
           QStringLiteral(" (") + file + QLatin1Char(':') + QString::number(loc.line()) +
           QLatin1Char(')');
}

// Rethrowing is how the type behind an exception_ptr is recovered. The handlers are tried from top
// to bottom, so the specific types must stay above std::exception. The pointer must hold an
// exception, since rethrowing a null one is undefined.
QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CorvaneException &e) {
        return QString::fromUtf8(e.what());
    } catch (const ProtocolError &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

CallFailure ZTClientCallMixin::handleFailure(std::exception_ptr error, const QString &description,
                                             const Loc &loc)
{
    CallFailure failure;
    failure.error = error;
    failure.trace = callSiteTrace(loc);
    failure.text = errorText(error);
    try {
        std::rethrow_exception(error);
    } catch (const CorvaneException &) {
        failure.kind = CallFailureKind::serverException;
    } catch (const ServerClientException &e) {
        failure.kind = CallFailureKind::clientException;
        failure.statusCode = e.statusCode();
    } catch (const CallTimeoutException &) {
        // Only the flag is set here; kind keeps its default. In the second pass a timeout matches
        // neither named type and so ends in handleUnknownError.
        failure.isTimeout = true;
    } catch (...) {
    }
    // Logged before the handlers run, so that the tagged record comes ahead of the ones they add.
    logError(description, failure);
    try {
        std::rethrow_exception(error);
    } catch (const CorvaneException &e) {
        handleSerializableException(e);
    } catch (const ServerClientException &e) {
        handleTransportError(e);
    } catch (...) {
        handleUnknownError();
    }
    return failure;
}

void ZTClientCallMixin::logError(const QString &description, const CallFailure &failure)
{
    // For the description "load" and the text "timeout" the record reads "[ServerCallFailed] load
    // → timeout". The call site follows as a record of its own.
    static_trace(logger(), kFailedCallTag + description + kArrow + failure.text);
    static_trace(logger(), failure.trace);
}

void ZTClientCallMixin::handleSerializableException(const CorvaneException &error)
{
    const QString kind = enumToString(error.errorType);
    // Without a message of its own, the kind names the failure.
    showUserMessage(error.message.value_or(kind));
    // The log writes "null" for a missing message, so that it can be told apart from an error
    // whose message equals its kind.
    static_trace(logger(), QStringLiteral("[CorvaneException] ") + kind + kArrow +
                               error.message.value_or(QStringLiteral("null")));
}

void ZTClientCallMixin::handleTransportError(const ServerClientException &error)
{
    shouldRetry(error);
    showUserMessage(userMessageOfStatus(error));
    static_trace(logger(), error.toString());
}

void ZTClientCallMixin::handleUnknownError()
{
    showUserMessage(QStringLiteral("An unexpected error occurred."));
}

bool ZTClientCallMixin::shouldRetry(const ServerClientException &error)
{
    static_trace(logger(), error.toString());
    return false; // a failed call is never repeated
}

void ZTClientCallMixin::showUserMessage(const QString &message)
{
    // Only logged: showing failures is the error report's business.
    static_trace(logger(), QStringLiteral("[UserMessage] ") + message);
}

// No call was made here, so nothing is logged and trace stays at its default. The error is still
// filled in, so code that rethrows it gets a real exception.
CallFailure clientGoneFailure()
{
    CallFailure failure;
    failure.error = std::make_exception_ptr(std::runtime_error("no server client"));
    failure.text = QStringLiteral("no server client");
    return failure;
}

} // namespace zt
