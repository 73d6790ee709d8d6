/*
 * Implements the header button that opens the signed-in user's own record for editing. Its
 * disabled state merges the owner's wish with whether the user-info model reports impersonation,
 * and is worked out again when either changes. A click runs a coroutine that first asks the lock
 * service about the record, then opens the settings dialog or fires an error event, and reports
 * its end with editDone.
 */
#include "application/buttons/zt_dialog_buttons.h"

#include "application/l10n/application_text.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/entity_lock_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/scaffold/zt_bars.h"

#include <QEvent>

namespace zt {

namespace {

const QString kUserClassName = QStringLiteral("CorvaneUser");

ZTButtonFields userSettingsFields(ZTUserRecordEditButton *self, bool iconOnly, bool disabled)
{
    ZTTextProvider label;
    // An icon-only button leaves the label provider empty, and the tooltip then carries the text.
    if (!iconOnly)
        label = currentText(&ApplicationText::userSettingsButton);
    return {.onPressed = [self] { detach(self->ON_EditClick(), "user settings edit"); },
            .label = std::move(label),
            .tooltip = currentText(&ApplicationText::userSettingsButton),
            .accentColor = ZTAppBar::iconColorFor(ThemeQt::current()),
            .icon = ZTAppIcons::user,
            .disabled = disabled,
            .ignoresStyleModel = true};
}

} // namespace

ZTUserRecordEditButton::ZTUserRecordEditButton(const ZTComponentContext &context, Fields fields,
                                               QWidget *parent)
    : ZTButton(userSettingsFields(this, fields.iconOnly, fields.disabled), parent)
    , m_context(context)
    , m_ownerDisabled(fields.disabled)
{
    attach();
    // The provided model may differ once the button has its place in the widget tree, so attach
    // runs again then; for an unchanged model it only refreshes the disabled state.
    whenPlaced(this, [this] { attach(); });
}

ZTUserRecordEditButton::~ZTUserRecordEditButton()
{
    // QObject would drop the connection only in its own destructor, after this class's members are
    // gone.
    QObject::disconnect(m_modelChanged);
}

void ZTUserRecordEditButton::setDisabled(bool disabled)
{
    // The owner's wish is kept apart from the impersonation state, so that the end of
    // impersonation cannot enable a button its owner disabled.
    m_ownerDisabled = disabled;
    updateDisabled();
}

// Follows the provided user-info model: working for another customer disables the button.
void ZTUserRecordEditButton::attach()
{
    auto *model = m_context.userInfo;
    if (model != m_model.data()) {
        QObject::disconnect(m_modelChanged);
        m_model = model;
        if (model)
            m_modelChanged =
                connect(model, &ZTChangeNotifier::changed, this, [this] { updateDisabled(); });
    }
    updateDisabled();
}

void ZTUserRecordEditButton::updateDisabled()
{
    const bool impersonating = m_model && !m_model->isNotImpersonating();
    ZTButton::setDisabled(m_ownerDisabled || impersonating);
}

QCoro::Task<> ZTUserRecordEditButton::ON_EditClick()
{
    trace(logger());
    // A click during a running edit ends here without editDone; that signal comes from the run
    // already under way.
    if (m_running || isDisabledButton())
        co_return;
    IEntityLockService *locks = m_context.services.locks;
    const ZTUserInfoModel *model = m_model.data();
    if (!locks || !model || !model->isValid()) {
        warning(logger(), QStringLiteral("no signed-in user to edit"));
        Q_EMIT editDone();
        co_return;
    }
    const qint64 customerId = *model->customerId();
    const qint64 userId = *model->userId();
    m_running = true;
    // The button can be destroyed while the coroutine is suspended, so after both waits self is
    // tested before a member is touched or the signal emitted.
    QPointer<ZTUserRecordEditButton> self(this);
    const auto locked = co_await locks->isLocked(
        customerId, kUserClassName, userId,
        QStringLiteral("Check lock info for user record of user with id: %1").arg(userId));
    if (!self)
        co_return;
    if (locked.isAnswered() && locked.value().locked) {
        if (auto *bus = m_context.bus)
            bus->fire(SimpleErrorEvent{ApplicationText::current().itemLocked(), std::nullopt});
    } else if (locked.isAnswered()) {
        const ZTDialogFactories *factories = m_context.dialogs;
        co_await openMadeDialog(this, factories ? factories->userSettings : nullptr,
                                QStringLiteral("USERSETTINGS"), logger());
        if (!self)
            co_return;
    }
    // No answer: the wrapper has logged the failure; nothing opens.
    m_running = false;
    Q_EMIT editDone();
}

} // namespace zt
