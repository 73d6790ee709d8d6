/*
 * Keeps the account that is signed in on this device and tells listeners when it changes.
 * initialize() restores it from a stored key, signInWithEmail() sets it and signOutThisDevice()
 * clears it; the three change m_account first and notify afterwards, so a listener reads the new
 * state.
 */
#include "core/session/zt_session_manager.h"

#include "protocol/client/client.h"

#include <QPointer>

#include <algorithm>

namespace zt {

ZTSessionManager::ZTSessionManager(Client &client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{}

ZTSessionManager::~ZTSessionManager() = default;

QCoro::Task<bool> ZTSessionManager::initialize()
{
    const std::optional<QString> key = co_await m_client.sessionKeyStore().get();
    if (!key) {
        logger().log(Level::FINE, QStringLiteral("initialize: no stored session"));
        co_return false;
    }
    // If this throws, the error passes to the caller and the stored key stays, so a failed request
    // does not end the session. An empty answer, handled below, does remove the key.
    const std::optional<AuthUserInfo> account = co_await m_client.modules.auth.status.getUserInfo();
    if (account && account->blocked) {
        // The key is still live at the server: end it there too.
        logger().log(Level::INFO, QStringLiteral("initialize: the account is blocked"));
        try {
            co_await m_client.modules.auth.signOut();
        } catch (const std::exception &) {
            logger().log(Level::WARNING, QStringLiteral("initialize: could not revoke the key"));
        }
        co_return false;
    }
    if (!account) {
        logger().log(Level::INFO,
                     QStringLiteral("initialize: the stored session is no longer valid"));
        co_await m_client.sessionKeyStore().remove();
        co_return false;
    }
    m_account = account;
    logger().log(Level::INFO, QStringLiteral("initialize: session restored"));
    notifyListeners();
    co_return true;
}

QCoro::Task<AuthenticationResponse> ZTSessionManager::signInWithEmail(QString email,
                                                                      QString password)
{
    AuthenticationResponse response =
        co_await m_client.modules.auth.signInWithEmail(std::move(email), std::move(password));
    // The auth module refuses a blocked account already; the check stays so that no blocked
    // account ever counts as signed in here.
    if (response.success && response.userInfo && !response.userInfo->blocked) {
        m_account = response.userInfo;
        logger().log(Level::INFO, QStringLiteral("signed in"));
        notifyListeners();
    } else {
        logger().log(Level::INFO, QStringLiteral("sign-in refused"));
    }
    co_return response;
}

// Needs the connection as well as the account, so it can turn false without a sign-out and without
// a call to the listeners.
bool ZTSessionManager::isSignedIn() const
{
    return m_account.has_value() &&
           m_client.statusConnection().status() == ConnectionStatus::connected;
}

QCoro::Task<void> ZTSessionManager::signOutThisDevice()
{
    if (!m_account)
        co_return;
    // Cleared before the server is asked, so a second call during the wait returns at once. A
    // failure is held until the listeners have been told, as the device counts as signed out
    // either way.
    m_account.reset();
    std::exception_ptr failure;
    try {
        co_await m_client.modules.auth.signOut();
    } catch (...) {
        failure = std::current_exception();
    }
    logger().log(Level::INFO, QStringLiteral("signed out"));
    notifyListeners();
    if (failure)
        std::rethrow_exception(failure);
}

ZTSubscription ZTSessionManager::addListener(std::function<void()> listener)
{
    // Ids only count up, so a late removal cannot hit a newer listener. The QPointer turns the
    // removal into nothing once the manager is gone.
    const int id = m_nextListener++;
    m_listeners.append({id, std::move(listener)});
    return ZTSubscription([self = QPointer<ZTSessionManager>(this), id] {
        if (self)
            self->m_listeners.removeIf([id](const auto &entry) { return entry.first == id; });
    });
}

void ZTSessionManager::notifyListeners()
{
    // A listener may add or remove listeners: call the ones present now that are still there.
    const auto snapshot = m_listeners;
    for (const auto &[id, listener] : snapshot) {
        // If listener 1 removes listener 2, the snapshot still contains 2, but this test skips it.
        // A listener added during the round waits for the next one.
        const bool present = std::any_of(m_listeners.cbegin(), m_listeners.cend(),
                                         [id](const auto &entry) { return entry.first == id; });
        if (present)
            listener();
    }
}

} // namespace zt
