/*
 * Wraps JSON data, usually a map, in an object with typed getters, path queries and editing. The
 * data sits in a block behind m_d, so even const methods can hand out a mutable map. Getters built
 * on findEntry treat data that is not a map as having no keys, while those built on mapOrThrow
 * throw a JsonTypeError. Text enters through fromJsonString and leaves through toUtf8, and clone
 * joins the two into a deep copy. fromMap and set can wrap nested maps as JsonObjectV2, so that
 * lookups continue on the nested object.
 */
#include "pkg_core/json_object_v2.h"

#include <cmath>
#include <typeinfo>

namespace zt {

namespace {

// One list for the whole process, created at first use and so ready even for code that runs during
// static initialisation.
std::vector<JsonObjectV2::StringEncoder> &encoderList()
{
    static std::vector<JsonObjectV2::StringEncoder> encoders;
    return encoders;
}

[[noreturn]] void throwNotAMap(const JsonValue &data)
{
    throw JsonTypeError("JsonObjectV2 data of type '" + data.typeName().toStdString() +
                        "' has no keys");
}

// Declared ahead because wrapMap and wrapList call each other.
void wrapList(JsonList &list);

// Nested maps become JsonObjectV2, in place; a JsonObjectV2 is replaced by a new object over
// a shallow copy of its map.
void wrapMap(JsonMap &map)
{
    for (auto &entry : map) {
        JsonValue &v = entry.second;
        if (v.isMapLike())
            v = JsonValue(JsonObjectV2::fromMap(v, true));
        else if (JsonList *list = v.listIf())
            wrapList(*list);
    }
}

void wrapList(JsonList &list)
{
    // Lists inside lists are walked in place and stay lists; the maps found in them are replaced
    // by objects, and fromMap carries the wrapping on below them.
    for (JsonValue &item : list) {
        if (JsonList *nested = item.listIf())
            wrapList(*nested);
        else if (item.isMapLike())
            item = JsonValue(JsonObjectV2::fromMap(item, true));
    }
}

// The outermost map or list stays as it is and only its contents are wrapped. Plain values have
// nothing to wrap.
void wrapData(const JsonValue &data)
{
    if (JsonMap *map = data.mapIf())
        wrapMap(*map);
    else if (JsonList *list = data.listIf())
        wrapList(*list);
}

// Number to integer, truncated toward zero; the integer getters' element rule.
qint64 truncatedInteger(const JsonValue &v)
{
    if (v.isInt())
        return v.toInt();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The bound is 2 to the power 63, and converting a larger, infinite or NaN double to an
        // integer would be undefined. -3.7 gives -3.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2233720368547758e18)
            throw JsonTypeError("Unsupported operation: " + v.toDisplayString().toStdString() +
                                ".toInt()");
        return static_cast<qint64>(std::trunc(d));
    }
    throw JsonTypeError("type '" + v.typeName().toStdString() + "' is not a subtype of type 'num'");
}

// The shared rule of getIntegers and getDoubles: missing or null gives the fallback, an
// empty text an empty list, a list of numbers each converted; anything else a type error.
template <class T, class Convert>
QList<T> numberList(const JsonValue *entry, const QList<T> &fallback, Convert convert)
{
    if (!entry || entry->isNull())
        return fallback;
    // Only the empty text counts as an empty list; other text falls through to the type error.
    if (const QString *s = entry->stringIf(); s && s->isEmpty())
        return {};
    const JsonList *list = entry->listIf();
    if (!list)
        throw JsonTypeError("type '" + entry->typeName().toStdString() +
                            "' is not a subtype of type 'List<num>'");
    QList<T> out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const JsonValue &item : *list)
        out.append(convert(item));
    return out;
}

} // namespace

JsonObjectV2::JsonObjectV2()
    : m_d(std::allocate_shared<JsonObjectData>(JsonAllocator<JsonObjectData>()))
{
    m_d->data = JsonValue::newMap();
}

// Takes over the given block without filling it; fromMap sets the data straight afterwards.
JsonObjectV2::JsonObjectV2(std::shared_ptr<JsonObjectData> d)
    : m_d(std::move(d))
{}

