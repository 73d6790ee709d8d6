#pragma once

#include "pkg_core/logging.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zt::testing {

// Captures every record at every level while it lives; with a logger name, only that
// logger's records.
class CapturedLog
{
public:
    explicit CapturedLog(QString loggerName = {})
        : m_previous(Logger::root().level())
        , m_handle(Logger::addListener([this, name = std::move(loggerName)](const LogRecord &r) {
            if (name.isEmpty() || r.loggerName == name)
                records.push_back(r);
        }))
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
