// The chat room as anna opens it, signed in over the loopback test server at ZT_GALLERY_HOST:
// the messages beside the users present and the message field. Before the page is built bas
// enters the room and mentions anna ("/_control/chat"), so his message shows red, and anna
// answers him.
#include "application/applications/admin/zt_chat_room_app.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/json_value.h"
#include "protocol/chat/chat_records.h"
#include "widgets/chat/zt_chat_lists.h"

#include <QLayout>

namespace zt::gallery {
namespace chat_room_page {

constexpr qint64 kPorvelt = 2;
constexpr qint64 kAnna = 702; // anna@porvelt.example's user record
constexpr qint64 kBas = 703;

QCoro::Task<> annaWithBasInTheRoom()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    Client &client = *signedInWorld().client;
    // The program's footer keeps anna in the room; the gallery has none.
    co_await client.corvaneChat.enter(kPorvelt, kAnna);
    co_await chatControl(JsonMap::create({{QStringLiteral("command"), QStringLiteral("enter")},
                                          {QStringLiteral("customerId"), kPorvelt},
                                          {QStringLiteral("userId"), kBas}}));
    co_await chatControl(JsonMap::create(
        {{QStringLiteral("command"), QStringLiteral("say")},
         {QStringLiteral("customerId"), kPorvelt},
         {QStringLiteral("userId"), kBas},
         {QStringLiteral("message"),
          QStringLiteral("@Anna Admin kun je de affiche voor Voorjaar 2027 nog eens bekijken? "
                         "De drukker wil de bestanden vrijdag hebben.")}}));
    co_await client.corvaneChat.say(kPorvelt, kAnna, ZTDateTime::nowUtc(),
                                    QStringLiteral("Doe ik vanmiddag, @Bas Uploader."));
}

class ChatRoomPage final : public SignedInComponentPage
{
public:
    explicit ChatRoomPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-chat-room");
        info.componentTag = ZTComponentTags::chatRoomApp;
        const ZTWidgetFactory registry;
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            layout()->addWidget(m_component);
    }
};

bool roomFilled(QWidget *page)
{
    const auto *room = page ? page->findChild<ZTChatRoomApp *>() : nullptr;
    // The list has followed the newest message to its end.
    return room && room->messages()->rowCount() >= 2 && room->users()->rowCount() >= 2 &&
           !room->messages()->jumpPending();
}

const PageRegistration chatRoom{
    {.name = QStringLiteral("chat-room"),
     .title = QStringLiteral("The chat room signed in as anna, bas present and mentioning her"),
     .build = [](QWidget *parent) -> QWidget * { return new ChatRoomPage(parent); },
     .size = {1024, 640},
     .prepare = &annaWithBasInTheRoom,
     .settleMs = 500,
     .ready = &roomFilled}};

} // namespace chat_room_page
} // namespace zt::gallery
