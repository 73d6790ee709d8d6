#pragma once

#include "core/client_call/zt_client_call_mixin.h"

#include <QString>

#include <exception>
#include <optional>
#include <source_location>

namespace zt {

class ZTEventBus;

// Turns the error of a failed step into an application event on the given bus, for the
// footer's error handler to show: the server's typed error as a SimpleErrorEvent with the
// text of its kind in the client's language and the server's message as the detail, a
// time-out as a SimpleErrorEvent that says so, anything else as a FatalErrorEvent with the
// error's text and a trace. Keeps no state and writes nothing to the log.
class ZTErrorHandlingMixin
{
public:
    using Loc = std::source_location;

    // Returns at once; the report runs in a deferred task, so a listener that subscribes
    // right after this call still receives it. No error: nothing is reported. Without a
    // trace, a FatalErrorEvent carries the place of this call. A bus destroyed before the
    // task runs gets nothing; nothing that fails while reporting reaches the caller.
    static void doReportErrorResult(ZTEventBus &bus, std::exception_ptr error,
                                    std::optional<QString> trace = {}, Loc loc = Loc::current());
    // The failure of a wrapped server call, with the trace of where the call was made.
    static void doReportErrorResult(ZTEventBus &bus, const CallFailure &failure);
};

} // namespace zt
