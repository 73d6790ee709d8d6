#pragma once

#include "pkg_core/zt_date_time.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace zt {

// The one JSON value of the client, for the wire and for settings alike.
//
//   JsonValue v = parseJson(R"({"a":1,"b":[2.0,"x"]})");   // throws JsonParseError
//   v.isMap();                       // true; maps keep insertion order
//   v.toMap()->value(u"a").toInt();  // 1 (integers and reals stay apart: "2.0" is a real)
//   QByteArray wire = writeJson(v);  // {"a":1,"b":[2.0,"x"]}
//
// Copies are cheap: maps, lists, nested JsonObjectV2 objects and "other" values are held by
// shared reference, so a copy of a JsonValue refers to the same map (as a garbage-collected
// language would). Equality follows that: plain values compare by value, maps and lists by
// identity. Use deepCopy() for an independent copy.

class JsonValue;
class JsonMap;
class JsonObjectV2;
struct JsonObjectData;

namespace detail {
// Small blocks for JSON containers come from per-thread pools instead of the general heap:
// a decoded stream of records makes and drops millions of them. A pool keeps a bounded
// reserve of free memory and returns the rest once a large tree is freed.
void *jsonPoolAllocate(size_t bytes);
void jsonPoolDeallocate(void *p, size_t bytes) noexcept;
// The entry storage that a parsed map's block holds after the map itself: handed to that
// map's first reservation of exactly that size, and released with the map's block. Such
// storage starts 24 bytes past a multiple of 32, which no block of its own does (pool
// blocks are aligned to 32, heap blocks to 16).
struct EntryRoom
{
    void *at = nullptr;
    size_t bytes = 0;
};
extern thread_local constinit EntryRoom t_entryRoom;
inline void *takeEntryRoom(size_t bytes) noexcept
{
    EntryRoom &room = t_entryRoom;
    if (!room.at || room.bytes != bytes)
        return nullptr;
    return std::exchange(room.at, nullptr);
}
inline bool isEntryRoom(const void *p) noexcept
{
    return (reinterpret_cast<std::uintptr_t>(p) & 31) == 24;
}
// Whether the element holds no memory of its own, so that destroying it would do nothing;
// defined below JsonValue.
bool ownsNothing(const JsonValue &value) noexcept;
bool ownsNothing(const std::pair<QString, JsonValue> &entry) noexcept;
} // namespace detail

// What the container pools hold, over all threads.
struct JsonPoolStats
{
    bool pooling = false;     // false in sanitizer builds, where every block is the heap's
    size_t retainedBytes = 0; // memory taken from the system, blocks in use and spare
};
JsonPoolStats jsonPoolStats();
// Gives back this thread's spare pool memory beyond a small reserve that has gone unused for
// idleFor; parsing does this with one second.
void jsonPoolTrim(std::chrono::steady_clock::duration idleFor);

// The allocator of JsonList and JsonMap storage; stateless, so containers compare equal.
template <class T>
struct JsonAllocator
{
    using value_type = T;
    JsonAllocator() = default;
    template <class U>
    JsonAllocator(const JsonAllocator<U> &)
    {}
    T *allocate(size_t n)
    {
        if constexpr (std::is_same_v<T, std::pair<QString, JsonValue>>) {
            if (void *room = detail::takeEntryRoom(n * sizeof(T)))
                return static_cast<T *>(room);
        }
        return static_cast<T *>(detail::jsonPoolAllocate(n * sizeof(T)));
    }
    void deallocate(T *p, size_t n) noexcept
    {
        if constexpr (std::is_same_v<T, std::pair<QString, JsonValue>>) {
            if (detail::isEntryRoom(p))
                return; // freed with its map
        }
        detail::jsonPoolDeallocate(p, n * sizeof(T));
    }
    // An element that owns nothing (a number, a text over permanent data, ...) is left as
    // it is: a large tree is mostly such elements, and their destructors would only
    // dispatch on the kind to do nothing.
    template <class U>
    void destroy(U *p) noexcept
    {
        if constexpr (requires { detail::ownsNothing(*p); }) {
            if (detail::ownsNothing(*p))
                return;
        }
        p->~U();
    }
    template <class U>
    bool operator==(const JsonAllocator<U> &) const
    {
        return true;
    }
};

