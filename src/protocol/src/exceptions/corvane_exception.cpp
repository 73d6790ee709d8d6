/*
 * Renders the exception as its JSON text on demand.
 */
#include "protocol/exceptions/corvane_exception.h"

#include "protocol/wire/wire_columns.h"

namespace zt {

ZT_RECORD_TABLE(CorvaneException, ZT_CORVANE_EXCEPTION_COLUMNS)

const char *CorvaneException::what() const noexcept
{
    try {
        m_what = toJsonText().toStdString();
    } catch (...) {
        m_what = kClassName;
    }
    // The pointer refers to m_what, so the next what() call may invalidate it.
    return m_what.c_str();
}

} // namespace zt
