/*
 * Lets the user choose one user from the cached store, with an option to list inactive ones that
 * is kept in cookie settings. ZTUserPickerChoice holds the selection and decides what is listed
 * and what the owner must hear; ZTShowInactiveRow draws it. User actions, loaded settings, fetched
 * users and model changes all end in refresh(), which redraws from the current state. Where a
 * change has to be told, report() follows the redraw.
 */
#include "widgets/pickers/zt_user_picker.h"

#include "zt_picker_settings.h"
#include "zt_show_inactive_row.h"

#include "core/lists/zt_picker_choices.h"
#include "core/mixins/zt_cookie_settings.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_state_management/zt_provider.h"

namespace zt {

ZTUserPicker::ZTUserPicker(const ZTComponentContext &context, ZTUserPickerParams params,
                           QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(std::move(params))
    , m_choice(std::make_unique<ZTUserPickerChoice>(m_params.selectedUserId))
    , m_settings(std::make_unique<ZTCookieSettings>())
{
    m_settings->settings().set(ZTUserPickerChoice::kShowInactiveKey.toString(), JsonValue(false));
    // Must exist before attach(), whose refresh() draws into it.
    m_row =
        std::make_unique<ZTShowInactiveRow>(this, kSpacing, [this](bool v) { setShowInactive(v); });
    attach();
}

// Defined here, where ZTShowInactiveRow is a complete type, as deleting it through unique_ptr
// requires.
ZTUserPicker::~ZTUserPicker() = default;

qint64 ZTUserPicker::selectedUserId() const
{
    return m_choice->selectedId();
}

bool ZTUserPicker::showInactive() const
{
    return m_choice->showInactive();
}

// The owner's own change is not reported back through onUserSelect.
void ZTUserPicker::setSelectedUserId(qint64 id)
{
    if (id == m_choice->selectedId())
        return;
    m_choice->setOwnerChoice(id);
    refresh();
}

QList<ZTPickerEntry> ZTUserPicker::listed() const
{
    if (!m_usersStore || !m_userInfoModel)
        return {};
    return m_choice->listed(m_usersStore->find(), m_userInfoModel->customerId());
}

QList<qint64> ZTUserPicker::listedUserIds() const
{
    QList<qint64> ids;
    for (const ZTPickerEntry &entry : listed())
        ids.append(entry.id);
    return ids;
}

QString ZTUserPicker::settingsName() const
{
    return m_settings->name();
}

// An empty id means there is nothing to tell the owner.
void ZTUserPicker::report(std::optional<qint64> id)
{
    if (id && m_params.onUserSelect)
        m_params.onUserSelect(*id);
}

void ZTUserPicker::choose(qint64 userId)
{
    ZTTracerMixin::trace(logger(), QStringLiteral("choose %1").arg(userId));
    const std::optional<qint64> told = m_choice->choose(userId);
    if (!told)
        return;
    // Redrawn first, so the row already shows the new choice when the owner's handler runs.
    refresh();
    report(told);
}

void ZTUserPicker::setShowInactive(bool showInactive)
{
    // Null when the chosen user is not cached; m_choice gets the record along with the new flag.
    const RecordPtr<CorvaneUser> chosen =
        m_usersStore ? m_usersStore->findById(m_choice->selectedId()) : nullptr;
    const std::optional<qint64> told = m_choice->setShowInactive(showInactive, chosen.get());
    refresh();
    report(told);
    // Without an application the switch still takes effect, but is not saved.
    if (!m_application)
        return;
    m_settings->settings().set(ZTUserPickerChoice::kShowInactiveKey.toString(),
                               JsonValue(showInactive));
    detach(savePickerSettings(*m_settings, m_application), "saving the user picker settings");
}

ZTDropdown *ZTUserPicker::dropdown() const
{
    return m_row->dropdown();
}
ZTCheckBox *ZTUserPicker::showInactiveBox() const
{
    return m_row->box();
}
ZTCircularProgressIndicator *ZTUserPicker::spinner() const
{
    return m_row->spinner();
}

void ZTUserPicker::attach()
{
    m_userInfoModel = m_context.userInfo;
    m_usersStore = m_context.stores.users;
    m_application = m_context.application;
    // If one of the three is absent, m_attached stays false, refresh() does nothing and the row
    // remains hidden.
    if (!m_userInfoModel || !m_usersStore || !m_application)
        return;
    m_attached = true;
    // The name has to be set before the load starts, because loadSettings() works on its own copy
    // of the settings.
    m_settings->setName(ZTCookieSettings::nameFor(settingsPrefix(), m_userInfoModel));
    detach(loadSettings(QPointer(this), *m_settings, m_application),
           "loading the user picker settings");
    // Typically only the signed-in user's own record is cached.
    if (m_usersStore->length() <= 1)
        detach(fetchUsers(QPointer(this), m_usersStore), "fetching the users");
    new ZTConsumer<UsersStore, ZTUserInfoModel>(
        this, std::tie(*m_usersStore, *m_userInfoModel),
        [this](UsersStore &, ZTUserInfoModel &) { refresh(); });
    refresh();
}

QCoro::Task<void> ZTUserPicker::loadSettings(QPointer<ZTUserPicker> self, ZTCookieSettings settings,
                                             IApplication *application)
{
    const JsonObjectV2 loaded = co_await loadPickerSettings(settings, application);
    if (!self)
        co_return;
    // Looked up after the wait, so users that were cached in the meantime count.
    const bool cached =
        self->m_usersStore && self->m_usersStore->findById(self->m_choice->selectedId());
    const std::optional<qint64> told = self->m_choice->settingsLoaded(loaded, cached);
    self->refresh();
    // The owner is told in a later microtask, not from inside this continuation; the picker may be
    // gone by then, hence the second check.
    if (told)
        scheduleMicrotask([self, id = *told] {
            if (self)
                self->report(id);
        });
}

QCoro::Task<void> ZTUserPicker::fetchUsers(QPointer<ZTUserPicker> self, UsersStore *store)
{
    co_await store->fetch();
    if (self)
        self->refresh();
}

void ZTUserPicker::refresh()
{
    if (!m_attached)
        return;
    const QList<ZTPickerEntry> entries = listed();
    // The spinner stays until m_choice finds the entries fit to show; a later refresh() then swaps
    // in the drop-down.
    if (!m_choice->showsChoice(entries)) {
        m_row->showSpinner();
        Q_EMIT rebuilt();
        return;
    }
    // The literal true makes inactive users visible but not selectable. The callback holds a
    // QPointer because the drop-down options keep it beyond this call.
    m_row->showEntries(m_choice->selectedId(), entries, true, m_choice->showInactive(),
                       [self = QPointer(this)](qint64 id) {
                           if (self)
                               self->choose(id);
                       });
    Q_EMIT rebuilt();
}

} // namespace zt