using JsonList = std::vector<JsonValue, JsonAllocator<JsonValue>>;
using JsonMapPtr = std::shared_ptr<JsonMap>;
using JsonListPtr = std::shared_ptr<JsonList>;

// Base of the errors of this module, so callers can catch them as one.
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString message() const { return QString::fromUtf8(what()); }
};

// "Incompatible data": an operation was given JSON data of the wrong kind.
class IncompatibleDataException final : public JsonError
{
public:
    IncompatibleDataException()
        : JsonError("Incompatible data")
    {}
};

// A value of another type than asked for, or a key lookup on data that is not a map.
class JsonTypeError final : public JsonError
{
public:
    using JsonError::JsonError;
};

// Text that is not JSON; what() carries the parser's error text.
class JsonParseError final : public JsonError
{
public:
    using JsonError::JsonError;
};

// A value that no string encoder converts, or a real that is not finite.
class JsonWriteError final : public JsonError
{
public:
    using JsonError::JsonError;
};

// A value that JSON cannot hold (a record, a blob, ...), carried through a JsonValue and
// written by one of JsonObjectV2::stringEncoders(). Subclasses name their type.
class JsonOther
{
public:
    virtual ~JsonOther();
    // A short name of the concrete type, for error texts.
    virtual QString typeName() const = 0;
    // Text form for display (getString); by default the type name.
    virtual QString toDisplayString() const { return typeName(); }
    // Equality used by JsonValue; identity unless overridden.
    virtual bool equals(const JsonOther &other) const { return this == &other; }
};
using JsonOtherPtr = std::shared_ptr<JsonOther>;

class JsonValue final
{
public:
    enum class Type : std::uint8_t {
        Null,
        Bool,
        Int,
        Double,
        String,
        Map,
        List,
        Object, // a JsonObjectV2
        DateTime,
        Other,
    };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b)
        : m_data(b)
    {}
    JsonValue(int i)
        : m_data(static_cast<qint64>(i))
    {}
    JsonValue(qint64 i)
        : m_data(i)
    {}
    JsonValue(double d)
        : m_data(d)
    {}
    JsonValue(const QString &s)
        : m_data(s)
    {}
    JsonValue(QString &&s)
        : m_data(std::move(s))
    {}
    JsonValue(const char16_t *s)
        : m_data(QString::fromUtf16(s))
    {}
    JsonValue(QLatin1StringView s)
        : m_data(QString(s))
    {}
    // A null map or list pointer gives a null value.
    JsonValue(JsonMapPtr map);
    JsonValue(JsonListPtr list);
    JsonValue(const JsonObjectV2 &object);
    JsonValue(const ZTDateTime &dateTime)
        : m_data(dateTime)
    {}
    JsonValue(JsonOtherPtr other);
    // No implicit conversion from pointers or C strings to bool.
    JsonValue(const char *) = delete;
    JsonValue(const void *) = delete;

    // New values of the container kinds.
    static JsonValue newMap();
    static JsonValue newList();

    Type type() const { return static_cast<Type>(m_data.index()); }
    static QString typeName(Type type);
    QString typeName() const { return typeName(type()); }

    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isMap() const { return type() == Type::Map; }
    bool isList() const { return type() == Type::List; }
    bool isObject() const { return type() == Type::Object; }
    bool isDateTime() const { return type() == Type::DateTime; }
    bool isOther() const { return type() == Type::Other; }
    // A text-keyed map in the wide sense: a plain map or a JsonObjectV2.
    bool isMapLike() const { return isMap() || isObject(); }

    // Lenient readers: the value when it has that kind, else the fallback.
    bool toBool(bool fallback = false) const;
    qint64 toInt(qint64 fallback = 0) const;              // integers only
    double toDouble(double fallback = 0.0) const;         // reals, and integers converted
    QString toString(const QString &fallback = {}) const; // texts only
    JsonMapPtr toMap() const;                             // the held map, or null
    JsonListPtr toList() const;                           // the held list, or null
    std::optional<ZTDateTime> toDateTime() const;
    JsonOtherPtr toOther() const;
    // The held JsonObjectV2 (sharing it); a new empty object when this is not one.
    JsonObjectV2 toObject() const;

    // No-copy access; null when the kind differs.
    const QString *stringIf() const { return std::get_if<QString>(&m_data); }
    JsonMap *mapIf() const;
    JsonList *listIf() const;

    // Strict typed access: T is one of bool, int, qint64, double, QString, JsonMapPtr,
    // JsonListPtr, JsonObjectV2, ZTDateTime, JsonOtherPtr, JsonValue. Throws JsonTypeError
    // when the kind differs (a real is not an int, an int is not a double, null is nothing).
    template <class T>
    T as() const;

    // The text form used by getString and for display: a text unchanged, numbers and
    // booleans as usual, null as "null", a plain map as "{k: v, ...}", a list as
    // "[a, b]", a JsonObjectV2 as its compact JSON, a date-time as ISO-8601.
    QString toDisplayString() const;

    // A copy that shares no map, list or object with this one (other values are shared).
    JsonValue deepCopy() const;

    // Plain values by value, maps, lists and "other" values by identity (or JsonOther::equals),
    // JsonObjectV2 by its own equality.
    friend bool operator==(const JsonValue &a, const JsonValue &b);
    friend bool operator!=(const JsonValue &a, const JsonValue &b) { return !(a == b); }

    // Same hash for equal values; all maps and lists hash alike.
    size_t hash(size_t seed = 0) const;

