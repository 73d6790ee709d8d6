/*
 * Keeps two live chat lists, the messages and the users present, both fed by event bus handlers
 * and filtered to the customer they concern. The shared template holds the items, clears them on
 * sign-out or impersonation, and counts a generation that lets a late answer be recognised.
 * Messages are also loaded as a whole when the server asks whether the user is there; the user
 * list is built from entered and left events. Each constructor registers its own handlers and then
 * the shared ones, and dispose has to undo both.
 */
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "protocol/client/client.h"

namespace zt {

template <class Item>
ZTChatStore<Item>::ZTChatStore(const Logger &logger, Client &client, ZTEventBus &bus,
                               const IStoreUserInfo &userInfo, Options options)
    : ZTReportingStore(bus, EntityClass::CorvaneChatMessage, options.storageReportMs)
    , m_logger(logger)
    , m_client(client)
    , m_userInfo(userInfo)
{}

// Called from the constructors of the derived stores. A handler added here needs its counterpart
// in disposeShared.
template <class Item>
void ZTChatStore<Item>::registerShared(ZTEventBus &bus)
{
    using S = ZTChatStore<Item>;
    EventBusExtension::registerHandler(bus, this, &S::EB_SignedOut);
    EventBusExtension::registerHandler(bus, this, &S::EB_UserIsImpersonating);
    EventBusExtension::registerHandler(bus, this, &S::EB_UsedStorageUpdateEvent);
}

// The handlers go first and the base is disposed last, so no event reaches a store that is already
// disposed. The derived dispose methods check isDisposed before they call this, which makes a
// second dispose harmless.
template <class Item>
void ZTChatStore<Item>::disposeShared()
{
    using S = ZTChatStore<Item>;
    EventBusExtension::unregisterHandler(this, &S::EB_SignedOut);
    EventBusExtension::unregisterHandler(this, &S::EB_UserIsImpersonating);
    EventBusExtension::unregisterHandler(this, &S::EB_UsedStorageUpdateEvent);
    ZTReportingStore::dispose();
}

template <class Item>
void ZTChatStore<Item>::EB_SignedOut(const SignedOutEvent &)
{
    trace(m_logger);
    doClear();
}

template <class Item>
void ZTChatStore<Item>::EB_UserIsImpersonating(const UserIsImpersonatingEvent &)
{
    trace(m_logger);
    doClear();
}

template <class Item>
void ZTChatStore<Item>::EB_UsedStorageUpdateEvent(const UsedStorageRequestEvent &)
{
    trace(m_logger);
    notifyUsedStorage();
}

// Raising the generation makes an enter call that is still out drop its answer; without it, old
// messages could reappear in the cleared list.
template <class Item>
void ZTChatStore<Item>::doClear()
{
    ++m_generation;
    m_items.clear();
    notifyListeners();
}

// The template's bodies are in this source file, so each item type must be instantiated here; a
// store for another type would otherwise fail to link.
template class ZTChatStore<CorvaneChatMessage>;
template class ZTChatStore<CorvaneChatUserEntered>;

ChatMessagesStore::ChatMessagesStore(Client &client, ZTEventBus &bus,
                                     const IStoreUserInfo &userInfo, Options options)
    : ZTChatStore(logger(), client, bus, userInfo, options)
{
    EventBusExtension::registerHandler(bus, this, &ChatMessagesStore::EB_ChatMessage);
    EventBusExtension::registerHandler(bus, this, &ChatMessagesStore::EB_AreYouThere);
    registerShared(bus);
}

void ChatMessagesStore::dispose()
{
    if (isDisposed())
        return;
    EventBusExtension::unregisterHandler(this, &ChatMessagesStore::EB_ChatMessage);
    EventBusExtension::unregisterHandler(this, &ChatMessagesStore::EB_AreYouThere);
    disposeShared();
}

void ChatMessagesStore::EB_ChatMessage(const CorvaneChatMessage &message)
{
    trace(logger());
    if (!concerns(message.customerId))
        return;
    m_items.append(message);
    notifyListeners();
}

void ChatMessagesStore::EB_AreYouThere(const CorvaneChatAreYouThere &question)
{
    trace(logger());
    // isValid is tested first because the customer id and user id are dereferenced below, and both
    // can be absent.
    if (!isValid() || !concerns(question.customerId))
        return;
    detach(enter(*userInfo().customerId(), *userInfo().userId()), "entering the chat");
}

QCoro::Task<> ChatMessagesStore::enter(qint64 customerId, qint64 userId)
{
    // Read before the wait, to be compared with the generation after it: if this is 4 and a
    // sign-out raises it to 5 meanwhile, the answer is dropped.
    const quint64 asked = generation();
    QPointer<ChatMessagesStore> self(this);
    const CallResult<QList<CorvaneChatMessage>> answer = co_await doClientCall(
        [this, customerId, userId] { return client().corvaneChat.enter(customerId, userId); },
        QStringLiteral("Enter chat"));
    // An answer for the room of before a sign-out or a change of customer is not this room's.
    if (!self || asked != generation())
        co_return;
    // The answer replaces the list instead of being added to it, so entering again does not show
    // the same history twice.
    m_items.clear();
    for (const CorvaneChatMessage &message : answer.valueOr({})) {
        if (concerns(message.customerId))
            m_items.append(message);
    }
    notifyListeners();
}

ChatUsersStore::ChatUsersStore(Client &client, ZTEventBus &bus, const IStoreUserInfo &userInfo,
                               Options options)
    : ZTChatStore(logger(), client, bus, userInfo, options)
{
    EventBusExtension::registerHandler(bus, this, &ChatUsersStore::EB_SignedIn);
    EventBusExtension::registerHandler(bus, this, &ChatUsersStore::EB_UserEntered);
    EventBusExtension::registerHandler(bus, this, &ChatUsersStore::EB_UserLeft);
    registerShared(bus);
}

void ChatUsersStore::dispose()
{
    if (isDisposed())
        return;
    EventBusExtension::unregisterHandler(this, &ChatUsersStore::EB_SignedIn);
    EventBusExtension::unregisterHandler(this, &ChatUsersStore::EB_UserEntered);
    EventBusExtension::unregisterHandler(this, &ChatUsersStore::EB_UserLeft);
    disposeShared();
}

void ChatUsersStore::EB_SignedIn(const SignedInEvent &)
{
    trace(logger());
    if (isValid())
        detach(askWhoIsHere(*userInfo().customerId(), *userInfo().userId()),
               "asking who is in the chat");
}

// The result of the call is not used: users come into the list through EB_UserEntered. Nothing
// after the wait touches the store, so no QPointer guard is needed here.
QCoro::Task<> ChatUsersStore::askWhoIsHere(qint64 customerId, qint64 userId)
{
    co_await doClientCall(
        [this, customerId, userId] { return client().corvaneChat.whoIsHere(customerId, userId); },
        QStringLiteral("ChatUsersStore._EB_SignedIn"));
}

void ChatUsersStore::EB_UserEntered(const CorvaneChatUserEntered &entered)
{
    trace(logger());
    if (!concerns(entered.customerId))
        return;
    // Removing before appending keeps one entry per user: if user 7 enters twice, the older entry
    // goes and the newer one stands at the end.
    m_items.removeIf([&](const CorvaneChatUserEntered &u) { return u.userId == entered.userId; });
    m_items.append(entered);
    notifyListeners();
}

void ChatUsersStore::EB_UserLeft(const CorvaneChatUserLeft &left)
{
    trace(logger());
    if (!concerns(left.customerId))
        return;
    // A user who is not in the list removes nothing, but the listeners are still told.
    m_items.removeIf([&](const CorvaneChatUserEntered &u) { return u.userId == left.userId; });
    notifyListeners();
}

} // namespace zt
