#pragma once

#include "protocol/enums/wire_enums.h"
#include "protocol/wire/wire_record.h"

#include <exception>
#include <string>

namespace zt {

#define ZT_CORVANE_EXCEPTION_COLUMNS(C, X)                                                         \
    C(std::optional<QString>, message)                                                             \
    C(CorvaneExceptionEnum, errorType)                                                             \
    C(std::optional<QString>, stackTrace)

// The server's typed error: a wire record that is also an exception. Its text form, and its
// what(), is its JSON text, so that a log shows the type and the stack trace too.
class CorvaneException final : public std::exception, public WireRecord<CorvaneException>
{
    ZT_WIRE_RECORD(CorvaneException, ZT_CORVANE_EXCEPTION_COLUMNS)

    CorvaneException() = default;
    explicit CorvaneException(CorvaneExceptionEnum type,
                              std::optional<QString> messageText = std::nullopt,
                              std::optional<QString> trace = std::nullopt)
        : message(std::move(messageText))
        , errorType(type)
        , stackTrace(std::move(trace))
    {}

    const char *what() const noexcept override;

private:
    mutable std::string m_what;
};

} // namespace zt
