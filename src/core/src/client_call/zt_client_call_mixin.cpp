#include "core/client_call/zt_client_call_mixin.h"

#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/exceptions/corvane_exception.h"

namespace zt {

namespace {

// The bracketed word that marks a failed server call at the head of its first record.
const QString kFailedCallTag = QStringLiteral("[ServerCallFailed] ");
const QString kArrow = QStringLiteral(" \u2192 ");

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

QString traceOf(const std::source_location &loc)
{
    QString file = QString::fromUtf8(loc.file_name());
    file = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("#0  ") + ZTTracerMixin::qualifiedName(loc.function_name()) +
           QStringLiteral(" (") + file + QLatin1Char(':') + QString::number(loc.line()) +
           QLatin1Char(')');
}

void record(const QString &text)
{
    static_trace(ZTClientCallMixin::logger(), text);
}

} // namespace

CallFailure ZTClientCallMixin::handleFailure(std::exception_ptr error, const QString &description,
                                             const Loc &loc)
{
    CallFailure failure;
    failure.error = error;
    failure.trace = traceOf(loc);
    QString kindName;               // server exceptions
    std::optional<QString> message; // server exceptions
    QString userMessage;            // client exceptions
    try {
        std::rethrow_exception(error);
    } catch (const CorvaneException &e) {
        failure.kind = CallFailureKind::serverException;
        failure.text = QString::fromUtf8(e.what());
        kindName = enumToString(e.errorType);
        message = e.message;
    } catch (const ServerClientException &e) {
        failure.kind = CallFailureKind::clientException;
        failure.statusCode = e.statusCode();
        failure.text = e.toString();
        userMessage = userMessageOfStatus(e);
    } catch (const CallTimeoutException &e) {
        failure.isTimeout = true;
        failure.text = e.toString();
    } catch (const ProtocolError &e) {
        failure.text = e.toString();
    } catch (const std::exception &e) {
        failure.text = QString::fromUtf8(e.what());
    } catch (...) {
        failure.text = QStringLiteral("Unknown error");
    }

    record(kFailedCallTag + description + kArrow + failure.text);
    record(failure.trace);
    switch (failure.kind) {
    case CallFailureKind::serverException:
        // Without a message of its own, the kind names the failure.
        record(QStringLiteral("[UserMessage] ") + message.value_or(kindName));
        record(QStringLiteral("[CorvaneException] ") + kindName + kArrow +
               message.value_or(QStringLiteral("null")));
        break;
    case CallFailureKind::clientException:
        record(failure.text); // the retry check: a failed call is never repeated
        record(QStringLiteral("[UserMessage] ") + userMessage);
        record(failure.text);
        break;
    case CallFailureKind::unexpected:
        record(QStringLiteral("[UserMessage] An unexpected error occurred."));
        break;
    }
    return failure;
}

} // namespace zt