// Null becomes an empty map. An object is unwrapped through toMap, which throws if its data is not
// a map, so that no object holds another directly. Other data is stored as given, and maps nested
// in it are not wrapped here.
JsonObjectV2::JsonObjectV2(const JsonValue &data)
    : m_d(std::allocate_shared<JsonObjectData>(JsonAllocator<JsonObjectData>()))
{
    if (data.isNull())
        m_d->data = JsonValue::newMap();
    else if (data.isObject())
        m_d->data = JsonValue(data.toObject().toMap());
    else
        m_d->data = data;
}

JsonObjectV2::~JsonObjectV2() = default;

const JsonValue &JsonObjectV2::data() const
{
    return m_d->data;
}

JsonObjectV2 JsonObjectV2::fromJsonString(QStringView text)
{
    // The converted bytes live until the end of this statement, which covers the whole parse.
    return fromJsonString(QByteArrayView(text.toUtf8()));
}

// Malformed text does not throw: the error and the text are logged and an empty object is
// returned, so the caller cannot tell it from an empty map.
JsonObjectV2 JsonObjectV2::fromJsonString(QByteArrayView utf8)
{
    // The empty text reads as an empty map, as "null" does.
    if (utf8.trimmed().isEmpty())
        return JsonObjectV2();
    JsonValue parsed;
    try {
        parsed = parseJson(utf8, JsonParseOptions{.wrapMaps = true});
    } catch (const JsonParseError &e) {
        logger().log(Level::SEVERE, e.message());
        logger().log(Level::SEVERE, QStringLiteral("JSON: ") + QString::fromUtf8(utf8));
        return JsonObjectV2();
    }
    if (parsed.isNull())
        return JsonObjectV2();
    // The top-level object is this object itself, not a wrapper around another.
    if (parsed.isObject())
        return parsed.toObject();
    // What is left is a list or a plain value, held as data without keys.
    return JsonObjectV2(parsed);
}

// Accepts a map or a JsonObjectV2 and throws IncompatibleDataException for anything else, null
// included. Without wrap, nested maps stay raw, which is cheaper for a passing lookup such as the
// one in queryValue.
JsonObjectV2 JsonObjectV2::fromMap(const JsonValue &source, bool wrap)
{
    JsonObjectV2 out(std::allocate_shared<JsonObjectData>(JsonAllocator<JsonObjectData>()));
    if (source.isObject())
        out.m_d->data = JsonValue(source.toObject().toMap());
    else if (source.isMap())
        out.m_d->data = source;
    else
        throw IncompatibleDataException();
    if (wrap)
        wrapData(out.m_d->data);
    return out;
}

// Goes through JSON text, so nothing nested is shared with the original and nested maps come back
// as JsonObjectV2. The cost grows with the whole content.
JsonObjectV2 JsonObjectV2::clone() const
{
    return fromJsonString(QByteArrayView(toUtf8()));
}

// The pointer leads into the map itself, so it must not be kept across a change to the map. Null
// means no such key, or data that is not a map; a key stored with null still gives a pointer.
const JsonValue *JsonObjectV2::findEntry(QStringView key) const
{
    const JsonMap *map = m_d->data.mapIf();
    return map ? map->find(key) : nullptr;
}

// Const applies to the handle and not to the shared block, so the returned map can be changed.
JsonMap &JsonObjectV2::mapOrThrow() const
{
    JsonMap *map = m_d->data.mapIf();
    if (!map)
        throwNotAMap(m_d->data);
    return *map;
}

// A missing key and a stored null look the same here; containsKey tells them apart.
JsonValue JsonObjectV2::operator[](QStringView key) const
{
    const JsonValue *v = mapOrThrow().find(key);
    return v ? *v : JsonValue();
}

JsonValue JsonObjectV2::getField(QStringView key, const JsonValue &fallback) const
{
    const JsonValue *v = mapOrThrow().find(key);
    // A stored null gives the fallback too, unlike in operator[].
    return v && !v->isNull() ? *v : fallback;
}

QString JsonObjectV2::getString(QStringView key, const QString &fallback) const
{
    const JsonValue *v = findEntry(key);
    if (!v || v->isNull())
        return fallback;
    // Values that are not text are turned into their display form instead of being refused.
    return v->toDisplayString();
}

bool JsonObjectV2::getBoolean(QStringView key, bool fallback) const
{
    const JsonValue *v = findEntry(key);
    return v ? v->toBool(fallback) : fallback;
}

qint64 JsonObjectV2::getInteger(QStringView key) const
{
    const JsonValue *v = findEntry(key);
    return v ? v->toInt(0) : 0;
}

