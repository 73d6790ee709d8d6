#pragma once

#include "pkg_state_management/zt_change_notifier.h"

namespace zt::testing {

// Counts the notifications of one notifier while it lives.
class NotifyCounter
{
public:
    explicit NotifyCounter(ZTChangeNotifier &notifier)
        : m_connection(QObject::connect(&notifier, &ZTChangeNotifier::changed, [this] { ++count; }))
    {}
    ~NotifyCounter() { QObject::disconnect(m_connection); }
    NotifyCounter(const NotifyCounter &) = delete;
    NotifyCounter &operator=(const NotifyCounter &) = delete;

    int count = 0;

private:
    QMetaObject::Connection m_connection;
};

} // namespace zt::testing
