#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "widgets/buttons/zt_button.h"

#include <chrono>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

struct ZTLogoutButtonFields
{
    bool withLabel = false;
    bool disabled = false;
    // A server that does not answer the release must not keep the user signed in.
    std::chrono::milliseconds unlockTimeout{5'000};
};

// Signs this device out: first releases every record lock of the signed-in user (when the
// user-info model knows customer and user), waiting for that at most unlockTimeout, then signs
// out through the session manager whatever the release answered. Disabled while it runs, so a
// second press cannot start a second sign-out. The work runs on its own object: the sign-out
// takes the screen, and this button with it, away. Drawn as the kit's icon button, the label
// (when its flag is set) in upper case, under every button style.
class ZTLogoutButton final : public ZTButton, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTLogoutButton")

    using Fields = ZTLogoutButtonFields;

    explicit ZTLogoutButton(const ZTComponentContext &context, Fields fields = {},
                            QWidget *parent = nullptr);
    ~ZTLogoutButton() override;

    // The owner's flag; the button stays disabled while a sign-out runs.
    void setDisabled(bool disabled);
    bool isRunning() const { return m_running; }

    // The press: release, then sign out. Nothing while a sign-out of this button runs.
    QCoro::Task<> ON_LogoutClick();

Q_SIGNALS:
    // The sign-out ended (also when it failed); only while the button still exists.
    void loggedOut();

private:
    static ZTButtonFields buttonFields(ZTLogoutButton *self, const Fields &fields);

    ZTComponentContext m_context;
    bool m_ownerDisabled = false;
    std::chrono::milliseconds m_unlockTimeout;
    bool m_running = false;
};

} // namespace zt
