#include "core/edit/zt_record_edit_session.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core/list_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <qcoro/qcorotimer.h>

namespace zt {

namespace zt_record_edit_session {

// The answer of a press that sent nothing.
QCoro::Task<ZTEditOutcome> unsent(ZTEditOutcome::Kind kind)
{
    ZTEditOutcome outcome;
    outcome.kind = kind;
    co_return outcome;
}

} // namespace zt_record_edit_session

struct ZTRecordEditSession::Calls
{
    ZTRecordEditSession::Options options;
    bool busy = false;
    std::function<void()> release;

    template <class Event>
    void fire(Event event) const
    {
        if (options.bus)
            options.bus->fire(std::move(event));
    }
    void report(const CallFailure &failure) const
    {
        if (options.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*options.bus, failure);
    }
};

bool sameFieldValue(const FieldValue &a, const FieldValue &b)
{
    using Record = std::shared_ptr<const ISerializable>;
    const Record *left = std::get_if<Record>(&a);
    const Record *right = std::get_if<Record>(&b);
    if (left && right && *left && *right)
        return (*left)->toJsonText() == (*right)->toJsonText();
    if (a.index() != b.index())
        return false;
    // Lists element by element: QList's own == hands an empty list's null data to memcmp.
    return std::visit(
        [&b](const auto &v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QList<qint64>> || std::is_same_v<V, QList<double>> ||
                          std::is_same_v<V, QList<bool>>)
                return ListExtension::equalElements(v, std::get<V>(b));
            else
                return v == std::get<V>(b);
        },
        a);
}

bool isEmptyFieldValue(const FieldValue &value)
{
    return std::visit(
        [](const auto &v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return true;
            else if constexpr (std::is_same_v<V, QString>)
                return v.trimmed().isEmpty();
            else if constexpr (std::is_same_v<V, QList<qint64>> ||
                               std::is_same_v<V, QList<double>> || std::is_same_v<V, QList<bool>> ||
                               std::is_same_v<V, QStringList>)
                return v.isEmpty();
            else if constexpr (std::is_same_v<V, JsonValue>)
                return v.isNull() || (v.isList() && v.toList()->empty()) ||
                       (v.isMap() && v.toMap()->isEmpty());
            else if constexpr (std::is_same_v<V, std::shared_ptr<const ISerializable>>)
                return !v;
            else
                return false;
        },
        value);
}

ZTRecordEditSession::ZTRecordEditSession(std::shared_ptr<const IDatabaseObject> original,
                                         Options options, QObject *parent)
    : QObject(parent)
    , m_original(original ? std::move(original)
                          : std::shared_ptr<const IDatabaseObject>(
                                IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord)))
    , m_clone(m_original->cloneObject())
    , m_calls(std::make_shared<Calls>())
{
    m_calls->options = std::move(options);
}

ZTRecordEditSession::~ZTRecordEditSession() = default;

ZTRecordEditSession::Field &ZTRecordEditSession::field(const QString &key)
{
    auto found = m_fields.find(key);
    if (found == m_fields.end()) {
        m_order.append(key);
        found = m_fields.insert(key, Field{});
    }
    return *found;
}

void ZTRecordEditSession::setRules(const QString &key, ZTFieldRules rules)
{
    Field &f = field(key);
    f.rules = rules;
    update(key, f);
}

FieldValue ZTRecordEditSession::value(const QString &key) const
{
    const auto found = m_fields.constFind(key);
    if (found != m_fields.cend() && found->value)
        return *found->value;
    return m_original->getField(key);
}

void ZTRecordEditSession::setValue(const QString &key, const FieldValue &value)
{
    Field &f = field(key);
    const bool same = f.value ? sameFieldValue(*f.value, value)
                              : sameFieldValue(m_original->getField(key), value);
    if (same && !f.unreadable)
        return;
    f.value = value;
    f.unreadable.reset();
    write(key, f);
    update(key, f);
    if (!same)
        Q_EMIT fieldValueChanged(key);
}

void ZTRecordEditSession::setUnreadable(const QString &key, const QString &reason)
{
    Field &f = field(key);
    if (f.unreadable == reason)
        return;
    f.unreadable = reason;
    update(key, f);
}

void ZTRecordEditSession::clearUnreadable(const QString &key)
{
    const auto found = m_fields.find(key);
    if (found == m_fields.end() || !found->unreadable)
        return;
    found->unreadable.reset();
    update(key, *found);
}

