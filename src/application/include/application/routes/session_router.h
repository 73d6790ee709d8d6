#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QPointer>
#include <QWidget>

namespace zt {

class Client;
class ZTEventBus;
class ZTSessionManager;
class ZTUserInfoModel;
struct SignedInEvent;
struct SignedOutEvent;

// Shows its child unchanged and moves the user between the routes as the sign-in state
// changes: SignedInEvent makes "home" the navigator's only route, SignedOutEvent "login";
// nothing happens when that route already shows. Every page wraps its content in one, so the
// router of the page on show is the one that reacts. The session and the connection status it
// only logs.
class SessionRouter final : public QWidget, private ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("SessionRouter")

    // Attaches at once, from the scopes above parent.
    SessionRouter(const ZTComponentContext &context, QWidget *child, QWidget *parent);
    ~SessionRouter() override;

    QWidget *child() const { return m_child; }

    // Reads the client, the event bus, the session manager and the user-info model from the
    // scopes above and
    // (re)attaches the listeners and the two handlers: once each, however often it runs.
    void didChangeDependencies();
    // Detaches everything didChangeDependencies attached.
    void dispose();

private:
    void EB_SignedIn(const SignedInEvent &event);
    void EB_SignedOut(const SignedOutEvent &event);
    void ON_ChangedSessionStatus();
    void ON_ChangedWebsocketStatus();
    void navigateTo(const QString &name);
    // Still on a page of the navigator: a page that left it is only waiting to be deleted.
    bool isMounted() const;

    QWidget *m_child;
    ZTComponentContext m_context;
    QPointer<Client> m_client;
    QPointer<ZTEventBus> m_eventbus;
    QPointer<ZTSessionManager> m_sessionManager;
    QPointer<ZTUserInfoModel> m_userInfoModel;
    ZTSubscription m_sessionListener;
    ZTSubscription m_websocketListener;
};

} // namespace zt