private:
    friend class JsonObjectV2;
    friend bool detail::ownsNothing(const JsonValue &value) noexcept;
    // Alternative order must match Type.
    using Data =
        std::variant<std::monostate, bool, qint64, double, QString, JsonMapPtr, JsonListPtr,
                     std::shared_ptr<JsonObjectData>, ZTDateTime, JsonOtherPtr>;
    Data m_data;
};

namespace detail {
// A text over static data (a literal, a permanent text) has no block to release.
inline bool ownsNothing(const QString &text) noexcept
{
    return !text.data_ptr().isMutable();
}
inline bool ownsNothing(const JsonValue &value) noexcept
{
    const size_t kind = value.m_data.index();
    if (kind <= static_cast<size_t>(JsonValue::Type::Double))
        return true;
    return kind == static_cast<size_t>(JsonValue::Type::String) &&
           ownsNothing(*std::get_if<QString>(&value.m_data));
}
inline bool ownsNothing(const std::pair<QString, JsonValue> &entry) noexcept
{
    return ownsNothing(entry.first) && ownsNothing(entry.second);
}
} // namespace detail

// The strict accessors that exist; defined in json_value.cpp.
template <>
bool JsonValue::as<bool>() const;
template <>
int JsonValue::as<int>() const;
template <>
qint64 JsonValue::as<qint64>() const;
template <>
double JsonValue::as<double>() const;
template <>
QString JsonValue::as<QString>() const;
template <>
JsonMapPtr JsonValue::as<JsonMapPtr>() const;
template <>
JsonListPtr JsonValue::as<JsonListPtr>() const;
template <>
JsonObjectV2 JsonValue::as<JsonObjectV2>() const;
template <>
ZTDateTime JsonValue::as<ZTDateTime>() const;
template <>
JsonOtherPtr JsonValue::as<JsonOtherPtr>() const;
template <>
JsonValue JsonValue::as<JsonValue>() const;

// Exactly JsonValue: an implicit conversion would make qHash(0) recurse into itself.
template <class T>
requires std::same_as<T, JsonValue> size_t qHash(const T &value, size_t seed = 0)
{
    return value.hash(seed);
}

// A map with text keys that keeps insertion order; setting an existing key keeps its place.
// Small maps are a flat vector; larger ones build a key index on first lookup.
class JsonMap final
{
public:
    using Entry = std::pair<QString, JsonValue>;
    using Entries = std::vector<Entry, JsonAllocator<Entry>>;
    using const_iterator = Entries::const_iterator;
    using iterator = Entries::iterator;

    JsonMap();
    JsonMap(std::initializer_list<Entry> entries);
    JsonMap(const JsonMap &other);
    JsonMap(JsonMap &&other) noexcept;
    JsonMap &operator=(const JsonMap &other);
    JsonMap &operator=(JsonMap &&other) noexcept;
    ~JsonMap();

    static JsonMapPtr create();
    static JsonMapPtr create(std::initializer_list<Entry> entries);

