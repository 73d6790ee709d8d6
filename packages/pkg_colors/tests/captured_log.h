#pragma once

#include "pkg_core/logging.h"

#include <vector>

// Every record of every logger while it lives, with the root opened to all levels.
class CapturedLog
{
public:
    CapturedLog()
        : m_previous(zt::Logger::root().level())
        , m_handle(
              zt::Logger::addListener([this](const zt::LogRecord &r) { records.push_back(r); }))
    {
        zt::Logger::root().setLevel(zt::Level::ALL);
    }
    ~CapturedLog()
    {
        zt::Logger::removeListener(m_handle);
        zt::Logger::root().setLevel(m_previous);
    }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    std::vector<zt::LogRecord> records;

private:
    zt::Level m_previous;
    int m_handle;
};
