#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

namespace zt {

// The data of one JsonObjectV2; shared by every handle of that object.
struct JsonObjectData
{
    JsonValue data;
};

// The system's mutable JSON object: it wraps one map with text keys, one list or one plain
// value, and is itself a text-keyed map.
//
// JsonObjectV2 is a handle with reference semantics: copying a handle shares the object,
// as in a garbage-collected language, and changes through one handle show through all.
// clone() makes an independent copy (through JSON text).
//
//   JsonObjectV2 o = JsonObjectV2::fromJsonString(u"{\"a\":{\"b\":1},\"n\":2.0}");
//   o.getObject(u"a")->getInteger(u"b");  // 1; the nested map is a JsonObjectV2
//   o.getInteger(u"n");                   // 0: 2.0 is a real, not an integer
//   o.set(u"c", QStringLiteral("x"));
//   o.toString();                         // {"a":{"b":1},"n":2.0,"c":"x"}
//   o.toString(2);                        // laid out with two spaces per level
//
// Typed getters answer with defaults rather than failing; lookups by key on list or plain
// data throw JsonTypeError; "Incompatible data" is IncompatibleDataException.
// Subclasses add accessors over fixed keys; equality requires the same concrete class.
class JsonObjectV2
{
public:
    ZT_DECLARE_LOGGER("JsonObjectV2")

    using StringEncoder = std::function<JsonValue(const JsonValue &)>;
    using Entry = JsonMap::Entry;

    // A new empty map.
    JsonObjectV2();
    // The unnamed constructor: null gives a new empty map; a JsonObjectV2 a shallow copy of
    // its map; a plain map that very map (shared, not copied); anything else is stored
    // unchanged. Nested maps are not wrapped.
    explicit JsonObjectV2(const JsonValue &data);
    JsonObjectV2(const JsonObjectV2 &) = default;
    JsonObjectV2(JsonObjectV2 &&) noexcept = default;
    JsonObjectV2 &operator=(const JsonObjectV2 &) = default;
    JsonObjectV2 &operator=(JsonObjectV2 &&) noexcept = default;
    virtual ~JsonObjectV2();

    // Parses JSON text; never fails: bad text is logged (two SEVERE records) and gives an
    // empty object. The empty text and "null" give an empty map. Nested maps are wrapped.
    static JsonObjectV2 fromJsonString(QStringView text);
    static JsonObjectV2 fromJsonString(QByteArrayView utf8);
    static JsonObjectV2 fromJsonString(const QString &text)
    {
        return fromJsonString(QStringView(text));
    }
    static JsonObjectV2 fromJsonString(const char16_t *text)
    {
        return fromJsonString(QStringView(text));
    }
    // A JsonObjectV2 gives an object over a shallow copy of its map; a plain map an object
    // over that very map. Anything else throws IncompatibleDataException. With wrap, nested
    // maps (at any depth, also inside lists) become JsonObjectV2 in place.
    static JsonObjectV2 fromMap(const JsonValue &source, bool wrap = true);
    // A deep copy through JSON text: values JSON cannot hold come back as their encoded form.
    JsonObjectV2 clone() const;

    // The wrapped data (a map, a list or a plain value), shared.
    const JsonValue &data() const;

    // ---- reading ----
    // The entry, null when missing. Throws JsonTypeError on non-map data.
    JsonValue operator[](QStringView key) const;
    JsonValue getField(QStringView key, const JsonValue &fallback = {}) const;
    JsonValue getDynamic(QStringView key, const JsonValue &fallback = {}) const
    {
        return getField(key, fallback);
    }
    // Non-map data: the fallback. Missing or null entry: the fallback. Otherwise the entry,
    // which must be a T (JsonTypeError otherwise). T as for JsonValue::as.
    template <class T>
    T getValue(QStringView key, const T &fallback) const
    {
        const JsonValue *entry = findEntry(key);
        if (!entry || entry->isNull())
            return fallback;
        return entry->as<T>();
    }
    QString getString(QStringView key, const QString &fallback = {}) const;
    bool getBoolean(QStringView key, bool fallback = false) const;
    qint64 getInteger(QStringView key) const;
    // An integer or real entry unchanged; otherwise the fallback.
    JsonValue getNumber(QStringView key, const JsonValue &fallback = JsonValue(0.0)) const;
    double getDouble(QStringView key) const;
    QList<qint64> getIntegers(QStringView key, const QList<qint64> &fallback = {}) const;
    QList<double> getDoubles(QStringView key, const QList<double> &fallback = {}) const;
    QStringList getStrings(QStringView key, const QStringList &fallback = {}) const;
    std::optional<JsonObjectV2> getObject(QStringView key,
                                          const std::optional<JsonObjectV2> &fallback = {}) const;
    QList<JsonObjectV2> getObjects(QStringView key) const;
    JsonObjectV2 getJsonObject(QStringView key) const;

