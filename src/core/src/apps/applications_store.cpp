/*
 * Empties the applications store whenever an impersonation or a sign-out event arrives on the bus.
 * The handlers are registered in the constructor and stay until dispose(), which takes them off
 * before the base class is disposed.
 */
#include "core/apps/applications_store.h"

#include "pkg_core_ui/event_bus_extension.h"

namespace zt {

ApplicationsStore::ApplicationsStore(ZTEventBus &bus, QObject *parent)
    : ZTApplicationsStoreImpl(bus, parent)
{
    EventBusExtension::registerHandler(bus, this, &ApplicationsStore::EB_UserIsImpersonating);
    EventBusExtension::registerHandler(bus, this, &ApplicationsStore::EB_SignedOut);
}

void ApplicationsStore::dispose()
{
    EventBusExtension::unregisterHandler(this, &ApplicationsStore::EB_UserIsImpersonating);
    EventBusExtension::unregisterHandler(this, &ApplicationsStore::EB_SignedOut);
    ZTApplicationsStoreImpl::dispose();
}

void ApplicationsStore::EB_UserIsImpersonating(const UserIsImpersonatingEvent &)
{
    doClear();
}

void ApplicationsStore::EB_SignedOut(const SignedOutEvent &)
{
    doClear();
}

void ApplicationsStore::doClear()
{
    trace(logger());
    // The inherited clear() also resets the active id and notifies the listeners, even when no tab
    // was open.
    clear();
}

} // namespace zt
