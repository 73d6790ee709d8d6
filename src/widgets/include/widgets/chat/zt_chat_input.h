#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class IChatSayService;
class IStoreUserInfo;
class ZTEventBus;
class ZTFlatButton;
class ZTTextInput;
struct ZTChatSaying;

// The message field of the chat room and its Send button. Enter or Send sends the trimmed
// text as the signed-in user's message and clears the field; a blank text is not sent and
// stays. The message is listed only when the server's chat notification brings it back. A
// message the server refuses, or whose call fails, comes back into the field in front of
// anything typed since, and the refusal or failure is reported on the bus; either way the
// field then takes the focus. An answer that arrives after the input is gone is dropped.
class ZTChatInput final : public QWidget, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTChatInput")

    // Each may be null: without a service or a user nothing is sent, without a bus nothing is
    // reported. The service and the user outlive the input; the bus may go first.
    struct Services
    {
        IChatSayService *say = nullptr;
        const IStoreUserInfo *user = nullptr;
        ZTEventBus *bus = nullptr;
    };

    explicit ZTChatInput(Services services, QWidget *parent = nullptr);

    // Mentions that user in the field: an earlier mention moves to the end ("... @<name> ").
    void doNotifyUser(const QString &userName);
    // What Enter and Send do.
    void doChat();

    QString text() const;
    ZTTextInput *input() const { return m_input; }
    ZTFlatButton *sendButton() const { return m_send; }

Q_SIGNALS:
    // A send ended (answered, refused or failed) while the input still lived.
    void ready();

private:
    QCoro::Task<> say(ZTChatSaying saying);

    Services m_services;
    QPointer<ZTEventBus> m_bus;
    ZTTextInput *m_input = nullptr;
    ZTFlatButton *m_send = nullptr;
};

} // namespace zt
