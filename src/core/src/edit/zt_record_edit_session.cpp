#include "core/edit/zt_record_edit_session.h"

#include "pkg_core/list_extension.h"

namespace zt {

namespace {

// The result of a save that sent nothing.
QCoro::Task<ZTSaveResult> unsent(ZTSaveResult::Outcome outcome)
{
    co_return ZTSaveResult{outcome, QString()};
}

} // namespace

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
                                         ZTRecordSave save, QObject *parent)
    : QObject(parent)
    , m_original(original ? std::move(original)
                          : std::shared_ptr<const IDatabaseObject>(
                                IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord)))
    , m_clone(m_original->cloneObject())
    , m_save(std::move(save))
{}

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
           !(isNone(original) && isEmptyFieldValue(*f.value));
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
        m_clone->setField(key, *f.value);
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
            m_clone->setField(f.key(), *f->value);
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

void ZTRecordEditSession::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

QCoro::Task<ZTSaveResult> ZTRecordEditSession::save()
{
    using Outcome = ZTSaveResult::Outcome;
    if (m_busy)
        return unsent(Outcome::busy);
    if (!m_save)
        return unsent(Outcome::noSave);
    if (hasFindings())
        return unsent(Outcome::hasFindings);
    setBusy(true);
    std::shared_ptr<const IDatabaseObject> sent(m_clone->cloneObject());
    return run(QPointer(this), m_save, std::move(sent));
}

QCoro::Task<ZTSaveResult> ZTRecordEditSession::run(QPointer<ZTRecordEditSession> self,
                                                   ZTRecordSave save,
                                                   std::shared_ptr<const IDatabaseObject> sent)
{
    ZTSaveResult result;
    try {
        const CallResult<bool> answer = co_await save(sent);
        if (answer.isFailed())
            result = {ZTSaveResult::Outcome::failed, answer.failure()->text};
        else if (answer.valueOr(false))
            result = {ZTSaveResult::Outcome::saved, QString()};
        else
            result = {ZTSaveResult::Outcome::refused, QString()};
    } catch (const std::exception &error) {
        // A save that throws is a failed one; busy must still end.
        result = {ZTSaveResult::Outcome::failed, QString::fromUtf8(error.what())};
    }
    if (self)
        self->finishSave(result, std::move(sent));
    co_return result;
}

void ZTRecordEditSession::finishSave(const ZTSaveResult &result,
                                     std::shared_ptr<const IDatabaseObject> sent)
{
    if (result.isSaved()) {
        logger().log(Level::INFO, QStringLiteral("saved ") + m_original->className());
        // The sent record is what the server holds now; edits made meanwhile stay dirty
        // against it.
        m_original = std::move(sent);
        rebuildClone();
        for (const QString &key : m_order)
            update(key, m_fields[key]);
    } else {
        logger().log(Level::WARNING,
                     QStringLiteral("the save of %1 did not succeed: %2")
                         .arg(m_original->className(),
                              result.error.isEmpty() ? QStringLiteral("refused") : result.error));
    }
    setBusy(false);
    Q_EMIT saveFinished(result);
}

} // namespace zt