JsonValue JsonObjectV2::getNumber(QStringView key, const JsonValue &fallback) const
{
    const JsonValue *v = findEntry(key);
    // The value is returned as stored, so an integer stays an integer; text is not parsed and
    // gives the fallback.
    return v && v->isNumber() ? *v : fallback;
}

double JsonObjectV2::getDouble(QStringView key) const
{
    const JsonValue *v = findEntry(key);
    return v ? v->toDouble(0.0) : 0.0;
}

// Fractions are cut off toward zero by truncatedInteger, and one item that is not a number makes
// the whole call throw.
QList<qint64> JsonObjectV2::getIntegers(QStringView key, const QList<qint64> &fallback) const
{
    return numberList<qint64>(mapOrThrow().find(key), fallback, truncatedInteger);
}

QList<double> JsonObjectV2::getDoubles(QStringView key, const QList<double> &fallback) const
{
    return numberList<double>(mapOrThrow().find(key), fallback, [](const JsonValue &v) {
        if (!v.isNumber())
            throw JsonTypeError("type '" + v.typeName().toStdString() +
                                "' is not a subtype of type 'num'");
        return v.toDouble();
    });
}

QStringList JsonObjectV2::getStrings(QStringView key, const QStringList &fallback) const
{
    const JsonValue *v = mapOrThrow().find(key);
    if (!v || v->isNull())
        return fallback;
    const JsonList *list = v->listIf();
    if (!list)
        throw JsonTypeError("type '" + v->typeName().toStdString() +
                            "' is not a subtype of type 'List<String>'");
    QStringList out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const JsonValue &item : *list)
        out.append(item.as<QString>());
    return out;
}

// A value that is not an object is wrapped as it stands: a text becomes an object around that text
// and is not parsed, which is what getJsonObject does.
std::optional<JsonObjectV2>
JsonObjectV2::getObject(QStringView key, const std::optional<JsonObjectV2> &fallback) const
{
    const JsonValue *v = findEntry(key);
    if (!v || v->isNull())
        return fallback;
    if (v->isObject())
        return v->toObject();
    return JsonObjectV2(*v);
}

// Forgiving about content: a missing key or a value that is not a list gives an empty result, and
// items that are neither maps nor objects are skipped, so positions may differ from the source
// list.
QList<JsonObjectV2> JsonObjectV2::getObjects(QStringView key) const
{
    const JsonValue *v = mapOrThrow().find(key);
    const JsonList *list = v ? v->listIf() : nullptr;
    QList<JsonObjectV2> out;
    if (!list)
        return out;
    for (const JsonValue &item : *list) {
        if (item.isObject())
            out.append(item.toObject());
        else if (item.isMap())
            out.append(fromMap(item, true));
    }
    return out;
}

JsonObjectV2 JsonObjectV2::getJsonObject(QStringView key) const
{
    const JsonValue *v = mapOrThrow().find(key);
    if (!v)
        return JsonObjectV2();
    // A text is read as JSON in its own right, and one that does not parse gives an empty object.
    if (const QString *s = v->stringIf())
        return fromJsonString(*s);
    if (v->isObject())
        return v->toObject();
    if (v->isMap())
        return fromMap(*v, true);
    // Null, numbers, booleans and lists take the way through JSON text. Null ends as an empty
    // object, and a list as an object around a fresh copy.
    return fromJsonString(QByteArrayView(writeJson(*v)));
}

namespace {

// Rejoins keys that were split at a slash inside quotes: a, "b, c", d becomes a, "b/c", d. The
// quotes stay on, because queryValue may have to split and join the rest of the path again. The
// returned views point into storage, which has to outlive them.
QList<QStringView> mergeQuotedKeys(const QList<QStringView> &pieces, QList<QString> &storage)
{
    storage.clear();
    for (QStringView piece : pieces) {
        const bool opens = piece.startsWith(u'"');
        if (!opens && !storage.isEmpty() &&
            (piece.endsWith(u'"') ||
             (storage.last().startsWith(u'"') && !storage.last().endsWith(u'"')))) {
            storage.last() += u'/' + piece.toString();
        } else {
            storage.append(piece.toString());
        }
    }
    // Views are taken only now, since appending to a stored text above can move its characters.
    QList<QStringView> out;
    for (const QString &s : storage)
        out.append(QStringView(s));
    return out;
}

} // namespace

