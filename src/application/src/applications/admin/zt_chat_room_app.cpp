/*
 * Shows the chat room as a tab: messages on the left, users on the right and an input line below.
 * The lists draw from stores taken from the context, and a double click on a user name is passed
 * on to the input. Activation events from the bus make the tab repaint its lists if the event
 * concerns this tab's own component.
 */
#include "application/applications/admin/zt_chat_room_app.h"

#include "core/admin/zt_chat_rules.h"
#include "core/admin/zt_chat_say.h"
#include "core/apps/zt_application_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "l10n/shared_text.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/chat/zt_chat_input.h"
#include "widgets/chat/zt_chat_lists.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

QWidget *ZTChatRoomApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                               const std::optional<JsonMap> &parameters, QWidget *parent)
{
    Services services;
    services.messages = context.stores.chatMessages;
    services.users = context.stores.chatUsers;
    services.user = context.userInfo;
    services.bus = context.bus;
    // Without a server there is no client to speak through, so say stays null and the input is
    // built with a null pointer.
    if (context.server)
        services.say = std::make_shared<ChatSayService>(*context.client());
    return new ZTChatRoomApp(context, key, parameters, std::move(services), parent);
}

// m_bus is read from the m_services member, because the parameter has been moved from by then.
// That needs m_services to be declared before m_bus in the class.
ZTChatRoomApp::ZTChatRoomApp(const ZTComponentContext &context, std::optional<QString> key,
                             std::optional<JsonMap> parameters, Services services, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
    , m_services(std::move(services))
    , m_bus(m_services.bus)
{
    placeFrame({.body = renderBody()});

    // Registered after the body is placed, so that a handler finds both lists in existence.
    if (m_bus) {
        EventBusExtension::registerHandler(*m_bus, this, &ZTChatRoomApp::EB_ApplicationActivate);
        EventBusExtension::registerHandler(*m_bus, this, &ZTChatRoomApp::EB_ApplicationDeactivate);
    }
}

ZTChatRoomApp::~ZTChatRoomApp()
{
    // Needs no bus, just the receiver and the method, and so runs also when nothing was
    // registered.
    EventBusExtension::unregisterHandler(this, &ZTChatRoomApp::EB_ApplicationActivate);
    EventBusExtension::unregisterHandler(this, &ZTChatRoomApp::EB_ApplicationDeactivate);
}

ZTChatInput *ZTChatRoomApp::input() const
{
    return m_input;
}

std::function<QString()> ZTChatRoomApp::caption(QWidget *) const
{
    return currentText(&SharedText::chatRoomCaption);
}

QWidget *ZTChatRoomApp::renderBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_messages = new ZTChatMessages(m_services.messages, m_services.user);
    m_messages->setObjectName(QStringLiteral("chat-messages"));
    QPointer<ZTChatRoomApp> self(this);
    m_users = new ZTChatUsers(m_services.users, [self](const QString &userName) {
        if (self)
            self->ON_UsernameDoubleClick(userName);
    });
    m_users->setObjectName(QStringLiteral("chat-users"));
    m_users->setFixedWidth(kUsersWidth);
    // The messages take the width that remains beside the users' fixed one.
    row->addWidget(m_messages, 1);
    row->addWidget(m_users);
    column->addLayout(row, 1);

    // The input borrows the say service through a plain pointer; the shared owner stays in
    // m_services.
    m_input = new ZTChatInput(
        {.say = m_services.say.get(), .user = m_services.user, .bus = m_services.bus});
    m_input->setObjectName(QStringLiteral("chat-input"));
    m_input->setFixedHeight(kInputHeight);
    column->addWidget(m_input);
    return body;
}

void ZTChatRoomApp::ON_UsernameDoubleClick(const QString &userName)
{
    trace(logger(), userName);
    if (m_input)
        m_input->doNotifyUser(userName);
}

void ZTChatRoomApp::EB_ApplicationActivate(const ZTApplicationActivateEvent &event)
{
    trace(logger());
    redrawIfOwn(event.info.componentId);
}

void ZTChatRoomApp::EB_ApplicationDeactivate(const ZTApplicationDeactivateEvent &event)
{
    trace(logger());
    redrawIfOwn(event.info.componentId);
}

// Events for other components are dropped before anything is counted or drawn, so m_redraws grows
// by one for each accepted activation or deactivation.
void ZTChatRoomApp::redrawIfOwn(const QString &componentId)
{
    if (!ZTChatRules::isOwnActivation(parameters(), componentId))
        return;
    ++m_redraws;
    update();
    // An item view paints its rows on its viewport, and updating the tab alone does not ask that
    // child for a repaint.
    m_messages->view()->viewport()->update();
    m_users->view()->viewport()->update();
}

} // namespace zt
