#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class IChatVisitService;
class CorvaneChatAreYouThere;
class CorvaneChatMessage;
class ZTEventBus;
class ZTTooltip;
class ZTUserInfoModel;
struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;
struct ZTApplicationActivateEvent;
struct ZTApplicationDeactivateEvent;
struct ZTApplicationStartedEvent;
struct ZTApplicationStoppedEvent;

// What the listener knows of the desktop: whether the chat room application is the active tab.
struct ZTChatListenerState
{
    bool chatRoomActive = false;
};

// Keeps the signed-in user present in the chat room of the customer worked for while the
// desktop shows it, answers the server's presence checks, and raises a plain toast when a chat
// message of that customer mentions the user ("@<user name>") while the chat room is not the
// active tab. Shown as the chat icon with the tooltip "Chatroom".
//
// The user enters only when both the customer id and the user id are known. A failed enter or
// leave is logged; the listener keeps listening.
class ZTChatListener final : public QWidget, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTChatListener")

    static constexpr int kIconSize = 16;

    // The registry's constructor: the parameters are ignored.
    static ZTComponentConstructor create;

    explicit ZTChatListener(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTChatListener() override;

    // Whether a chat text mentions the user: "@<userName>" followed by a blank, or at the very
    // end. An empty name is never mentioned.
    static bool mentions(const QString &text, const QString &userName);

    const ZTChatListenerState &state() const { return m_state; }
    // Whether the chat message and presence check handlers are registered.
    bool isConnected() const { return m_connected; }
    ZTTooltip *tooltip() const { return m_tooltip; }

    // Unregisters every handler and, while the user is signed in, leaves the chat room once
    // without waiting for the answer. Also done when the listener is destroyed.
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    struct Identity
    {
        std::optional<qint64> customerId;
        std::optional<qint64> userId;
    };

    void attach();
    Identity identity() const;

    QCoro::Task<> reconnect();
    QCoro::Task<> doConnect();
    QCoro::Task<> doDisconnect();
    QCoro::Task<> enterRoom();
    void registerChatHandlers();
    void unregisterChatHandlers();
    void unregisterDesktopHandlers();

    void EB_Chat(const CorvaneChatMessage &message);
    void EB_AreYouThere(const CorvaneChatAreYouThere &check);
    void EB_ApplicationActivate(const ZTApplicationActivateEvent &event);
    void EB_ApplicationDeactivate(const ZTApplicationDeactivateEvent &event);
    void EB_ApplicationStarted(const ZTApplicationStartedEvent &event);
    void EB_ApplicationStopped(const ZTApplicationStoppedEvent &event);
    void EB_WebSocketConnected(const WebSocketConnectedEvent &event);
    void EB_WebSocketDisconnected(const WebSocketDisconnectedEvent &event);

    ZTComponentContext m_context;
    IChatVisitService *m_chat = nullptr; // the root scope's, which outlives the listener
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfoModel;
    ZTChatListenerState m_state;
    ZTTooltip *m_tooltip = nullptr;
    bool m_started = false;
    bool m_connected = false;
    bool m_disposed = false;
};

} // namespace zt