// Resolves the first key and passes the rest of the path to the nested object, one level per call.
// Empty pieces are skipped, so "/a//b" equals "a/b". A missing key, a null at the end or a step
// into something without keys gives no value instead of an exception; list indexes are not
// understood.
std::optional<JsonValue> JsonObjectV2::queryValue(QStringView path, bool wantObject) const
{
    QList<QStringView> raw;
    for (QStringView piece : path.split(u'/', Qt::SkipEmptyParts))
        raw.append(piece);
    QList<QString> storage;
    const QList<QStringView> pieces = mergeQuotedKeys(raw, storage);
    if (pieces.isEmpty())
        return std::nullopt;
    QString key = pieces.first().toString();
    key.remove(u'"');
    // This test also covers data that is not a map, for which the lookup below would throw.
    if (!containsKey(key))
        return std::nullopt;
    const JsonValue entry = (*this)[key];
    if (pieces.size() > 1) {
        QString rest;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            if (i > 1)
                rest += u'/';
            rest += pieces[i];
        }
        if (entry.isObject())
            return entry.toObject().queryValue(rest, wantObject);
        // A map that was stored raw gets a temporary object for the rest of the search; its
        // contents need no wrapping for that.
        if (entry.isMap())
            return fromMap(entry, false).queryValue(rest, wantObject);
        return std::nullopt;
    }
    if (entry.isNull())
        return std::nullopt;
    // fromMap makes a new object here, even when the entry is one already.
    if (wantObject && entry.isMapLike())
        return JsonValue(fromMap(entry, true));
    return entry;
}

bool JsonObjectV2::containsKey(QStringView key) const
{
    return findEntry(key) != nullptr;
}

QStringList JsonObjectV2::keys() const
{
    const JsonMap *map = m_d->data.mapIf();
    return map ? map->keys() : QStringList();
}

// The entries are copied, so the result stays valid when the map changes.
std::vector<JsonObjectV2::Entry> JsonObjectV2::entries() const
{
    const JsonMap *map = m_d->data.mapIf();
    return map ? std::vector<Entry>(map->begin(), map->end()) : std::vector<Entry>();
}

std::vector<JsonValue> JsonObjectV2::values() const
{
    std::vector<JsonValue> out;
    if (const JsonMap *map = m_d->data.mapIf()) {
        out.reserve(static_cast<size_t>(map->size()));
        for (const auto &entry : *map)
            out.push_back(entry.second);
    }
    return out;
}

// Counts entries, items or UTF-16 units, depending on the data; numbers, booleans and null have
// length 0.
qsizetype JsonObjectV2::length() const
{
    const JsonValue &d = m_d->data;
    if (const JsonMap *map = d.mapIf())
        return map->size();
    if (const JsonList *list = d.listIf())
        return static_cast<qsizetype>(list->size());
    if (const QString *s = d.stringIf())
        return s->size();
    return 0;
}

bool JsonObjectV2::isEmpty() const
{
    const JsonValue &d = m_d->data;
    if (const JsonMap *map = d.mapIf())
        return map->isEmpty();
    if (const JsonList *list = d.listIf())
        return list->empty();
    // Of the plain values only null is empty, so a number is not, although its length is 0.
    return d.isNull();
}

// Null data counts as a plain value as well.
bool JsonObjectV2::isValue() const
{
    return !m_d->data.isMap() && !m_d->data.isList();
}

JsonValue JsonObjectV2::value() const
{
    return isValue() ? m_d->data : JsonValue();
}

// Builds a new map from the entries, so adding or removing keys in the result leaves this object
// alone.
JsonMapPtr JsonObjectV2::toMap() const
{
    return makeJsonMap(mapOrThrow());
}

JsonListPtr JsonObjectV2::toList() const
{
    JsonListPtr list = m_d->data.toList();
    // Data that is not a list gives a new empty list, so callers get no null pointer.
    return list ? list : makeJsonList();
}

// Data that is not a map has no entries, and f is not called. Entries that f removes are still
// visited, and those it adds are not.
void JsonObjectV2::forEach(const std::function<void(const QString &, const JsonValue &)> &f) const
{
    if (const JsonMap *map = m_d->data.mapIf()) {
        // A copy of the entries, so that f may change the map.
        const std::vector<Entry> snapshot(map->begin(), map->end());
        for (const auto &[key, value] : snapshot)
            f(key, value);
    }
}

