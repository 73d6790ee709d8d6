/*
 * Lets the signed-in user edit their own record under a lock. `load` takes the lock, fetches the
 * record and builds the edit session, and moves the phase to refused, failed or editing.
 * `validate` and `save` both go through `run`, which does nothing unless the phase is editing and
 * no other work is going on. The coroutines check a guarded pointer to the object after each wait,
 * because it can be destroyed in the meantime. The destructor hands the lock back through
 * `release`.
 */
#include "core/dialogs/zt_own_user_settings.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/editors/zt_record_editor_rules.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <QPointer>

#include <algorithm>

namespace zt {

namespace own_user_settings {

const QString kUserClass = QStringLiteral("CorvaneUser");
constexpr int kRowHeight = 42;
constexpr int kFrameHeight = 164;

} // namespace own_user_settings

ZTOwnUserSettings::ZTOwnUserSettings(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{}

ZTOwnUserSettings::~ZTOwnUserSettings()
{
    release();
}

// Without a user the customer id stays 0 and the user id unset, which `load` then passes on as id
// 0.
ZTLockContext ZTOwnUserSettings::lockContext() const
{
    ZTLockContext context{.client = m_services.client, .bus = m_services.bus};
    if (m_services.user) {
        context.customerId = m_services.user->customerId().value_or(0);
        context.userId = m_services.user->userId();
    }
    return context;
}

QCoro::Task<ZTOwnUserSettings::Phase> ZTOwnUserSettings::load()
{
    // A second call neither locks nor fetches again. It returns the phase as it stands, which is
    // still loading while the first call waits.
    if (m_loadStarted)
        co_return m_phase;
    m_loadStarted = true;
    QPointer<ZTOwnUserSettings> self(this);
    const ZTLockContext context = lockContext();
    const qint64 id = context.userId.value_or(0);
    const CallResult<bool> locked = co_await ZTSelectionLock::lockOrRelease(
        ZTSelectionLock::Kind::one, context, own_user_settings::kUserClass, {id});
    if (!self)
        co_return Phase::refused;
    if (!locked.isAnswered() || !locked.value()) {
        // The lock call released whatever a failed call may have taken.
        if (context.bus)
            context.bus->fire(SimpleErrorEvent{context.texts().itemLocked(), std::nullopt});
        m_phase = Phase::refused;
        Q_EMIT changed();
        co_return m_phase;
    }
    // The lock is kept in the member before the record is fetched, so `release` can give it back
    // even when the fetch fails.
    m_lock = std::make_shared<ZTSelectionLock>(
        ZTSelectionLock::adopt(context, own_user_settings::kUserClass, {id}));
    const QPointer<Client> client = m_services.client;
    const auto found = co_await ZTClientCallMixin::doClientCall(
        [client, customerId = context.customerId, id] {
            return client->corvaneUserPersister.findById(customerId, id);
        },
        QStringLiteral("fetching the own user record"));
    if (!self)
        co_return Phase::failed;
    // A null answer is no answer: nothing to edit.
    if (!found.isAnswered()) {
        m_phase = Phase::failed;
        Q_EMIT changed();
        co_return m_phase;
    }
    auto record = std::make_shared<CorvaneUser>(found.value());
    // Impersonation is undone on the fetched record before the session is built, so the session
    // starts from the record without it.
    if (m_services.user && m_services.user->isImpersonatingManagerForDnaFilialen(record.get()))
        m_services.user->doCancelImpersonateManagerForDnaFilialen(*record);
    m_record = std::move(record);
    ZTRecordEditSession::Options options{.bus = m_services.bus, .delay = m_services.delay};
    if (m_services.client)
        options.persister = ZTRecordPersister::of(EntityClass::CorvaneUser, m_services.client);
    m_session = std::make_shared<ZTRecordEditSession>(m_record, std::move(options));
    // Save carries the new password in the wire form the server reads; the form's record
    // never holds it.
    m_session->setShape([self](IDatabaseObject &sent, ZTSendStep step) {
        // The session is shared with the lock's release and can outlive this object, hence the
        // guarded pointer. An empty encoded password leaves the field of the sent record alone.
        if (self && step == ZTSendStep::save && !self->m_encodedPassword.isEmpty())
            sent.setField(QStringLiteral("password"), self->m_encodedPassword);
    });
    connect(m_session.get(), &ZTRecordEditSession::busyChanged, this, &ZTOwnUserSettings::changed);
    m_phase = Phase::editing;
    Q_EMIT changed();
    co_return m_phase;
}

// Cancelling keeps this true from then on, so no validation or save can start afterwards.
bool ZTOwnUserSettings::isBusy() const
{
    return m_phase == Phase::loading || m_cancelled || (m_session && m_session->isBusy());
}

// A text for which no strength is calculated counts as secure, so it does not hold back a save.
PasswordStrength ZTOwnUserSettings::strengthOf(const QString &typed)
{
    return PasswordStrengths::calculate(typed).value_or(PasswordStrength::secure);
}

// The comparison relies on the strengths being declared in ascending order; a new one has to be
// inserted at its proper rank.
bool ZTOwnUserSettings::allowsSave(PasswordStrength strength)
{
    return strength >= PasswordStrength::strong;
}

void ZTOwnUserSettings::passwordChanged(const QString &typed)
{
    m_strength = strengthOf(typed);
    // An emptied field sends no password, as a field left empty does.
    forgetPassword();
    // Some texts have no form to send. As the old value was dropped first, such a text leaves no
    // password from earlier typing behind.
    if (const std::optional<QString> encoded = ZTRecordEditorRules::passwordForSave(typed))
        m_encodedPassword = *encoded;
    Q_EMIT changed();
}

bool ZTOwnUserSettings::maySave() const
{
    return !isBusy() && m_phase == Phase::editing && allowsSave(m_strength);
}

int ZTOwnUserSettings::heightFor(const IDatabaseObject *record)
{
    const qsizetype count =
        record && record->metadataDefinitionIds ? record->metadataDefinitionIds->size() : 0;
    // Two rows are added to the number of definitions. Three definitions give 5 * 42 + 164 = 374,
    // and a null record gives 2 * 42 + 164 = 248, both subject to the maximum.
    return std::min(int(count + 2) * own_user_settings::kRowHeight +
                        own_user_settings::kFrameHeight,
                    kMaximumHeight);
}

const std::optional<CorvaneValidationResult> &ZTOwnUserSettings::validationReport() const
{
    // The method returns a reference, so the empty report has to be an object that outlives the
    // call.
    static const std::optional<CorvaneValidationResult> none;
    return m_session && m_session->showsFindings() ? m_session->report() : none;
}

QCoro::Task<ZTEditOutcome> ZTOwnUserSettings::validate()
{
    return run(false);
}

QCoro::Task<ZTEditOutcome> ZTOwnUserSettings::save()
{
    return run(true);
}

QCoro::Task<ZTEditOutcome> ZTOwnUserSettings::run(bool saving)
{
    // A refused request returns a default outcome without emitting `changed`. Saving also needs a
    // password strength that `maySave` accepts, while validating does not.
    if (!m_session || m_phase != Phase::editing || isBusy() || (saving && !maySave()))
        co_return ZTEditOutcome{};
    QPointer<ZTOwnUserSettings> self(this);
    // Without findings the record is replaced by a copy of the session's edited state. With
    // findings it is left as it was.
    if (!m_session->hasFindings())
        m_record =
            std::make_shared<CorvaneUser>(dynamic_cast<const CorvaneUser &>(m_session->edited()));
    const ZTEditLocale locale = ZTEditLocale::current();
    const ZTEditOutcome outcome =
        co_await (saving ? m_session->save(locale) : m_session->validate(locale));
    // The session's outcome is still valid when this object is gone, but no member may be touched
    // any more.
    if (!self)
        co_return outcome;
    // After a save that did not succeed the password is kept, so that the next attempt sends it
    // again.
    if (outcome.isSaved())
        forgetPassword();
    Q_EMIT changed();
    co_return outcome;
}

void ZTOwnUserSettings::cancel()
{
    m_cancelled = true;
    if (m_session)
        m_session->close();
    Q_EMIT changed();
}

void ZTOwnUserSettings::forgetPassword()
{
    m_encodedPassword.fill(QChar(u'\0'));
    m_encodedPassword.clear();
}

// The password is dropped first, whether or not a lock is held. Without a lock nothing else
// happens.
void ZTOwnUserSettings::release()
{
    forgetPassword();
    if (!m_lock)
        return;
    // Signed out, the server has dropped the lock already.
    ZTSelectionLock::releaseAdopted(std::move(m_lock),
                                    m_services.user && m_services.user->isSignedIn(),
                                    [session = m_session](std::function<void()> release) {
                                        // The lambda shares ownership of the session, so the
                                        // session stays alive until it has settled, and the lock
                                        // is not released under a save still in progress. Without
                                        // a session the release runs at once.
                                        if (session)
                                            session->whenSettled(std::move(release));
                                        else
                                            release();
                                    });
}

} // namespace zt
