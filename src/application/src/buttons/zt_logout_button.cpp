#include "application/buttons/zt_logout_button.h"

#include "application/l10n/application_text.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/entity_lock_service.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QPointer>
#include <QTimer>

namespace zt {

namespace {

struct LogoutTarget
{
    IEntityLockService *locks = nullptr; // the root scope's, as the session manager
    ZTSessionManager *session = nullptr;
    std::optional<std::pair<qint64, qint64>> release; // customer and user, when known
};

// Completes `settled` when the server has answered the release, either way.
QCoro::Task<> releaseLocks(IEntityLockService *locks, qint64 customerId, qint64 userId,
                           ZTCompletion settled)
{
    // A failed call is logged by the call wrapper; the sign-out goes ahead regardless.
    const CallResult<bool> released = co_await locks->releaseAll(customerId, userId);
    if (released.isAnswered() && !released.value())
        ZTTracerMixin::warning(ZTLogoutButton::logger(),
                               QStringLiteral("unlockAll answered false"));
    settled.complete();
}

// Runs without the button: the sign-out takes it away. The lock service and the session manager
// belong to the root scope.
QCoro::Task<> logOut(LogoutTarget target, std::chrono::milliseconds unlockTimeout)
{
    if (target.release && target.locks) {
        ZTCompletion settled;
        // Not awaited as such: the time-out may end the wait first, the call then ends alone.
        detach(releaseLocks(target.locks, target.release->first, target.release->second, settled),
               "releasing the locks");
        if (!settled.isCompleted()) {
            QTimer::singleShot(unlockTimeout, [settled]() mutable {
                if (!settled.isCompleted())
                    ZTTracerMixin::warning(
                        ZTLogoutButton::logger(),
                        QStringLiteral("unlockAll did not answer in time; signing out"));
                settled.complete();
            });
            co_await settled;
        }
    }
    if (!target.session)
        co_return;
    try {
        co_await target.session->signOutThisDevice();
    } catch (const std::exception &error) {
        // The session is gone on this device in any case.
        ZTTracerMixin::warning(ZTLogoutButton::logger(), QStringLiteral("sign-out failed: ") +
                                                             QString::fromUtf8(error.what()));
    } catch (...) {
        ZTTracerMixin::warning(ZTLogoutButton::logger(), QStringLiteral("sign-out failed"));
    }
}

} // namespace

ZTButtonFields ZTLogoutButton::buttonFields(ZTLogoutButton *self, const Fields &fields)
{
    ZTTextProvider label;
    if (fields.withLabel)
        label = currentText(&ApplicationText::logoutButton);
    return {.onPressed = [self] { detach(self->ON_LogoutClick(), "logout"); },
            .label = std::move(label),
            .tooltip = currentText(&ApplicationText::logoutButton),
            .icon = ZTAppIcons::logout,
            .disabled = fields.disabled,
            .ignoresStyleModel = true};
}

ZTLogoutButton::ZTLogoutButton(const ZTComponentContext &context, Fields fields, QWidget *parent)
    : ZTButton(buttonFields(this, fields), parent)
    , m_context(context)
    , m_ownerDisabled(fields.disabled)
    , m_unlockTimeout(fields.unlockTimeout)
{}

ZTLogoutButton::~ZTLogoutButton() = default;

void ZTLogoutButton::setDisabled(bool disabled)
{
    m_ownerDisabled = disabled;
    ZTButton::setDisabled(m_ownerDisabled || m_running);
}

QCoro::Task<> ZTLogoutButton::ON_LogoutClick()
{
    trace(logger());
    if (isDisabledButton())
        co_return;
    LogoutTarget target{m_context.services.locks, m_context.session, std::nullopt};
    if (const auto *model = m_context.userInfo; model && model->isValid())
        target.release = std::pair{*model->customerId(), *model->userId()};
    m_running = true;
    ZTButton::setDisabled(true);
    QPointer<ZTLogoutButton> self(this);
    co_await logOut(target, m_unlockTimeout);
    if (!self)
        co_return;
    m_running = false;
    ZTButton::setDisabled(m_ownerDisabled);
    Q_EMIT loggedOut();
}

} // namespace zt