    qsizetype size() const { return static_cast<qsizetype>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    void reserve(qsizetype n) { m_entries.reserve(static_cast<size_t>(n)); }

    bool contains(QStringView key) const { return indexOf(key) >= 0; }
    // Position of the key in insertion order, -1 when missing.
    qsizetype indexOf(QStringView key) const;
    // The stored value or null when missing.
    const JsonValue *find(QStringView key) const;
    JsonValue *find(QStringView key);
    JsonValue value(QStringView key, const JsonValue &fallback = {}) const;

    // Sets the key, in place when present, else appended.
    void set(const QString &key, JsonValue value);
    // Appends without looking for the key; for readers that build a map from unique keys.
    void append(QString key, JsonValue value)
    {
        m_entries.emplace_back(std::move(key), std::move(value));
        if (m_index)
            indexLast();
    }
    // append() with the value made in place from args (a JsonValue constructor's).
    template <class... Args>
    void emplace(QString key, Args &&...args)
    {
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                               std::forward_as_tuple(std::forward<Args>(args)...));
        if (m_index)
            indexLast();
    }
    // Removes the key; returns its old value (null when missing).
    JsonValue remove(QStringView key);
    void clear();

    QStringList keys() const;
    const Entries &entries() const { return m_entries; }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    // Values may be changed in place; keys must not.
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }

private:
    struct Index;
    void dropIndex();
    void indexLast();

    Entries m_entries;
    mutable std::unique_ptr<Index> m_index;
};

namespace detail {
// A new map with room for `entries` entries in its own block (reserved), where that fits the
// pool; a parser knows each object's size before it reads it.
JsonMapPtr makeJsonMapWithRoom(size_t entries);
} // namespace detail

// New shared containers whose storage comes from the JSON pool (make_shared works too).
template <class... Args>
JsonMapPtr makeJsonMap(Args &&...args)
{
    return std::allocate_shared<JsonMap>(JsonAllocator<JsonMap>(), std::forward<Args>(args)...);
}
template <class... Args>
JsonListPtr makeJsonList(Args &&...args)
{
    return std::allocate_shared<JsonList>(JsonAllocator<JsonList>(), std::forward<Args>(args)...);
}

// Parsing (simdjson) and writing (the project's writer) for the wire.
struct JsonParseOptions
{
    // Make every nested map a JsonObjectV2 (what JsonObjectV2::fromJsonString does);
    // plain JsonMap values otherwise.
    bool wrapMaps = false;
};

// Parses UTF-8 JSON text. Throws JsonParseError with the parser's error text.
JsonValue parseJson(QByteArrayView utf8, JsonParseOptions options = {});
JsonValue parseJson(std::string_view utf8, JsonParseOptions options = {});
JsonValue parseJson(const char *utf8) = delete; // say which view you mean
JsonValue parseJson(const QString &text, JsonParseOptions options = {});
// The largest text that this thread's kept parse buffers (the parser's and the padded copy)
// are sized for. They are kept for the next text; those of a text over 4 MiB go once a
// smaller text follows it a second or more later, or at jsonParseTrim with the time given.
size_t jsonParseBufferCapacity();
void jsonParseTrim(std::chrono::steady_clock::duration idleFor);

// Writes compact JSON (indent 0) or laid out with indent spaces per level, as UTF-8.
// Values JSON cannot hold go through JsonObjectV2::stringEncoders(). Throws JsonWriteError.
QByteArray writeJson(const JsonValue &value, int indent = 0);
void writeJson(const JsonValue &value, QByteArray &out, int indent = 0);

// A real in its text form: the shortest text that reads back to the same number, whole
// numbers with ".0", an exponent from 1e21 up and below 1e-6 ("1e+21", "1.5e-7").
// Throws JsonWriteError for NaN and infinities.
QByteArray formatJsonDouble(double value);
void appendJsonDouble(QByteArray &out, double value);

// The number of UTF-16 units of a value written in plain map notation ("{key: value, ...}",
// keys and texts unquoted, "[a, b]", null), counted straight from its compact JSON text: the
// same as JsonValue::toDisplayString().size() of the parsed value, without building either.
qint64 jsonPlainNotationLength(QByteArrayView compactJson);

} // namespace zt

template <>
struct std::hash<zt::JsonValue>
{
    size_t operator()(const zt::JsonValue &v) const noexcept { return v.hash(); }
};
