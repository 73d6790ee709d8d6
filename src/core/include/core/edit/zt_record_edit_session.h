#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/logging.h"
#include "protocol/generic/i_database_object.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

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
};

// Stores the edited record: the persister's update through the server-call wrapper. True:
// stored; false or nothing: the server refused it (an older version, a lock).
using ZTRecordSave =
    std::function<QCoro::Task<CallResult<bool>>(std::shared_ptr<const IDatabaseObject> record)>;

// How a save ended.
struct ZTSaveResult
{
    enum class Outcome {
        saved,
        refused,     // the server answered false or nothing
        failed,      // the call failed; error says why
        busy,        // another save was in flight: nothing was sent
        hasFindings, // a field holds a value that may not be stored: nothing was sent
        noSave,      // the session was made without a save
    };
    Outcome outcome = Outcome::failed;
    QString error;
    bool isSaved() const { return outcome == Outcome::saved; }
};

// The one place an edit of one record lives: a clone of the record (the original is never
// written), each field's value keyed by its field name as the record's getField reads it, its
// dirty flag (the value differs from the original's; a change back clears it), its findings,
// and the save through the store's persister. Editors bind to one field each and redraw on
// that field's signals only. Used on the UI thread.
class ZTRecordEditSession final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRecordEditSession")

    // A null original edits a blank dummy record.
    explicit ZTRecordEditSession(std::shared_ptr<const IDatabaseObject> original,
                                 ZTRecordSave save = {}, QObject *parent = nullptr);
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

    bool isBusy() const { return m_busy; }
    // Sends the edited record through the save, unless one is in flight or a field has a
    // finding. Saved: the sent record becomes the original and a field is dirty only when it
    // changed again meanwhile. Otherwise values and dirty flags stay. The session may go while
    // the call runs; the result still comes.
    QCoro::Task<ZTSaveResult> save();

Q_SIGNALS:
    void fieldValueChanged(const QString &key);
    void fieldDirtyChanged(const QString &key, bool dirty);
    void fieldFindingsChanged(const QString &key);
    // The session as a whole: some field is dirty, or none.
    void dirtyChanged(bool dirty);
    void busyChanged(bool busy);
    // Every save that was sent, when its answer came.
    void saveFinished(const ZTSaveResult &result);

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

    static QCoro::Task<ZTSaveResult> run(QPointer<ZTRecordEditSession> self, ZTRecordSave save,
                                         std::shared_ptr<const IDatabaseObject> sent);
    void finishSave(const ZTSaveResult &result, std::shared_ptr<const IDatabaseObject> sent);
    Field &field(const QString &key);
    // Whether the field's value is a change of the original's.
    static bool differs(const Field &field, const FieldValue &original);
    // Writes the field into the clone: its value, or the original's when it is no change.
    void write(const QString &key, Field &field);
    // The clone made anew: the original with every changed value it takes written in.
    void rebuildClone();
    // Works out the field's dirty flag and findings again and signals what changed.
    void update(const QString &key, Field &field);
    void setBusy(bool busy);

    std::shared_ptr<const IDatabaseObject> m_original;
    std::unique_ptr<IDatabaseObject> m_clone;
    ZTRecordSave m_save;
    QHash<QString, Field> m_fields;
    QStringList m_order; // field keys, in the order first touched
    QStringList m_dirtyKeys;
    bool m_busy = false;
};

// Whether two field values are the same value; records standing as values compare by their
// JSON.
bool sameFieldValue(const FieldValue &a, const FieldValue &b);
// None, a blank text, an empty list or an empty JSON list or map.
bool isEmptyFieldValue(const FieldValue &value);

} // namespace zt
