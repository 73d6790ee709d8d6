#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/stores/zt_reporting_store.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QList>

#include <memory>
#include <optional>

namespace zt {

class Client;
class ZTUserInfoModel;

// What the chat stores read of the user-info model: the customer worked for (the impersonated
// one while impersonating) and the user's record id.
class IChatUserInfo
{
public:
    virtual ~IChatUserInfo() = default;
    virtual std::optional<qint64> customerId() const = 0;
    virtual std::optional<qint64> userRecordId() const = 0;
    // Both are known.
    bool isValid() const { return customerId() && userRecordId(); }
};

// Where a chat store reads the two ids: the user-info model, or any other source (tests).
class ChatUserSource final
{
public:
    ChatUserSource(const IChatUserInfo &source)
        : m_source(&source)
    {}
    ChatUserSource(const ZTUserInfoModel &model);

    const IChatUserInfo &get() const { return *m_source; }

private:
    std::shared_ptr<const IChatUserInfo> m_own; // the model's adapter
    const IChatUserInfo *m_source;
};

// The shared part of the two chat stores: a plain list in order of arrival, filled only from
// the bus, emptied at sign-out and whenever the customer worked for changes, reported on the
// bus under CorvaneChatMessage. Records of another customer than the one worked for are
// ignored, so a chat push meant for another room never shows.
template <class Item>
class ZTChatStore : public ZTReportingStore, protected ZTClientCallMixin, protected ZTTracerMixin
{
public:
    const QList<Item> &items() const { return m_items; }

    qint64 usedStorage() const override
    {
        qint64 size = 0;
        for (const Item &item : m_items)
            size += plainNotationLength(item);
        return size;
    }

protected:
    ZTChatStore(const Logger &logger, Client &client, ZTEventBus &bus, ChatUserSource userInfo,
                Options options);

    Client &client() const { return m_client; }
    const IChatUserInfo &userInfo() const { return m_userInfo.get(); }
    const Logger &storeLogger() const { return m_logger; }
    // Whether a record is of the customer worked for.
    bool concerns(qint64 customerId) const { return userInfo().customerId() == customerId; }
    // Counts the clears, so that an answer to a call made before one is dropped.
    quint64 generation() const { return m_generation; }

    // Registers the three shared handlers after the store's own.
    void registerShared(ZTEventBus &bus);
    // Removes the three shared handlers (the store's own are removed before) and disposes.
    void disposeShared();

    QList<Item> m_items;

private:
    void EB_SignedOut(const SignedOutEvent &);
    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &);
    void EB_UsedStorageUpdateEvent(const UsedStorageRequestEvent &);
    void doClear();

    const Logger &m_logger;
    Client &m_client;
    ChatUserSource m_userInfo;
    quint64 m_generation = 0;
};

} // namespace zt
