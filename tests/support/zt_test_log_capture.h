#pragma once

#include "pkg_core/logging.h"

#include <QStringList>

#include <vector>

namespace zt::test {

// Captures every record at every level while it lives, then restores the root level.
class LogCapture
{
public:
    LogCapture()
        : m_previous(Logger::root().level())
        , m_handle(Logger::addListener([this](const LogRecord &r) { records.push_back(r); }))
    {
        Logger::root().setLevel(Level::ALL);
    }
    ~LogCapture()
    {
        Logger::removeListener(m_handle);
        Logger::root().setLevel(m_previous);
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The messages of one logger at one level, in order.
    QStringList messages(const QString &loggerName, Level level) const
    {
        QStringList out;
        for (const auto &r : records) {
            if (r.loggerName == loggerName && r.level == level)
                out << r.message;
        }
        return out;
    }

    std::vector<LogRecord> records;

private:
    Level m_previous;
    int m_handle;
};

} // namespace zt::test
