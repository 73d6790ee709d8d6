#include "protocol/exceptions/corvane_exception.h"

namespace zt {

const ColumnTable<CorvaneException> &CorvaneException::columns()
{
    static const ColumnTable<CorvaneException> table =
        WireTableBuilder<CorvaneException>(kClassName)
            .add("message", &CorvaneException::message)
            .add("errorType", &CorvaneException::errorType)
            .add("stackTrace", &CorvaneException::stackTrace)
            .build();
    return table;
}

const char *CorvaneException::what() const noexcept
{
    try {
        m_what = toJsonText().toStdString();
    } catch (...) {
        m_what = kClassName;
    }
    return m_what.c_str();
}

} // namespace zt