void JsonObjectV2::set(const QString &key, const JsonValue &value)
{
    // A raw map is wrapped on the way in, as fromMap does for nested ones. A list is stored as
    // given, with any maps in it left raw.
    const JsonValue stored = value.isMap() ? JsonValue(fromMap(value, true)) : value;
    if (JsonMap *map = m_d->data.mapIf()) {
        map->set(key, stored);
        return;
    }
    // Data that is not a map, a list included, is replaced by a new map with this one key.
    auto map = makeJsonMap();
    map->append(key, stored);
    m_d->data = JsonValue(std::move(map));
}

void JsonObjectV2::putIfAbsent(const QString &key, const std::function<JsonValue()> &producer)
{
    // The producer runs only when the key is missing; a key stored with null counts as present.
    if (!containsKey(key))
        set(key, producer());
}

// For a map the argument is a key, and the result is whatever the map's own remove returns; a key
// that is not text gives null. For a list the argument is a value: the first equal item goes, and
// the result tells whether there was one. Plain data throws.
JsonValue JsonObjectV2::remove(const JsonValue &key)
{
    const JsonValue &d = m_d->data;
    if (JsonMap *map = d.mapIf()) {
        const QString *k = key.stringIf();
        return k ? map->remove(*k) : JsonValue();
    }
    if (JsonList *list = d.listIf()) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (*it == key) {
                list->erase(it);
                // Returning at once matters, since erase has invalidated the iterator.
                return JsonValue(true);
            }
        }
        return JsonValue(false);
    }
    throwNotAMap(d);
}

void JsonObjectV2::removeWhere(const std::function<bool(const QString &, const JsonValue &)> &test)
{
    JsonMap *map = m_d->data.mapIf();
    if (!map)
        return;
    // Keys are collected first and removed afterwards, because removing during the walk would
    // disturb the iteration.
    QStringList doomed;
    for (const auto &[key, value] : *map) {
        if (test(key, value))
            doomed.append(key);
    }
    for (const QString &key : doomed)
        map->remove(key);
}

// Maps and lists are emptied and keep their kind; a plain value becomes null.
void JsonObjectV2::clear()
{
    if (JsonMap *map = m_d->data.mapIf())
        map->clear();
    else if (JsonList *list = m_d->data.listIf())
        list->clear();
    else
        m_d->data = JsonValue();
}

// Both sides must be maps, and existing keys are overwritten. Values go straight into the map,
// without the wrapping that set does.
void JsonObjectV2::addAll(const JsonValue &other)
{
    JsonMap *map = m_d->data.mapIf();
    const JsonMap *source = other.isObject() ? other.toObject().data().mapIf() : other.mapIf();
    if (!map || !source)
        throw IncompatibleDataException();
    if (source == map)
        return; // adding a map to itself changes nothing
    for (const auto &[key, value] : *source)
        map->set(key, value);
}

void JsonObjectV2::addEntries(const std::vector<Entry> &entries)
{
    JsonMap *map = m_d->data.mapIf();
    if (!map)
        throw IncompatibleDataException();
    for (const auto &[key, value] : entries)
        map->set(key, value);
}

QByteArray JsonObjectV2::toUtf8(int indent) const
{
    // The top level writes the data itself; only nested objects with plain data become text.
    return writeJson(m_d->data, indent);
}

QString JsonObjectV2::toString(int indent) const
{
    return QString::fromUtf8(toUtf8(indent));
}

// The reference is to the live list, so encoders added later show up in it.
const std::vector<JsonObjectV2::StringEncoder> &JsonObjectV2::stringEncoders()
{
    return encoderList();
}

void JsonObjectV2::addStringEncoder(StringEncoder encoder)
{
    encoderList().push_back(std::move(encoder));
}

// Two handles on the same block are equal without a look at the content; otherwise the data
// decides.
bool JsonObjectV2::equals(const JsonObjectV2 &other) const
{
    if (typeid(*this) != typeid(other))
        return false;
    return m_d == other.m_d || m_d->data == other.m_d->data;
}

// Maps and lists have no plain value, so they all hash as null does. That keeps equal objects on
// equal hashes, and editing a map does not change its hash, but a hash table full of maps gets no
// spread from it.
size_t JsonObjectV2::hashCode() const
{
    return value().hash();
}

} // namespace zt
