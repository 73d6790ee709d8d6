/*
 * Wraps a page and switches between the home and login routes when a sign-in or sign-out event
 * arrives on the bus. Only those two handlers navigate; the session and websocket listeners just
 * write to the log. didChangeDependencies takes the collaborators from the context and attaches
 * everything, and dispose detaches it again. A router acts only while the navigator still has a
 * route for its page.
 */
#include "application/routes/session_router.h"

#include "application/routes/app_route.h"
#include "application/window/zt_navigator.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core/enum_names.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "protocol/client/client.h"
#include "protocol/streaming/status_connection.h"

#include <QVBoxLayout>

namespace zt {

template <>
struct EnumNames<ConnectionStatus>
{
    static constexpr const char *type = "ConnectionStatus";
    static constexpr std::array<const char *, 3> members = {"disconnected", "connecting",
                                                            "connected"};
};

SessionRouter::SessionRouter(const ZTComponentContext &context, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_context(context)
{
    auto *layout = tightColumn(this);
    layout->addWidget(child);
    didChangeDependencies();
}

SessionRouter::~SessionRouter()
{
    // The listeners and handlers call into this object, so they must be detached before it goes.
    dispose();
}

void SessionRouter::didChangeDependencies()
{
    trace(logger());
    m_client = m_context.client();
    m_eventbus = m_context.bus;
    m_sessionManager = m_context.session;
    m_userInfoModel = m_context.userInfo;
    // Assigning replaces (and so cancels) the listeners of an earlier attach.
    m_sessionListener = {};
    // Both are cleared before the null checks, so a context that no longer has a session or client
    // leaves no old listener behind.
    m_websocketListener = {};
    if (m_sessionManager)
        m_sessionListener = m_sessionManager->addListener([this] { ON_ChangedSessionStatus(); });
    if (m_client) {
        m_websocketListener =
            m_client->statusConnection().addStatusListener([this] { ON_ChangedWebsocketStatus(); });
    }
    // The two status listeners are attached by now, so without a bus the logging goes on and only
    // the navigation is lost.
    if (!m_eventbus) {
        logger().log(Level::WARNING, QStringLiteral("no event bus: the route stays as it is"));
        return;
    }
    // The registry keeps one subscription per subscriber and handler.
    EventBusExtension::registerHandler(*m_eventbus, this, &SessionRouter::EB_SignedIn);
    EventBusExtension::registerHandler(*m_eventbus, this, &SessionRouter::EB_SignedOut);
}

void SessionRouter::dispose()
{
    EventBusExtension::unregisterHandler(this, &SessionRouter::EB_SignedIn);
    EventBusExtension::unregisterHandler(this, &SessionRouter::EB_SignedOut);
    m_sessionListener.cancel();
    m_websocketListener.cancel();
}

void SessionRouter::EB_SignedIn(const SignedInEvent &)
{
    trace(logger());
    navigateTo(routeName(AppRoute::home));
}

void SessionRouter::EB_SignedOut(const SignedOutEvent &)
{
    trace(logger());
    navigateTo(routeName(AppRoute::login));
}

void SessionRouter::ON_ChangedSessionStatus()
{
    if (!isMounted())
        return;
    // A missing user model counts as not signed in.
    const bool signedIn = m_userInfoModel && m_userInfoModel->isSignedIn();
    logger().log(Level::INFO,
                 signedIn ? QStringLiteral("signed in") : QStringLiteral("not signed in"));
}

void SessionRouter::ON_ChangedWebsocketStatus()
{
    if (!isMounted() || !m_client)
        return;
    trace(logger(), enumName(m_client->statusConnection().status()));
}

bool SessionRouter::isMounted() const
{
    // Without a navigator above, or once the page has left it, this is false, and the two status
    // handlers then do nothing.
    const ZTNavigator *navigator = ZTNavigator::of(this);
    return navigator && navigator->routeOf(this).has_value();
}

void SessionRouter::navigateTo(const QString &name)
{
    trace(logger(), name);
    ZTNavigator *navigator = ZTNavigator::of(this);
    if (!navigator)
        return;
    // With the login page on show, a sign-in gives shown = login and name = home, so the routes
    // are replaced. A router whose page is already home gets the same event and returns below,
    // which avoids rebuilding that page.
    const std::optional<QString> shown = navigator->routeOf(this);
    // A page that already left the navigator no longer routes; the page on show does.
    if (!shown || *shown == name)
        return;
    navigator->replaceAll(name);
}

} // namespace zt
