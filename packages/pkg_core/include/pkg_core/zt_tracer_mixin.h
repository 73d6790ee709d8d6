#pragma once

#include "pkg_core/logging.h"

#include <QString>

#include <source_location>

namespace zt {

// Writes one log line naming the calling function ("Class.member"), optionally followed by
// "(message)". The level is tested before any name or text is built, so a disabled trace
// costs one comparison. Usable as a base class or through its static members.
class ZTTracerMixin
{
public:
    using Loc = std::source_location;

#define ZT_TRACER_LEVEL_OP(op, lvl)                                                                \
    static void op(const Logger &logger, Loc loc = Loc::current())                                 \
    {                                                                                              \
        if (logger.isLoggable(lvl))                                                                \
            write(logger, lvl, loc, nullptr);                                                      \
    }                                                                                              \
    static void op(const Logger &logger, const QString &message, Loc loc = Loc::current())         \
    {                                                                                              \
        if (logger.isLoggable(lvl))                                                                \
            write(logger, lvl, loc, &message);                                                     \
    }

    ZT_TRACER_LEVEL_OP(trace, Level::INFO)
    ZT_TRACER_LEVEL_OP(finest, Level::FINEST)
    ZT_TRACER_LEVEL_OP(config, Level::CONFIG)
    ZT_TRACER_LEVEL_OP(info, Level::INFO)
    ZT_TRACER_LEVEL_OP(warning, Level::WARNING)
    ZT_TRACER_LEVEL_OP(error, Level::SEVERE)
    // The form for code without an instance; writes at INFO like trace.
    ZT_TRACER_LEVEL_OP(static_trace, Level::INFO)
#undef ZT_TRACER_LEVEL_OP

    // "Class.member" of a compiler-supplied function signature; the member alone for a free
    // function; lambdas report the function they are written in.
    static QString qualifiedName(const char *functionSignature);

    // The name at frame `skip` of a stack text whose lines read "#n  Class.member (location)":
    // the piece in front of the location, or "<unknown>" where there is none.
    static QString contextOfApp(const QString &stackText, int skip);

private:
    static void write(const Logger &logger, Level level, const Loc &loc, const QString *message);
};

// The top-level form of ZTTracerMixin::static_trace for static handlers.
inline void static_trace(const Logger &logger,
                         ZTTracerMixin::Loc loc = ZTTracerMixin::Loc::current())
{
    ZTTracerMixin::static_trace(logger, loc);
}
inline void static_trace(const Logger &logger, const QString &message,
                         ZTTracerMixin::Loc loc = ZTTracerMixin::Loc::current())
{
    ZTTracerMixin::static_trace(logger, message, loc);
}

} // namespace zt
