#pragma once

#include "core/edit/zt_record_edit_session.h"
#include "core/edit/zt_selection_lock.h"
#include "pkg_core/logging.h"
#include "pkg_core/password_strength.h"
#include "protocol/records/entity_records.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

class Client;
class ZTEventBus;
class ZTUserInfoModel;

// The signed-in user's own record and a new password, without a screen. The record is locked
// first and only then read, into the edit session the dialog's form binds to; a refused or
// failed lock says "Item is locked" and reads nothing. A manager acting for branches edits the
// record without the two branch-link fields. The typed password lives only as its encoded
// form, which Save sends in the field "password", and is wiped when the flow goes. The lock
// taken is released exactly once: by release(), else when the flow goes, after a save in
// flight.
class ZTOwnUserSettings final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTOwnUserSettings")

    struct Services
    {
        QPointer<Client> client;
        QPointer<ZTEventBus> bus;
        QPointer<ZTUserInfoModel> user;
        // Between a Validate or Save press and the call.
        std::chrono::milliseconds delay{0};
    };

    enum class Phase {
        loading, // locking and reading
        refused, // the lock was refused or failed: nothing to edit; close with false
        failed,  // the record could not be read: only Cancel is left
        editing,
    };

    // The tallest the dialog grows.
    static constexpr int kMaximumHeight = 520;

    explicit ZTOwnUserSettings(Services services, QObject *parent = nullptr);
    ~ZTOwnUserSettings() override;

    // Locks the own record and reads it; once.
    QCoro::Task<Phase> load();

    Phase phase() const { return m_phase; }
    // Loading, a call in flight, or after Cancel.
    bool isBusy() const;
    // The record as read (the form's values after each Validate and Save); null until read.
    const std::shared_ptr<const CorvaneUser> &record() const { return m_record; }
    // The edit of the record, once read; the dialog's form binds to it.
    const std::shared_ptr<ZTRecordEditSession> &session() const { return m_session; }
    // The findings of the last Validate or Save; none while the last answer was clean.
    const std::optional<CorvaneValidationResult> &validationReport() const;

    // Every change of the password field: the strength (an empty text counts as secure) and,
    // for a text that is not empty, its encoded form.
    void passwordChanged(const QString &typed);
    PasswordStrength strength() const { return m_strength; }
    // Not busy, read, and the new password strong or secure.
    bool maySave() const;
    bool hasNewPassword() const { return !m_encodedPassword.isEmpty(); }

    // The session's values sent to validation, or validated and stored.
    QCoro::Task<ZTEditOutcome> validate();
    QCoro::Task<ZTEditOutcome> save();
    // Cancel: busy from now on; nothing is sent.
    void cancel();
    // Releases the lock once (after any save in flight); the typed password is wiped.
    void release();

    // (n + 2) x 42 + 164 for the record's n definitions, at most kMaximumHeight.
    static int heightFor(const IDatabaseObject *record);
    // The strength a save needs: strong or secure.
    static bool allowsSave(PasswordStrength strength);
    // The password field's strength: secure for an empty text.
    static PasswordStrength strengthOf(const QString &typed);

Q_SIGNALS:
    // The phase, the busy state, the record, the report or the strength changed.
    void changed();

private:
    ZTLockContext lockContext() const;
    QCoro::Task<ZTEditOutcome> run(bool saving);
    void forgetPassword();

    Services m_services;
    Phase m_phase = Phase::loading;
    bool m_loadStarted = false;
    bool m_cancelled = false;
    std::shared_ptr<const CorvaneUser> m_record;
    std::shared_ptr<ZTRecordEditSession> m_session;
    PasswordStrength m_strength = PasswordStrength::secure;
    QString m_encodedPassword;
    std::shared_ptr<ZTSelectionLock> m_lock;
};

} // namespace zt
