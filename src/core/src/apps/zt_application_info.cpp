/*
 * Moves application infos between their struct form and a JSON map, and decides whether two infos
 * mean the same application. toMap() and fromMap() use the same twelve keys, with a child carried
 * as JSON text inside the map. matches() compares the unique tags first and then the payloads,
 * going from a plain text comparison to a full JSON diff. A widget has no JSON form, so
 * ZTComponentRefValue wraps it as an opaque value.
 */
#include "core/apps/zt_application_info.h"

#include "pkg_core/json_diff.h"

#include <QDebug>
#include <QWidget>

namespace zt {

namespace {

const QString kParentId = QStringLiteral("parentId");
const QString kComponentRef = QStringLiteral("componentRef");
const QString kComponentId = QStringLiteral("componentId");
const QString kComponentTag = QStringLiteral("componentTag");
const QString kComponentUnique = QStringLiteral("componentUnique");
const QString kPayload = QStringLiteral("payload");
const QString kModal = QStringLiteral("modal");
const QString kFullWidth = QStringLiteral("fullWidth");
const QString kIgnorePayload = QStringLiteral("ignorePayload");
const QString kRequestEditNext = QStringLiteral("requestEditNext");
const QString kChildApp = QStringLiteral("childApp");
const QString kPushValue = QStringLiteral("pushValue");

[[noreturn]] void throwInfoTypeError(const QString &key, const JsonValue &value, const char *wanted)
{
    throw JsonTypeError(QStringLiteral("ZTApplicationInfo: \"%1\" must be %2, not %3")
                            .arg(key, QLatin1StringView(wanted), value.typeName())
                            .toStdString());
}

// Absent and null both read as an empty string. Any other type throws, so the number 5 is not
// turned into "5".
QString readInfoText(const JsonMap &map, const QString &key)
{
    const JsonValue *value = map.find(key);
    if (!value || value->isNull())
        return {};
    if (!value->isString())
        throwInfoTypeError(key, *value, "text");
    return *value->stringIf();
}

// Absent and null both read as false; 1 or "true" throws instead of counting as a set flag.
bool readInfoFlag(const JsonMap &map, const QString &key)
{
    const JsonValue *value = map.find(key);
    if (!value || value->isNull())
        return false;
    if (!value->isBool())
        throwInfoTypeError(key, *value, "a bool");
    return value->toBool();
}

// A payload as the object the matching rule compares: text that is no JSON object reads as
// an empty one.
JsonMapPtr payloadObject(const QString &payload)
{
    // Empty text, broken JSON and a JSON array all end in an empty map. matches() then finds no
    // "id" in it and goes on to its strict comparison.
    if (!payload.isEmpty()) {
        try {
            const JsonValue value = parseJson(payload);
            if (value.isMap())
                return value.toMap();
        } catch (const JsonError &) {
        }
    }
    return makeJsonMap();
}

} // namespace

// Tag "orders" with unique part "5" gives "orders-5"; without a unique part it stays "orders".
QString ZTApplicationInfo::uniqueTag() const
{
    return componentUnique.isEmpty() ? componentTag : componentTag + u'-' + componentUnique;
}

// A value of blanks alone counts as no push value, which sends the launcher service down its plain
// start path.
bool ZTApplicationInfo::hasPushValue() const
{
    return !pushValue.trimmed().isEmpty();
}

// The null test matters: without it a null component would equal a cleared componentRef.
bool ZTApplicationInfo::holds(const QWidget *component) const
{
    return component && componentRef.data() == component;
}

JsonMap ZTApplicationInfo::toMap() const
{
    JsonMap map;
    map.reserve(12);
    map.append(kParentId, parentId ? JsonValue(*parentId) : JsonValue());
    map.append(kComponentRef,
               componentRef ? JsonValue(std::make_shared<ZTComponentRefValue>(componentRef.data()))
                            : JsonValue());
    map.append(kComponentId, componentId);
    map.append(kComponentTag, componentTag);
    map.append(kComponentUnique, componentUnique);
    map.append(kPayload, payload);
    map.append(kModal, modal);
    map.append(kFullWidth, fullWidth);
    map.append(kIgnorePayload, ignorePayload);
    map.append(kRequestEditNext, requestEditNext);
    JsonValue child;
    if (childApp) {
        // A component cannot travel as text; the reader gets the child without one.
        auto childMap = makeJsonMap(childApp->toMap());
        childMap->set(kComponentRef, JsonValue());
        // The child goes in as a string, and the nested toMap() has already encoded its own
        // childApp the same way, so each level adds one layer of JSON text.
        child = QString::fromUtf8(writeJson(JsonValue(childMap)));
    }
    map.append(kChildApp, child);
    map.append(kPushValue, pushValue);
    return map;
}

QString ZTApplicationInfo::toString() const
{
    return JsonValue(makeJsonMap(toMap())).toDisplayString();
}

// Throws at the first key with a wrong type, so a caller gets a complete info or none. Each key
// may be absent, which makes an empty map valid input.
ZTApplicationInfo ZTApplicationInfo::fromMap(const JsonMap &map)
{
    ZTApplicationInfo info;
    if (const JsonValue *parent = map.find(kParentId); parent && !parent->isNull()) {
        if (!parent->isString())
            throwInfoTypeError(kParentId, *parent, "text or null");
        info.parentId = *parent->stringIf();
    }
    if (const JsonValue *ref = map.find(kComponentRef); ref && !ref->isNull()) {
        // The value must be opaque and also hold this wrapper type; failing either test leaves the
        // pointer null, which ends in the same error.
        auto component = ref->isOther()
                             ? std::dynamic_pointer_cast<ZTComponentRefValue>(ref->toOther())
                             : nullptr;
        if (!component)
            throwInfoTypeError(kComponentRef, *ref, "a component or null");
        info.componentRef = component->component();
    }
    info.componentId = readInfoText(map, kComponentId);
    info.componentTag = readInfoText(map, kComponentTag);
    info.componentUnique = readInfoText(map, kComponentUnique);
    info.payload = readInfoText(map, kPayload);
    info.modal = readInfoFlag(map, kModal);
    info.fullWidth = readInfoFlag(map, kFullWidth);
    info.ignorePayload = readInfoFlag(map, kIgnorePayload);
    info.requestEditNext = readInfoFlag(map, kRequestEditNext);
    if (const JsonValue *child = map.find(kChildApp); child && !child->isNull()) {
        if (!child->isString())
            throwInfoTypeError(kChildApp, *child, "JSON text or null");
        const JsonValue decoded = parseJson(*child->stringIf());
        // Text that parses but is no map, such as "[1]", is refused here, and the message names
        // the decoded type rather than text.
        if (!decoded.isMap())
            throwInfoTypeError(kChildApp, decoded, "the JSON text of a map");
        // The recursion ends at the first info without a childApp; an error from a deeper level
        // passes through unchanged.
        info.childApp = std::make_shared<ZTApplicationInfo>(fromMap(*decoded.mapIf()));
    }
    info.pushValue = readInfoText(map, kPushValue);
    return info;
}

// The copy shares childApp with the original, because that field is a shared pointer: a change
// made to the child through one info shows in the other.
ZTApplicationInfo ZTApplicationInfo::copyWith(const QString &id) const
{
    ZTApplicationInfo copy = *this;
    copy.componentId = id;
    return copy;
}

// The test is not symmetric, since only this object's ignorePayload is read. The store calls it on
// the open tab, so the flag of the open tab decides, not that of the newcomer.
bool ZTApplicationInfo::matches(const ZTApplicationInfo &other) const
{
    if (uniqueTag() != other.uniqueTag())
        return false;
    if (ignorePayload)
        return true;
    if (payload == other.payload)
        return true;
    const JsonMapPtr mine = payloadObject(payload);
    const JsonMapPtr theirs = payloadObject(other.payload);
    const JsonValue *myId = mine->find(u"id");
    const JsonValue *theirId = theirs->find(u"id");
    // Once the ids agree, only the versions count and the other keys are not looked at. Id 7 with
    // version 1 does not match id 7 with version 2, but id 7 without a version matches both.
    if (myId && theirId && jsonDeepEquals(*myId, *theirId)) {
        const JsonValue *myVersion = mine->find(u"version");
        const JsonValue *theirVersion = theirs->find(u"version");
        return !myVersion || !theirVersion || jsonDeepEquals(*myVersion, *theirVersion);
    }
    try {
        // Strict reading here: an empty payload or text that is no JSON never matches.
        const QList<JsonPatchOperation> difference =
            jsonDiff(parseJson(payload), parseJson(other.payload));
        // Payloads that differ only in the spacing of their JSON text get this far, yield no such
        // operation and so match.
        return std::none_of(difference.cbegin(), difference.cend(),
                            [](const JsonPatchOperation &operation) {
                                return operation.op == u"add" || operation.op == u"remove" ||
                                       operation.op == u"replace";
                            });
    } catch (const JsonError &error) {
        qDebug().noquote() << error.message();
        return false;
    }
}

ZTComponentRefValue::ZTComponentRefValue(QWidget *component)
    : m_component(component)
{}

QWidget *ZTComponentRefValue::component() const
{
    return m_component;
}

QString ZTComponentRefValue::toDisplayString() const
{
    if (!m_component)
        return QStringLiteral("null");
    return QString::fromLatin1(m_component->metaObject()->className());
}

bool ZTComponentRefValue::equals(const JsonOther &other) const
{
    const auto *ref = dynamic_cast<const ZTComponentRefValue *>(&other);
    // Equality means the same widget, not the same class: two wrappers around one widget are
    // equal, and a wrapper differs from other kinds of opaque value.
    return ref && ref->m_component == m_component;
}

} // namespace zt
