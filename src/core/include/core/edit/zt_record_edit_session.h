#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/edit/zt_record_persister.h"
#include "core/editors/zt_record_editor_rules.h"
#include "pkg_core/logging.h"
#include "protocol/generic/i_database_object.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTEventBus;
// One message about a field's value. The text of a required field is the screen's to choose;
// an invalid value carries the reason it was refused.
struct ZTFieldFinding
{
    enum class Kind {
        required, // the field must have a value and has none
        invalid,  // the editor could not give a value, or the record refused it
    };
    Kind kind = Kind::invalid;
    QString detail;
    friend bool operator==(const ZTFieldFinding &, const ZTFieldFinding &) = default;
};

// What the session checks of a field besides the record's own refusals.
struct ZTFieldRules
{
    bool required = false;
    // The type the record stores the value under (the field's definition's); none: the
    // value's own.
    std::optional<QString> valueType{};
    // An empty value where the original has none is written too (a batch's value), not taken
    // as no edit (a cleared new text).
    bool writesEmpty = false;
};

// How a Validate or Save press (or a store) ended.
struct ZTEditOutcome
{
    enum class Kind {
        ignored,    // busy, closed, loading, or nothing to send with: nothing was sent
        unreadable, // a field has a finding (no value the record takes): nothing was sent
        valid,      // validation found nothing (Validate only)
        findings,   // validation found something; nothing was stored
        failed,     // a call failed; failure says why
        refused,    // the server stored nothing (update false, insert without an id)
        conflict,   // refused, and the server holds another version than the one edited
        saved,
    };
    Kind kind = Kind::ignored;
    CorvaneValidationResult validation; // the answer, when validation answered
    qint64 savedId = 0;                 // the id stored, when saved
    std::optional<CallFailure> failure{};

    bool isSaved() const { return kind == Kind::saved; }
};

// Which record the session is about to send, for what the screen keeps outside the fields.
enum class ZTSendStep {
    validate, // the copy a Validate press sends to validation
    save,     // the copy a Save press validates and, when clean, stores
    store,    // that copy after a clean validation, just before insert or update
};

// What a record edit session sends with.
struct ZTRecordEditOptions
{
    // Empty: nothing can be sent (the presses are ignored).
    ZTRecordPersister persister{};
    // Where the presses' messages go; none: they say nothing.
    QPointer<ZTEventBus> bus{};
    // Between a press and its first call.
    std::chrono::milliseconds delay{0};
    // What follows a stored record before the press settles (the server's derived
    // fields); it reports its own failures.
    std::function<QCoro::Task<>(std::shared_ptr<const IDatabaseObject> stored, ZTSaveKind kind)>
        afterStore{};
    // A refused store() asks the server again, as a refused save() does, and says a version
    // changed meanwhile as such (an editor whose Save stores without validation).
    bool storeSaysConflicts = false;
};

// The one place an edit of one record lives, and its way to the server. It holds a clone of
// the record (the original is never written), each field's value keyed by its field name as
// the record's getField reads it, its dirty flag (the value differs from the original's; a
// change back clears it) and its findings, and the server's findings of the last validation.
// Editors bind to one field each and redraw on that field's signals only.
//
// Validate and Save are its presses: the record as it is at the press (the screen's shape
// applied), a pause, the server's validation in the locale, and for a clean Save an insert
// (no id, or one not above 0) or an update (any other id, whichever store holds it), then what
// the server derives of a stored record. It is busy from the press until the last call
// settled and takes no press meanwhile, so a record is never sent twice. The messages go on
// the bus: the findings' summary, "All fields are valid", "The record was not saved", that
// someone else changed the record since it was opened (an update refused while the server,
// asked again, holds another version; the typed values stay), and failed calls. A stored record
// becomes the original. After close() (Cancel, Close) no press is taken; one in flight still
// settles, and what waits for it (the lock's release) runs once it has, also when the session went
// meanwhile. Used on the UI thread.
class ZTRecordEditSession final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRecordEditSession")

    using Options = ZTRecordEditOptions;

    // Where the original is.
    enum class Phase {
        editing, // the original is there
        loading, // the original is being fetched; nothing can be pressed
        missing, // the fetch found no record
    };

    // Writes into a copy about to be sent what the screen keeps outside the fields.
    using Shape = std::function<void(IDatabaseObject &record, ZTSendStep step)>;

    // A null original edits a blank dummy record.
    explicit ZTRecordEditSession(std::shared_ptr<const IDatabaseObject> original,
                                 Options options = {}, QObject *parent = nullptr);
    ~ZTRecordEditSession() override;

    // The record as the store gave it, or as it was last saved.
    const std::shared_ptr<const IDatabaseObject> &original() const { return m_original; }
    // A copy of the original with every value the record took written in.
    std::unique_ptr<IDatabaseObject> editedCopy() const { return m_clone->cloneObject(); }
    const IDatabaseObject &edited() const { return *m_clone; }

    // Sets a field's rules and checks it again.
    void setRules(const QString &key, ZTFieldRules rules);
    // The field's value: the last one given, else the original's (none when it has none).
    FieldValue value(const QString &key) const;
    // Takes the editor's value; the record takes it too unless it refuses it (an invalid
    // finding, the record keeps its value). Nothing is signalled for an equal value.
    void setValue(const QString &key, const FieldValue &value);
    // The editor holds something that is no value (the reason): the field is dirty and
    // invalid until its next setValue; the record keeps its value.
    void setUnreadable(const QString &key, const QString &reason);
    // The editor that held it is gone: the field is back to its last value.
    void clearUnreadable(const QString &key);

    bool isDirty(const QString &key) const;
    bool isDirty() const { return !m_dirtyKeys.isEmpty(); }
    // The dirty fields, in the order they became dirty.
    const QStringList &dirtyKeys() const { return m_dirtyKeys; }
    QList<ZTFieldFinding> findings(const QString &key) const;
    bool hasFindings() const;
    // The fields with findings, in the order they were first touched.
    QStringList keysWithFindings() const;

    // The calls and the bus from the next press on (the screen knows them once placed); none
    // while a press runs.
    void setOptions(Options options);
    void setShape(Shape shape) { m_shape = std::move(shape); }
    // The server's answer to the last validation (a Validate's, or a Save's); none before.
    const std::optional<CorvaneValidationResult> &report() const { return m_report; }
    // The last answer named something.
    bool showsFindings() const { return m_report && !m_report->isValid(); }

    Phase phase() const { return m_phase; }
    bool isBusy() const;
    bool isClosed() const { return m_closed; }
    // A press would be taken now: something to send with, editing, neither busy nor closed.
    bool mayPress() const;
    // A store() would be taken now: the same, for a persister without validation.
    bool mayStore() const;

    // Sends the record to validation: "All fields are valid" for an empty report, else the
    // findings' summary as an error.
    QCoro::Task<ZTEditOutcome> validate(ZTEditLocale locale = ZTEditLocale::current());
    // Validates the record and, without findings, stores it.
    QCoro::Task<ZTEditOutcome> save(ZTEditLocale locale = ZTEditLocale::current());
    // Stores the record without validating it (what a run validated before) and without the
    // pause.
    QCoro::Task<ZTEditOutcome> store();

    // The editor is closing (Cancel, Close): no press is taken from now on.
    void close();
    // Runs release once: now, or when the press in flight has settled, also when the session
    // went meanwhile.
    void whenSettled(std::function<void()> release);

    // Takes the original from a fetch: loading until it answers, then editing (the record
    // found, no value changed) or missing.
    void load(QCoro::Task<std::shared_ptr<const IDatabaseObject>> fetch);

