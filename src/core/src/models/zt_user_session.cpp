/*
 * Answers whether the user is signed in by joining a flag, kept by the bus's signed-in and
 * signed-out events, with the client's live connection status.
 */
#include "core/models/zt_user_session.h"

#include "core/events/app_events.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "protocol/client/client.h"

namespace zt {

ZTClientUserSession::ZTClientUserSession(Client &client, ZTEventBus &bus, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    EventBusExtension::registerHandler(bus, this, &ZTClientUserSession::EB_SignedIn);
    EventBusExtension::registerHandler(bus, this, &ZTClientUserSession::EB_SignedOut);
}

ZTClientUserSession::~ZTClientUserSession()
{
    EventBusExtension::unregisterHandler(this, &ZTClientUserSession::EB_SignedIn);
    EventBusExtension::unregisterHandler(this, &ZTClientUserSession::EB_SignedOut);
}

bool ZTClientUserSession::isSignedIn() const
{
    // A dropped connection reads as signed out, but the flag outlives it, so a reconnect alone
    // makes this true again.
    return m_signedIn && m_client.statusConnection().status() == ConnectionStatus::connected;
}

QCoro::Task<void> ZTClientUserSession::signOutThisDevice()
{
    // Cleared before the await, so the session reads as signed out while the call still runs.
    m_signedIn = false;
    co_await m_client.modules.auth.signOut();
}

void ZTClientUserSession::EB_SignedIn(const SignedInEvent &)
{
    m_signedIn = true;
}

void ZTClientUserSession::EB_SignedOut(const SignedOutEvent &)
{
    m_signedIn = false;
}

} // namespace zt
