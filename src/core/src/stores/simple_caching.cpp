#include "core/stores/simple_caching.h"

#include "core/events/app_events.h"

namespace zt {

SimpleCaching::SimpleCaching(ZTEventBus &bus, QObject *parent)
    : QObject(parent)
{
    // The listeners end only with the cache, which lives as long as the program.
    m_signedOut = bus.listen<SignedOutEvent>(this, [this](const SignedOutEvent &) { clear(); });
    m_impersonating = bus.listen<UserIsImpersonatingEvent>(
        this, [this](const UserIsImpersonatingEvent &) { clear(); });
}

void SimpleCaching::clear()
{
    m_values.clear();
    ++m_clearCount;
    ++m_changeCount;
}

} // namespace zt
