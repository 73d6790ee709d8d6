#pragma once

#include "pkg_core/logging.h"

#include <QStringList>

#include <vector>

namespace zt::testing {

// Captures every record at every level while it lives.
class CapturedLog
{
public:
    CapturedLog()
        : m_previous(Logger::root().level())
        , m_handle(Logger::addListener([this](const LogRecord &r) { records.push_back(r); }))
    {
        Logger::root().setLevel(Level::ALL);
    }
    ~CapturedLog()
    {
        Logger::removeListener(m_handle);
        Logger::root().setLevel(m_previous);
    }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    // The messages of one logger at one level, in order.
    QStringList messages(const QString &loggerName, Level level) const
    {
        QStringList out;
        for (const auto &r : records) {
            if (r.level == level && r.loggerName == loggerName)
                out << r.message;
        }
        return out;
    }

    std::vector<LogRecord> records;

private:
    Level m_previous;
    int m_handle;
};

} // namespace zt::testing