    // Path query: "/"-separated keys, empty pieces dropped; a key holding "/" is written in
    // double quotes. Absent when a key is missing or the value found is null; JsonTypeError
    // when the value is not a T. For T = JsonObjectV2 a map found is wrapped by fromMap.
    template <class T>
    std::optional<T> doQuery(QStringView path) const
    {
        std::optional<JsonValue> found = queryValue(path, std::is_same_v<T, JsonObjectV2>);
        if (!found)
            return std::nullopt;
        return found->as<T>();
    }

    bool containsKey(QStringView key) const;
    QStringList keys() const;
    std::vector<Entry> entries() const;
    std::vector<JsonValue> values() const;
    // Map: entries; list: items; text: UTF-16 code units; other plain values: 0.
    qsizetype length() const;
    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }
    // Neither a map nor a list (null counts as a value).
    bool isValue() const;
    // The data when isValue, else null.
    JsonValue value() const;
    // A new map with the same entries (shallow). Throws JsonTypeError on non-map data.
    JsonMapPtr toMap() const;
    JsonMapPtr toJson() const { return toMap(); }
    // The list data itself, or a new empty list.
    JsonListPtr toList() const;
    // Calls f with each key and value of map data, in order.
    void forEach(const std::function<void(const QString &, const JsonValue &)> &f) const;

    // ---- changing ----
    // Index assignment. A plain map value is stored as fromMap of it (wrapped). On non-map
    // data the data becomes a new one-entry map.
    void set(const QString &key, const JsonValue &value);
    void putIfAbsent(const QString &key, const std::function<JsonValue()> &producer);
    // Map data: removes the key, returns the old value (null when missing). List data:
    // removes the first item equal to key, returns a bool. Plain data: JsonTypeError.
    JsonValue remove(const JsonValue &key);
    JsonValue remove(const QString &key) { return remove(JsonValue(key)); }
    JsonValue remove(const char16_t *key) { return remove(JsonValue(QString::fromUtf16(key))); }
    void removeWhere(const std::function<bool(const QString &, const JsonValue &)> &test);
    // Map or list: emptied in place; plain data: becomes null.
    void clear();
    // Copies the entries of a text-keyed map (a JsonObjectV2 with map data included) into
    // map data, nested maps not wrapped. IncompatibleDataException otherwise.
    void addAll(const JsonValue &other);
    void addEntries(const std::vector<Entry> &entries);

    // ---- writing ----
    // Compact for indent 0, else laid out with indent spaces per level.
    // Throws JsonWriteError for a value no encoder converts or a non-finite real.
    QString toString(int indent = 0) const;
    QByteArray toUtf8(int indent = 0) const;

    // The process-wide encoders for values JSON cannot hold. Each returns a replacement or
    // the value itself when the value is not its concern. Register during start-up only;
    // encoders are never removed.
    static const std::vector<StringEncoder> &stringEncoders();
    static void addStringEncoder(StringEncoder encoder);

    // Same concrete class and equal data: plain data by value, maps and lists by identity.
    bool equals(const JsonObjectV2 &other) const;
    friend bool operator==(const JsonObjectV2 &a, const JsonObjectV2 &b) { return a.equals(b); }
    friend bool operator!=(const JsonObjectV2 &a, const JsonObjectV2 &b) { return !a.equals(b); }
    // The hash of value(): every object with map or list data hashes like null.
    size_t hashCode() const;

    // Whether two handles refer to the same object.
    bool isSameObject(const JsonObjectV2 &other) const { return m_d == other.m_d; }

protected:
    explicit JsonObjectV2(std::shared_ptr<JsonObjectData> d);

private:
    friend class JsonValue;
    const JsonValue *findEntry(QStringView key) const;
    JsonMap &mapOrThrow() const;
    std::optional<JsonValue> queryValue(QStringView path, bool wantObject) const;

    std::shared_ptr<JsonObjectData> m_d;
};

inline size_t qHash(const JsonObjectV2 &o, size_t seed = 0)
{
    return o.hashCode() ^ seed;
}

} // namespace zt