bool ZTRecordEditSession::isDirty(const QString &key) const
{
    const auto found = m_fields.constFind(key);
    return found != m_fields.cend() && found->dirty;
}

QList<ZTFieldFinding> ZTRecordEditSession::findings(const QString &key) const
{
    const auto found = m_fields.constFind(key);
    return found == m_fields.cend() ? QList<ZTFieldFinding>() : found->findings;
}

bool ZTRecordEditSession::hasFindings() const
{
    return std::any_of(m_fields.cbegin(), m_fields.cend(),
                       [](const Field &f) { return !f.findings.isEmpty(); });
}

QStringList ZTRecordEditSession::keysWithFindings() const
{
    QStringList keys;
    for (const QString &key : m_order) {
        if (!m_fields.value(key).findings.isEmpty())
            keys.append(key);
    }
    return keys;
}

bool ZTRecordEditSession::differs(const Field &f, const FieldValue &original)
{
    // A field without a value in the original stays unchanged when the editor gives an empty
    // one: clearing a new text is no edit.
    return f.value && !sameFieldValue(*f.value, original) &&
           (f.rules.writesEmpty || !(isNone(original) && isEmptyFieldValue(*f.value)));
}

void ZTRecordEditSession::write(const QString &key, Field &f)
{
    if (!differs(f, m_original->getField(key))) {
        // Back to the original: made anew, so that no trace of the change stays.
        rebuildClone();
        return;
    }
    f.refused.reset();
    try {
        m_clone->setField(key, *f.value, f.rules.valueType);
    } catch (const std::exception &error) {
        // The record changed nothing: it keeps the value it had.
        f.refused = QString::fromUtf8(error.what());
    }
}

void ZTRecordEditSession::rebuildClone()
{
    m_clone = m_original->cloneObject();
    for (auto f = m_fields.begin(); f != m_fields.end(); ++f) {
        f->refused.reset();
        if (!differs(*f, m_original->getField(f.key())))
            continue;
        try {
            m_clone->setField(f.key(), *f->value, f->rules.valueType);
        } catch (const std::exception &error) {
            f->refused = QString::fromUtf8(error.what());
        }
    }
}

void ZTRecordEditSession::update(const QString &key, Field &f)
{
    const FieldValue original = m_original->getField(key);
    const FieldValue current = f.value ? *f.value : original;
    const bool dirty = f.unreadable || differs(f, original);
    QList<ZTFieldFinding> findings;
    if (f.unreadable)
        findings.append({ZTFieldFinding::Kind::invalid, *f.unreadable});
    else if (f.refused)
        findings.append({ZTFieldFinding::Kind::invalid, *f.refused});
    if (f.rules.required && !f.unreadable && isEmptyFieldValue(current))
        findings.append({ZTFieldFinding::Kind::required, QString()});

    const bool wasDirty = isDirty();
    if (dirty != f.dirty) {
        f.dirty = dirty;
        if (dirty)
            m_dirtyKeys.append(key);
        else
            m_dirtyKeys.removeOne(key);
        Q_EMIT fieldDirtyChanged(key, dirty);
    }
    if (findings != f.findings) {
        f.findings = findings;
        Q_EMIT fieldFindingsChanged(key);
    }
    if (wasDirty != isDirty())
        Q_EMIT dirtyChanged(isDirty());
}

void ZTRecordEditSession::setOptions(Options options)
{
    // The screen learns its calls once placed, before anything can be pressed; a press in
    // flight would keep the calls it started with.
    if (!m_calls->busy)
        m_calls->options = std::move(options);
}

bool ZTRecordEditSession::isBusy() const
{
    return m_calls->busy;
}

void ZTRecordEditSession::setBusy(bool busy)
{
    if (busy == m_calls->busy)
        return;
    m_calls->busy = busy;
    Q_EMIT busyChanged(busy);
}

bool ZTRecordEditSession::mayPress() const
{
    const ZTRecordPersister &persister = m_calls->options.persister;
    return persister.validate && persister.update && !m_calls->busy && !m_closed &&
           m_phase == Phase::editing;
}

bool ZTRecordEditSession::mayStore() const
{
    return m_calls->options.persister.update && !m_calls->busy && !m_closed &&
           m_phase == Phase::editing;
}

void ZTRecordEditSession::close()
{
    m_closed = true;
}

