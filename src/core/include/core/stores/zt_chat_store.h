#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/zt_reporting_store.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QList>

#include <optional>

namespace zt {

class Client;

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
    ZTChatStore(const Logger &logger, Client &client, ZTEventBus &bus,
                const IStoreUserInfo &userInfo, Options options);

    Client &client() const { return m_client; }
    const IStoreUserInfo &userInfo() const { return m_userInfo; }
    // A customer worked for and the user's own record id are known.
    bool isValid() const { return m_userInfo.customerId() && m_userInfo.userId(); }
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
    const IStoreUserInfo &m_userInfo;
    quint64 m_generation = 0;
};

} // namespace zt
