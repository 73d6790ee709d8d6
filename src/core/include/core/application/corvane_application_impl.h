#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/models/before_unload_handler.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/records/entity_records_fwd.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <deque>
#include <memory>
#include <optional>

namespace zt {

class Client;
class ZTEventBus;
class ZTUserInfoModel;

// The one reader and writer of the per-user settings ("cookies") and the holder of the
// customer's label texts. Without a signed-in user of a valid customer a cookie is a local
// preference of this machine; with one it is that user's setting record on the server, cached
// here until sign-out. The language and the window geometry ("userlocale", "window.*") are
// also kept locally, so that program start finds them before anyone signs in.
//
// Writes of one name run one after the other: a write waits for the earlier write of its
// name, so the last value given is the one stored, and two first writes of a new name create
// one record. A failed write changes nothing cached and is reported on the bus.
class CorvaneApplicationImpl final : public QObject,
                                     public IApplication,
                                     public ZTTracerMixin,
                                     public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("CorvaneApplicationImpl")

    CorvaneApplicationImpl(ZTEventBus &bus, Client &client, QObject *parent = nullptr);
    ~CorvaneApplicationImpl() override;

    // The stored value, "" when there is none. Signed in: from the cache, else from the
    // server (cached then); a failed server read raises that call's error.
    QCoro::Task<QString> getCookie(QString name) override;
    // Stores the value (see the class comment). Raises the error of a failed look-up of the
    // setting; a failed insert or update is reported, not raised.
    QCoro::Task<> setCookie(QString name, QString text) override;

    JsonMap &labels() override { return *m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

    // A user-info model that reports signed in, a user record, and a customer id above 0.
    bool isValidUser() const;
    // Held from sign-in to sign-out.
    const BeforeUnloadHandler *beforeUnloadHandler() const { return m_beforeUnload.get(); }
    // The names cached during this sign-in.
    bool isCached(const QString &name) const { return m_cache.contains(name); }

    // Unregisters the bus handlers (also done on destruction).
    void dispose();

private:
    void ON_SignedIn(const SignedInEvent &event);
    void ON_SignedOut(const SignedOutEvent &event);
    void ON_UserInfo(const UserInfoEvent &event);
    void DA_CookieCreated(const std::optional<CorvaneUserSetting> &setting);

    // Who a server setting belongs to, taken when a call starts.
    struct Owner
    {
        qint64 customerId = 0;
        qint64 userId = 0;
    };
    std::optional<Owner> owner() const;
    // Reads the setting from the server; findByName raises a failure.
    QCoro::Task<CallResult<std::optional<CorvaneUserSetting>>> lookUp(Owner owner, QString name);
    QCoro::Task<std::optional<CorvaneUserSetting>> findByName(Owner owner, QString name);
    QCoro::Task<bool> writeSetting(Owner owner, QString name, QString text);

    // One write of a name at a time; later writes wait in order.
    struct NameQueue
    {
        bool busy = false;
        std::deque<ZTCompletion> waiting;
    };
    QCoro::Task<> acquire(QString name);
    void release(const QString &name);

    static bool isAlsoLocal(const QString &name);

    ZTEventBus &m_bus;
    Client &m_client;
    QPointer<ZTUserInfoModel> m_userInfoModel;
    std::shared_ptr<const CorvaneUser> m_user;
    QHash<QString, QString> m_cache;
    QStringList m_labelNames;
    JsonMapPtr m_labels;
    std::unique_ptr<BeforeUnloadHandler> m_beforeUnload;
    QHash<QString, std::shared_ptr<NameQueue>> m_queues;
    // Counts sign-outs: an answer to a call made before the last one is not cached.
    quint64 m_signOuts = 0;
};

} // namespace zt
