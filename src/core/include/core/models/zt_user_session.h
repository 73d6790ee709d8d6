#pragma once

#include "pkg_core/logging.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;
class ZTEventBus;
struct SignedInEvent;
struct SignedOutEvent;

// The signed-in state of this device, as the user-info model needs it.
class IUserSession
{
public:
    virtual ~IUserSession() = default;

    // A signed-in session whose status connection is connected.
    virtual bool isSignedIn() const = 0;
    // Ends this device's session only; the account's other devices stay signed in. Raises
    // what the server call raised (the key is forgotten in any case).
    virtual QCoro::Task<void> signOutThisDevice() = 0;
};

// A session driven by the bus alone: signed in from SignedInEvent until a SignedOutEvent or a
// sign-out of this device, and only while the status connection is connected. The program uses
// ZTSessionManager, which counts as signed in from the account's sign-in on.
class ZTClientUserSession final : public QObject, public IUserSession
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTClientUserSession")

    ZTClientUserSession(Client &client, ZTEventBus &bus, QObject *parent = nullptr);
    ~ZTClientUserSession() override;

    bool isSignedIn() const override;
    QCoro::Task<void> signOutThisDevice() override;

private:
    void EB_SignedIn(const SignedInEvent &event);
    void EB_SignedOut(const SignedOutEvent &event);

    Client &m_client;
    bool m_signedIn = false;
};

} // namespace zt