void ZTRecordEditSession::whenSettled(std::function<void()> release)
{
    if (!release)
        return;
    if (!m_calls->busy) {
        release();
        return;
    }
    // Each release given runs once, in order, when the call under way has settled.
    m_calls->release = [before = std::move(m_calls->release), release = std::move(release)] {
        if (before)
            before();
        release();
    };
}

QCoro::Task<ZTEditOutcome> ZTRecordEditSession::validate(ZTEditLocale locale)
{
    return press(Press::validate, std::move(locale));
}

QCoro::Task<ZTEditOutcome> ZTRecordEditSession::save(ZTEditLocale locale)
{
    return press(Press::save, std::move(locale));
}

QCoro::Task<ZTEditOutcome> ZTRecordEditSession::store()
{
    return press(Press::store, ZTEditLocale::current());
}

QCoro::Task<ZTEditOutcome> ZTRecordEditSession::press(Press kind, ZTEditLocale locale)
{
    using Kind = ZTEditOutcome::Kind;
    using zt_record_edit_session::unsent;
    const ZTRecordPersister &persister = m_calls->options.persister;
    const bool validates = kind != Press::store;
    if (m_calls->busy || m_closed || m_phase != Phase::editing || !persister.update ||
        (validates && !persister.validate))
        return unsent(Kind::ignored);
    // A field whose editor holds no value the record takes (or a required one without a
    // value) would be sent as it was: nothing goes out.
    if (hasFindings()) {
        m_calls->fire(SimpleErrorEvent{
            SharedText::of(locale.language).invalidFieldCount(int(keysWithFindings().size())),
            std::nullopt});
        return unsent(Kind::unreadable);
    }
    // The record as it is at the press: an edit during the pause is not sent.
    std::shared_ptr<IDatabaseObject> sent(m_clone->cloneObject());
    if (m_shape)
        m_shape(*sent, kind == Press::validate ? ZTSendStep::validate : ZTSendStep::save);
    setBusy(true);
    return run(QPointer(this), m_calls, kind, std::move(sent), std::move(locale), m_shape);
}

