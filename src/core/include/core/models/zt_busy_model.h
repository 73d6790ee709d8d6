#pragma once

#include "pkg_state_management/zt_change_notifier.h"

namespace zt {

// Counts running operations. Listeners hear only the turns between idle and busy: the first
// increment from 0, and every decrement that leaves 0 (also one at 0 already, so a listener
// that missed the count can always settle on "idle").
class ZTBusyModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    int count() const { return m_count; }
    bool isNotBusy() const { return m_count < 1; }

    void increment();
    // Never below 0.
    void decrement();

private:
    int m_count = 0;
};

} // namespace zt
