/*
 * Keeps the user present in the chat room for as long as a footer icon exists, and raises a popup
 * when a chat message mentions that user. Construction ends in attach(), which puts the desktop
 * handlers on the bus and queues one reconnect(). After that the socket events run reconnect() or
 * doDisconnect(), which pair the two chat handlers with the calls that enter and leave the room.
 * Application events keep m_state.chatRoomActive, and EB_Chat() stays silent while it is set. The
 * calls are coroutines that can outlast the widget, so they check a QPointer before touching
 * members again.
 */
#include "widgets/footer/zt_chat_listener.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/chat_visit_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/chat/chat_records.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>
#include <QHBoxLayout>

namespace zt {

namespace {

bool isChatRoom(const ZTApplicationInfo &info)
{
    return info.componentTag == ZTComponentTags::chatRoomApp;
}

// Logs a failed chat call on the listener's logger; the call wrapper has written its details.
void reportChatFailure(const CallFailure *failure, const QString &what)
{
    if (failure != nullptr)
        ZTChatListener::logger().log(Level::WARNING,
                                     QStringLiteral("%1 failed: %2").arg(what, failure->text));
}

// Enters or leaves the room for the listener and logs a failure. It holds nothing of the
// listener, which may be gone when the answer comes.
QCoro::Task<> visitChatRoom(IChatVisitService *chat, bool entering, qint64 customerId,
                            qint64 userId, const void *listener)
{
    if (chat == nullptr)
        co_return;
    const CallResult<void> answer = co_await chat->visit(entering ? IChatVisitService::Visit::enter
                                                                  : IChatVisitService::Visit::leave,
                                                         customerId, userId, listener);
    reportChatFailure(answer.failure(), entering ? QStringLiteral("entering the chat room")
                                                 : QStringLiteral("leaving the chat room"));
}

} // namespace

QWidget *ZTChatListener::create(const ZTComponentContext &context, const std::optional<QString> &,
                                const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTChatListener(context, parent);
}

ZTChatListener::ZTChatListener(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *icon = new ZTIcon(ZTAppIcons::chat, std::nullopt, kIconSize);
    m_tooltip = new ZTTooltip([] { return WidgetsText::current().chatListenerTooltip(); }, icon);
    auto *row = tightRow(this);
    row->addWidget(m_tooltip);
    attach();
}

ZTChatListener::~ZTChatListener()
{
    dispose();
}

// True when '@' plus the name is followed by white space or the end of the text. For the name
// "ann", "hi @ann" matches and "hi @anna" does not. An empty name is refused first, because the
// needle would then be a bare '@' and match any lone one.
bool ZTChatListener::mentions(const QString &text, const QString &userName)
{
    if (userName.isEmpty())
        return false;
    const QString needle = QLatin1Char('@') + userName;
    // A hit that fails the check does not end the search: in "@anna @ann" the first hit is
    // followed by 'a', so the loop goes on from the next character and finds the second.
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        const qsizetype after = at + needle.size();
        if (after == text.size() || text.at(after).isSpace())
            return true;
    }
    return false;
}

// Reads its context and registers the desktop's handlers. When all three are there, the user
// enters the room in a task of its own, after leaving any earlier presence.
void ZTChatListener::attach()
{
    if (m_disposed)
        return;
    m_chat = m_context.services.chatVisits;
    m_userInfoModel = m_context.userInfo;
    ZTEventBus *bus = m_context.bus;
    // The handlers come off before m_bus takes the new pointer, so a null bus also ends with none
    // registered.
    if (bus != m_bus) {
        unregisterDesktopHandlers();
        m_bus = bus;
    }
    if (m_bus != nullptr) {
        using L = ZTChatListener;
        // Taken off again before registering, so that calling attach() twice with the same bus
        // does not stack a second set of handlers.
        unregisterDesktopHandlers();
        EventBusExtension::registerHandler(*m_bus, this, &L::EB_ApplicationActivate);
        EventBusExtension::registerHandler(*m_bus, this, &L::EB_ApplicationDeactivate);
        EventBusExtension::registerHandler(*m_bus, this, &L::EB_ApplicationStarted);
        EventBusExtension::registerHandler(*m_bus, this, &L::EB_ApplicationStopped);
        EventBusExtension::registerHandler(*m_bus, this, &L::EB_WebSocketConnected);
        EventBusExtension::registerHandler(*m_bus, this, &L::EB_WebSocketDisconnected);
    }
    // m_started stays false while a dependency is missing, so a later attach() can still start the
    // connection; once it is set, further calls only renew the handlers.
    if (m_started || m_chat == nullptr || m_bus == nullptr || m_userInfoModel == nullptr)
        return;
    m_started = true;
    QPointer<ZTChatListener> self(this);
    // The task runs after the constructor has returned, and the widget may be deleted before then.
    // The QPointer is tested first, since reading m_disposed through a dead pointer would be
    // invalid.
    scheduleMicrotask([self] {
        if (self && !self->m_disposed)
            detach(self->reconnect(), "chat reconnect");
    });
}

// Both ids are empty without a user model, so callers can test the ids alone before they make a
// call.
ZTChatListener::Identity ZTChatListener::identity() const
{
    if (m_userInfoModel == nullptr)
        return {};
    return {m_userInfoModel->customerId(), m_userInfoModel->userId()};
}