QCoro::Task<ZTEditOutcome> ZTRecordEditSession::run(QPointer<ZTRecordEditSession> self,
                                                    std::shared_ptr<Calls> calls, Press kind,
                                                    std::shared_ptr<const IDatabaseObject> sent,
                                                    ZTEditLocale locale, Shape shape)
{
    using Kind = ZTEditOutcome::Kind;
    ZTEditOutcome outcome;
    const Options &options = calls->options;
    const SharedText &texts = SharedText::of(locale.language);
    std::optional<CorvaneValidationResult> report;
    const auto fail = [&outcome, &calls](const CallFailure &failure) {
        outcome.kind = Kind::failed;
        outcome.failure = failure;
        calls->report(failure);
    };

    try {
        if (kind != Press::store && options.delay.count() > 0)
            co_await QCoro::sleepFor(options.delay);
        bool store = kind == Press::store;
        if (kind != Press::store) {
            const CallResult<CorvaneValidationResult> answer =
                co_await options.persister.validate(sent, locale.name);
            if (const CallFailure *failure = answer.failure()) {
                fail(*failure);
            } else {
                outcome.validation = answer.valueOr({});
                report = outcome.validation;
                const ZTFindingsSummary summary =
                    ZTRecordEditorRules::summariseFindings(outcome.validation);
                if (!summary.isValid()) {
                    outcome.kind = Kind::findings;
                    calls->fire(SimpleErrorEvent{summary.message(texts), std::nullopt});
                } else if (kind == Press::validate) {
                    outcome.kind = Kind::valid;
                    calls->fire(SimpleOkEvent{summary.message(texts)});
                } else {
                    store = true;
                }
            }
        }
        if (store) {
            std::unique_ptr<IDatabaseObject> copy = sent->cloneObject();
            if (shape)
                shape(*copy, ZTSendStep::store);
            const std::shared_ptr<const IDatabaseObject> stored(std::move(copy));
            const ZTSaveKind saveKind = ZTRecordEditorRules::chooseSave(stored->id);
            const auto refused = [&] {
                outcome.kind = Kind::refused;
                calls->fire(SimpleErrorEvent{CorvaneText::of(locale.language).recordNotSaved(),
                                             std::nullopt});
            };
            if (saveKind == ZTSaveKind::insert) {
                const CallResult<qint64> inserted = options.persister.insert
                                                        ? co_await options.persister.insert(stored)
                                                        : CallResult<qint64>::nothing();
                if (const CallFailure *failure = inserted.failure()) {
                    fail(*failure);
                } else if (inserted.valueOr(0) > 0) {
                    outcome.kind = Kind::saved;
                    outcome.savedId = inserted.value();
                } else {
                    refused();
                }
            } else {
                const CallResult<bool> updated = co_await options.persister.update(stored);
                if (const CallFailure *failure = updated.failure()) {
                    fail(*failure);
                } else if (updated.valueOr(false)) {
                    outcome.kind = Kind::saved;
                    outcome.savedId = stored->id.value_or(0);
                } else if ((kind == Press::save ||
                            (kind == Press::store && options.storeSaysConflicts)) &&
                           options.persister.read) {
                    // Refused: said as a conflict when the server holds another version now.
                    const CallResult<ZTRecordPersister::Record> now =
                        co_await options.persister.read(stored->customerId, *stored->id);
                    if (now.isAnswered() && now.value() &&
                        now.value()->version != stored->version) {
                        outcome.kind = Kind::conflict;
                        calls->fire(SimpleErrorEvent{
                            CorvaneText::of(locale.language).recordChangedElsewhere(),
                            std::nullopt});
                    } else {
                        refused();
                    }
                } else {
                    refused();
                }
            }
            if (outcome.isSaved()) {
                std::unique_ptr<IDatabaseObject> held = stored->cloneObject();
                held->id = outcome.savedId;
                sent = std::shared_ptr<const IDatabaseObject>(std::move(held));
                if (options.afterStore)
                    co_await options.afterStore(sent, saveKind);
            }
        }
    } catch (const std::exception &error) {
        // A call that throws is a failed one; busy must still end.
        CallFailure failure;
        failure.text = QString::fromUtf8(error.what());
        fail(failure);
    }

    if (self) {
        if (report)
            self->answered(report);
        if (outcome.isSaved())
            self->stored(sent);
        else if (kind != Press::validate && outcome.kind != Kind::findings)
            logger().log(Level::WARNING,
                         QStringLiteral("the save of %1 did not succeed").arg(sent->className()));
    }
    calls->busy = false;
    if (self) {
        Q_EMIT self->busyChanged(false);
        Q_EMIT self->settled(outcome);
    }
    if (std::function<void()> release = std::exchange(calls->release, {}))
        release();
    co_return outcome;
}

void ZTRecordEditSession::answered(const std::optional<CorvaneValidationResult> &report)
{
    m_report = report;
    Q_EMIT reportChanged();
}

void ZTRecordEditSession::stored(std::shared_ptr<const IDatabaseObject> sent)
{
    logger().log(Level::INFO, QStringLiteral("saved ") + m_original->className());
    // The sent record is what the server holds now; edits made meanwhile stay dirty against it.
    m_original = std::move(sent);
    rebuildClone();
    for (const QString &key : std::as_const(m_order))
        update(key, m_fields[key]);
}

void ZTRecordEditSession::reset(std::shared_ptr<const IDatabaseObject> original)
{
    m_original = std::move(original);
    m_fields.clear();
    m_order.clear();
    const bool wasDirty = isDirty();
    m_dirtyKeys.clear();
    m_clone = m_original->cloneObject();
    if (wasDirty)
        Q_EMIT dirtyChanged(false);
}

void ZTRecordEditSession::load(QCoro::Task<std::shared_ptr<const IDatabaseObject>> fetch)
{
    m_phase = Phase::loading;
    Q_EMIT phaseChanged(m_phase);
    detach(fetchOriginal(QPointer(this), std::move(fetch)), "fetching the record to edit");
}

QCoro::Task<>
ZTRecordEditSession::fetchOriginal(QPointer<ZTRecordEditSession> self,
                                   QCoro::Task<std::shared_ptr<const IDatabaseObject>> fetch)
{
    std::shared_ptr<const IDatabaseObject> found;
    try {
        found = co_await std::move(fetch);
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("the record to edit was not fetched: %1")
                                         .arg(QString::fromUtf8(error.what())));
    }
    if (!self)
        co_return;
    self->m_phase = found ? Phase::editing : Phase::missing;
    if (found)
        self->reset(std::move(found));
    Q_EMIT self->phaseChanged(self->m_phase);
}

} // namespace zt
