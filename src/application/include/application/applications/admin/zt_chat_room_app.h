#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace zt {

class ChatMessagesStore;
class ChatUsersStore;
class IChatSayService;
class IStoreUserInfo;
class ZTApplicationScaffold;
class ZTChatInput;
class ZTChatMessages;
class ZTChatUsers;
class ZTEventBus;
struct ZTApplicationActivateEvent;
struct ZTApplicationDeactivateEvent;

// "zt-chat-room-app": the chat of the customer worked for. The messages beside the users
// present (200 wide), the message field (112 high) below them; no drawer, toolbar, slideout or
// floating button. A double click on a user mentions that user in the field. It holds no chat
// data: the lists show the program's chat stores, which keep their contents when the tab
// closes. Activating or deactivating its own tab (its "componentId") redraws it; other tabs'
// events, and all of them when it was built without parameters, change nothing.
class ZTChatRoomApp final : public ZTTabFrame, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTChatRoomApp")

    static constexpr int kUsersWidth = 200;
    static constexpr int kInputHeight = 112;
    static constexpr int kMargin = 8;

    // What the room shows and sends through; each may be null (an empty list, nothing sent).
    struct Services
    {
        const ChatMessagesStore *messages = nullptr;
        const ChatUsersStore *users = nullptr;
        const IStoreUserInfo *user = nullptr;
        ZTEventBus *bus = nullptr;
        std::shared_ptr<IChatSayService> say;
    };

    // The registry's constructor: reads the services above parent, once.
    static ZTComponentConstructor create;

    ZTChatRoomApp(const ZTComponentContext &context, std::optional<QString> key,
                  std::optional<JsonMap> parameters, Services services, QWidget *parent = nullptr);
    ~ZTChatRoomApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTChatMessages *messages() const { return m_messages; }
    ZTChatUsers *users() const { return m_users; }
    // Null once the message field is gone.
    ZTChatInput *input() const;
    // How often an activation or deactivation of its own tab redrew it.
    int redraws() const { return m_redraws; }

private:
    QWidget *renderBody();
    void ON_UsernameDoubleClick(const QString &userName);
    void EB_ApplicationActivate(const ZTApplicationActivateEvent &event);
    void EB_ApplicationDeactivate(const ZTApplicationDeactivateEvent &event);
    void redrawIfOwn(const QString &componentId);

    Services m_services;
    QPointer<ZTEventBus> m_bus;
    ZTChatMessages *m_messages = nullptr;
    ZTChatUsers *m_users = nullptr;
    // The message field the room placed; reached through this only while it lives.
    QPointer<ZTChatInput> m_input;
    int m_redraws = 0;
};

} // namespace zt