// Runs its body once, however often it is called; the destructor calls it too. The leave call is
// detached and may finish after the widget is gone, which works because visitChatRoom() takes the
// listener as a plain const void * and only passes it on. Without a signed-in user or either id
// there is no leave call, and the service is just told to forget this listener.
void ZTChatListener::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    unregisterDesktopHandlers();
    unregisterChatHandlers();
    const Identity who = identity();
    if (m_userInfoModel != nullptr && m_userInfoModel->isSignedIn() && who.customerId && who.userId)
        detach(visitChatRoom(m_chat, false, *who.customerId, *who.userId, this),
               "leaving the chat room");
    else if (m_chat != nullptr)
        m_chat->forget(this);
}

// Leaves before entering, so each connect starts from a state without chat handlers. After the
// wait, self must be tested before m_disposed, which is a member of a widget that may no longer
// exist.
QCoro::Task<> ZTChatListener::reconnect()
{
    QPointer<ZTChatListener> self(this);
    co_await doDisconnect();
    if (!self || m_disposed)
        co_return;
    co_await doConnect();
}

QCoro::Task<> ZTChatListener::doConnect()
{
    // Registered before the enter call is awaited, so that messages arriving while it is still
    // pending are already heard.
    registerChatHandlers();
    co_await enterRoom();
}

QCoro::Task<> ZTChatListener::doDisconnect()
{
    QPointer<ZTChatListener> self(this);
    const Identity who = identity();
    if (m_userInfoModel != nullptr && m_userInfoModel->isSignedIn() && who.customerId &&
        who.userId) {
        // The widget can be destroyed during this wait. Without the check that follows,
        // unregisterChatHandlers() would run on a deleted object.
        co_await visitChatRoom(m_chat, false, *who.customerId, *who.userId, this);
        if (!self)
            co_return;
    }
    unregisterChatHandlers();
}

QCoro::Task<> ZTChatListener::enterRoom()
{
    const Identity who = identity();
    if (!who.customerId || !who.userId || m_disposed)
        co_return;
    co_await visitChatRoom(m_chat, true, *who.customerId, *who.userId, this);
}

void ZTChatListener::registerChatHandlers()
{
    if (m_bus == nullptr || m_disposed)
        return;
    // Makes a repeated call replace the pair of handlers instead of adding to it.
    unregisterChatHandlers();
    EventBusExtension::registerHandler(*m_bus, this, &ZTChatListener::EB_AreYouThere);
    EventBusExtension::registerHandler(*m_bus, this, &ZTChatListener::EB_Chat);
    m_connected = true;
}

void ZTChatListener::unregisterChatHandlers()
{
    EventBusExtension::unregisterHandler(this, &ZTChatListener::EB_AreYouThere);
    EventBusExtension::unregisterHandler(this, &ZTChatListener::EB_Chat);
    m_connected = false;
}

void ZTChatListener::unregisterDesktopHandlers()
{
    using L = ZTChatListener;
    EventBusExtension::unregisterHandler(this, &L::EB_ApplicationActivate);
    EventBusExtension::unregisterHandler(this, &L::EB_ApplicationDeactivate);
    EventBusExtension::unregisterHandler(this, &L::EB_ApplicationStarted);
    EventBusExtension::unregisterHandler(this, &L::EB_ApplicationStopped);
    EventBusExtension::unregisterHandler(this, &L::EB_WebSocketConnected);
    EventBusExtension::unregisterHandler(this, &L::EB_WebSocketDisconnected);
}

void ZTChatListener::EB_Chat(const CorvaneChatMessage &message)
{
    trace(logger());
    if (m_state.chatRoomActive || m_bus == nullptr)
        return;
    // The stream carries every room's messages to whoever listens.
    const Identity who = identity();
    if (!who.customerId || message.customerId != *who.customerId)
        return;
    // The model needs no null check here: without one identity() is empty, and the customer test
    // above has already returned.
    const std::optional<AuthUserInfo> &account = m_userInfoModel->userInfo();
    if (!account || !account->userName || !mentions(message.message, *account->userName))
        return;
    m_bus->fire(PopupNotificationEvent{WidgetsText::current().chatListenerSays(message.userName),
                                       message.message, NotificationSeverity::info});
}

// Answers a presence check for the user's own customer by entering the room again; checks for
// other customers are ignored.
void ZTChatListener::EB_AreYouThere(const CorvaneChatAreYouThere &check)
{
    trace(logger());
    const Identity who = identity();
    if (!who.customerId || check.customerId != *who.customerId)
        return;
    detach(enterRoom(), "entering the chat room");
}

void ZTChatListener::EB_ApplicationActivate(const ZTApplicationActivateEvent &event)
{
    if (isChatRoom(event.info))
        m_state.chatRoomActive = true;
}

void ZTChatListener::EB_ApplicationDeactivate(const ZTApplicationDeactivateEvent &event)
{
    if (isChatRoom(event.info))
        m_state.chatRoomActive = false;
}

// Another application starting means the chat room is no longer in front, so popups are allowed
// again. The start of the chat room itself changes nothing here: its activation event sets the
// flag.
void ZTChatListener::EB_ApplicationStarted(const ZTApplicationStartedEvent &event)
{
    if (!isChatRoom(event.info))
        m_state.chatRoomActive = false;
}

// The chat room application left the room as it closed; the desktop stays in it.
void ZTChatListener::EB_ApplicationStopped(const ZTApplicationStoppedEvent &event)
{
    if (!isChatRoom(event.info))
        return;
    m_state.chatRoomActive = false;
    detach(enterRoom(), "entering the chat room");
}

void ZTChatListener::EB_WebSocketConnected(const WebSocketConnectedEvent &)
{
    trace(logger());
    detach(reconnect(), "chat reconnect");
}

void ZTChatListener::EB_WebSocketDisconnected(const WebSocketDisconnectedEvent &)
{
    trace(logger());
    detach(doDisconnect(), "chat disconnect");
}

} // namespace zt
