/*
 * Turns a caught failure into an event on the bus. Both public overloads hand over to report,
 * which waits for a microtask, and fireReport then picks the event: a simple one for time-outs and
 * server exceptions, a fatal one with the trace for the rest.
 */
#include "core/errors/zt_error_handling_mixin.h"

#include "core/errors/corvane_exception_messages.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/exceptions/corvane_exception.h"

#include <QPointer>

namespace zt {

namespace {

void fireReport(ZTEventBus &bus, const std::exception_ptr &error, const QString &trace,
                bool timeout)
{
    // Rethrowing is how the type behind an exception_ptr is found. The pointer must not be null,
    // which both callers of report check first.
    try {
        std::rethrow_exception(error);
    } catch (const CallTimeoutException &) {
        timeout = true;
    } catch (const CorvaneException &e) {
        // A failure already marked as a time-out keeps that message, even when the error is a
        // server exception.
        if (!timeout) {
            bus.fire(SimpleErrorEvent{getMessage(e.errorType), e.message});
            return;
        }
    } catch (...) {
    }
    // A time-out is told, not dropped: a failure must not pass in silence.
    if (timeout)
        bus.fire(SimpleErrorEvent{CorvaneText::current().serverDidNotAnswerInTime(), {}});
    else
        bus.fire(FatalErrorEvent{errorText(error), trace});
}

void report(ZTEventBus &bus, std::exception_ptr error, QString trace, bool timeout)
{
    // The lambda owns the error and trace, because the caller's are gone when it runs. The bus may
    // be gone too, hence the guarded pointer.
    scheduleMicrotask([guarded = QPointer<ZTEventBus>(&bus), error = std::move(error),
                       trace = std::move(trace), timeout] {
        if (!guarded)
            return;
        try {
            fireReport(*guarded, error, trace, timeout);
        } catch (...) {
            // The caller has gone on; a report that cannot be made is lost.
        }
    });
}

} // namespace

void ZTErrorHandlingMixin::doReportErrorResult(ZTEventBus &bus, std::exception_ptr error,
                                               std::optional<QString> trace, Loc loc)
{
    if (!error)
        return;
    // Without a trace, the place of the call stands in. The false flag does not hide time-outs,
    // since fireReport also recognises them by type.
    report(bus, std::move(error), trace ? std::move(*trace) : callSiteTrace(loc), false);
}

void ZTErrorHandlingMixin::doReportErrorResult(ZTEventBus &bus, const CallFailure &failure)
{
    if (!failure.error)
        return;
    report(bus, failure.error, failure.trace, failure.isTimeout);
}

} // namespace zt