Q_SIGNALS:
    void fieldValueChanged(const QString &key);
    void fieldDirtyChanged(const QString &key, bool dirty);
    void fieldFindingsChanged(const QString &key);
    // The session as a whole: some field is dirty, or none.
    void dirtyChanged(bool dirty);
    void busyChanged(bool busy);
    void reportChanged();
    void phaseChanged(Phase phase);
    // A press (or store) has been answered, when its last call settled.
    void settled(const ZTEditOutcome &outcome);

private:
    struct Field
    {
        std::optional<FieldValue> value; // none: the original's
        bool dirty = false;
        ZTFieldRules rules;
        std::optional<QString> unreadable; // why the editor gave no value
        std::optional<QString> refused;    // why the record did not take the value
        QList<ZTFieldFinding> findings;
    };
    // What outlives the session while a press runs.
    struct Calls;
    enum class Press { validate, save, store };

    QCoro::Task<ZTEditOutcome> press(Press kind, ZTEditLocale locale);
    static QCoro::Task<ZTEditOutcome> run(QPointer<ZTRecordEditSession> self,
                                          std::shared_ptr<Calls> calls, Press kind,
                                          std::shared_ptr<const IDatabaseObject> sent,
                                          ZTEditLocale locale, Shape shape);
    static QCoro::Task<> fetchOriginal(QPointer<ZTRecordEditSession> self,
                                       QCoro::Task<std::shared_ptr<const IDatabaseObject>> fetch);
    void answered(const std::optional<CorvaneValidationResult> &report);
    void stored(std::shared_ptr<const IDatabaseObject> sent);
    void reset(std::shared_ptr<const IDatabaseObject> original);
    void setBusy(bool busy);
    Field &field(const QString &key);
    // Whether the field's value is a change of the original's.
    static bool differs(const Field &field, const FieldValue &original);
    // Writes the field into the clone: its value, or the original's when it is no change.
    void write(const QString &key, Field &field);
    // The clone made anew: the original with every changed value it takes written in.
    void rebuildClone();
    // Works out the field's dirty flag and findings again and signals what changed.
    void update(const QString &key, Field &field);

    std::shared_ptr<const IDatabaseObject> m_original;
    std::unique_ptr<IDatabaseObject> m_clone;
    std::shared_ptr<Calls> m_calls;
    Shape m_shape;
    QHash<QString, Field> m_fields;
    QStringList m_order; // field keys, in the order first touched
    QStringList m_dirtyKeys;
    std::optional<CorvaneValidationResult> m_report;
    Phase m_phase = Phase::editing;
    bool m_closed = false;
};

// Whether two field values are the same value; records standing as values compare by their
// JSON.
bool sameFieldValue(const FieldValue &a, const FieldValue &b);
// None, a blank text, an empty list or an empty JSON list or map.
bool isEmptyFieldValue(const FieldValue &value);

} // namespace zt
