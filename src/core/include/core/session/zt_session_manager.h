#pragma once

#include "core/models/zt_user_session.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "protocol/client/auth_records.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class Client;

// The sign-in state of this device: the signed-in account and its key in the client's
// session-key store. Listeners hear of every change (signed in, signed out). An account counts
// as signed in from its sign-in (or a restored key) on, not only once the shell has finished
// its start: the stores need the account's customer while the shell is starting.
class ZTSessionManager final : public QObject, public IUserSession
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSessionManager")

    explicit ZTSessionManager(Client &client, QObject *parent = nullptr);
    ~ZTSessionManager() override;

    // Restores the session of the stored key: true when the server still knows the key's
    // account (which is then signed in, and the listeners hear of it). A key the server does
    // not know is forgotten, one of a blocked account also revoked there: false. Without a key:
    // false, no server call. A failed call is raised; the key stays for the next start.
    QCoro::Task<bool> initialize();

    // Signs in with e-mail and password; on success the account is signed in and the listeners
    // hear of it. The answer carries no key. A blocked account is no success: its key is
    // revoked at once, nothing is stored and the listeners hear nothing. A failed call is
    // raised.
    QCoro::Task<AuthenticationResponse> signInWithEmail(QString email, QString password);

    // The signed-in account, if any.
    const std::optional<AuthUserInfo> &signedInUser() const { return m_account; }
    bool hasSignedInAccount() const { return m_account.has_value(); }

    // Signed in (as above) while the status connection is connected.
    bool isSignedIn() const override;
    // Nothing without a signed-in account. Otherwise ends this device's session on the server,
    // forgets the account and the key (also when the server call fails, whose error is raised
    // afterwards) and tells the listeners. The account counts as signed out from the call on,
    // so a second call while the first runs does nothing.
    QCoro::Task<void> signOutThisDevice() override;

    // The listener is called after every change, in the order added, while the subscription
    // lasts.
    ZTSubscription addListener(std::function<void()> listener);
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

private:
    void notifyListeners();

    Client &m_client;
    std::optional<AuthUserInfo> m_account;
    QList<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListener = 1;
};

} // namespace zt
