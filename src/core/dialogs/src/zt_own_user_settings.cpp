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
{
    if (m_services.client)
        m_flow = new ZTRecordEditorFlow(
            {.persister = ZTRecordPersister::of(EntityClass::CorvaneUser, m_services.client),
             .bus = m_services.bus,
             .delay = m_services.delay},
            this);
    if (m_flow)
        connect(m_flow, &ZTRecordEditorFlow::busyChanged, this, &ZTOwnUserSettings::changed);
}

ZTOwnUserSettings::~ZTOwnUserSettings()
{
    release();
}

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
    if (m_services.user && m_services.user->isImpersonatingManagerForDnaFilialen(record.get()))
        m_services.user->doCancelImpersonateManagerForDnaFilialen(*record);
    m_record = std::move(record);
    m_phase = Phase::editing;
    Q_EMIT changed();
    co_return m_phase;
}

bool ZTOwnUserSettings::isBusy() const
{
    return m_phase == Phase::loading || m_cancelled || (m_flow && m_flow->isBusy());
}

PasswordStrength ZTOwnUserSettings::strengthOf(const QString &typed)
{
    return PasswordStrengths::calculate(typed).value_or(PasswordStrength::secure);
}

bool ZTOwnUserSettings::allowsSave(PasswordStrength strength)
{
    return strength >= PasswordStrength::strong;
}

void ZTOwnUserSettings::passwordChanged(const QString &typed)
{
    m_strength = strengthOf(typed);
    // An emptied field sends no password, as a field left empty does.
    forgetPassword();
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
    return std::min(int(count + 2) * own_user_settings::kRowHeight +
                        own_user_settings::kFrameHeight,
                    kMaximumHeight);
}

QCoro::Task<ZTRecordEditorOutcome>
ZTOwnUserSettings::validate(std::shared_ptr<const IDatabaseObject> values)
{
    return run(std::move(values), false);
}

QCoro::Task<ZTRecordEditorOutcome>
ZTOwnUserSettings::save(std::shared_ptr<const IDatabaseObject> values)
{
    return run(std::move(values), true);
}

QCoro::Task<ZTRecordEditorOutcome>
ZTOwnUserSettings::run(std::shared_ptr<const IDatabaseObject> values, bool saving)
{
    if (!m_flow || !values || m_phase != Phase::editing || isBusy() || (saving && !maySave()))
        co_return ZTRecordEditorOutcome{};
    QPointer<ZTOwnUserSettings> self(this);
    if (auto *user = dynamic_cast<const CorvaneUser *>(values.get()))
        m_record = std::make_shared<CorvaneUser>(*user);
    m_report.reset();
    // Both calls carry the new password in the wire form the server reads; the form's record
    // never holds it.
    std::unique_ptr<IDatabaseObject> sent = values->cloneObject();
    if (saving && !m_encodedPassword.isEmpty())
        sent->setField(QStringLiteral("password"), m_encodedPassword);
    std::shared_ptr<const IDatabaseObject> record(std::move(sent));
    const ZTRecordEditorFlow::Locale locale = ZTRecordEditorFlow::Locale::current();
    ZTRecordEditorOutcome outcome = co_await (saving ? m_flow->save(std::move(record), locale)
                                                     : m_flow->validate(std::move(record), locale));
    if (!self)
        co_return outcome;
    if (outcome.kind == ZTRecordEditorOutcome::Kind::findings)
        m_report = outcome.validation;
    if (outcome.isSaved())
        forgetPassword();
    Q_EMIT changed();
    co_return outcome;
}

void ZTOwnUserSettings::cancel()
{
    m_cancelled = true;
    Q_EMIT changed();
}

void ZTOwnUserSettings::forgetPassword()
{
    m_encodedPassword.fill(QChar(u'\0'));
    m_encodedPassword.clear();
}

void ZTOwnUserSettings::release()
{
    forgetPassword();
    if (!m_lock)
        return;
    // Signed out, the server has dropped the lock already.
    if (!m_services.user || !m_services.user->isSignedIn())
        m_lock->handOver();
    std::shared_ptr<ZTSelectionLock> lock = std::move(m_lock);
    if (m_flow)
        m_flow->releaseWhenSettled([lock]() mutable { lock.reset(); });
}

} // namespace zt
