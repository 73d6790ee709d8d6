#include "pkg_core/json_value.h"

#include "pkg_core/json_object_v2.h"

#include <QHash>

#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace zt {

JsonOther::~JsonOther() = default;

// ---- JsonValue ----

JsonValue::JsonValue(JsonMapPtr map)
{
    if (map)
        m_data = std::move(map);
}

JsonValue::JsonValue(JsonListPtr list)
{
    if (list)
        m_data = std::move(list);
}

JsonValue::JsonValue(const JsonObjectV2 &object)
    : m_data(object.m_d)
{}

JsonValue::JsonValue(JsonOtherPtr other)
{
    if (other)
        m_data = std::move(other);
}

JsonValue JsonValue::newMap()
{
    return JsonValue(makeJsonMap());
}

JsonValue JsonValue::newList()
{
    return JsonValue(makeJsonList());
}

QString JsonValue::typeName(Type type)
{
    switch (type) {
    case Type::Null:
        return QStringLiteral("Null");
    case Type::Bool:
        return QStringLiteral("bool");
    case Type::Int:
        return QStringLiteral("int");
    case Type::Double:
        return QStringLiteral("double");
    case Type::String:
        return QStringLiteral("String");
    case Type::Map:
        return QStringLiteral("Map");
    case Type::List:
        return QStringLiteral("List");
    case Type::Object:
        return QStringLiteral("JsonObjectV2");
    case Type::DateTime:
        return QStringLiteral("DateTime");
    case Type::Other:
        return QStringLiteral("Other");
    }
    return QString();
}

bool JsonValue::toBool(bool fallback) const
{
    const bool *b = std::get_if<bool>(&m_data);
    return b ? *b : fallback;
}

qint64 JsonValue::toInt(qint64 fallback) const
{
    const qint64 *i = std::get_if<qint64>(&m_data);
    return i ? *i : fallback;
}

double JsonValue::toDouble(double fallback) const
{
    if (const double *d = std::get_if<double>(&m_data))
        return *d;
    if (const qint64 *i = std::get_if<qint64>(&m_data))
        return static_cast<double>(*i);
    return fallback;
}

QString JsonValue::toString(const QString &fallback) const
{
    const QString *s = std::get_if<QString>(&m_data);
    return s ? *s : fallback;
}

JsonMapPtr JsonValue::toMap() const
{
    const JsonMapPtr *m = std::get_if<JsonMapPtr>(&m_data);
    return m ? *m : JsonMapPtr();
}

JsonListPtr JsonValue::toList() const
{
    const JsonListPtr *l = std::get_if<JsonListPtr>(&m_data);
    return l ? *l : JsonListPtr();
}

std::optional<ZTDateTime> JsonValue::toDateTime() const
{
    const ZTDateTime *d = std::get_if<ZTDateTime>(&m_data);
    return d ? std::optional<ZTDateTime>(*d) : std::nullopt;
}

JsonOtherPtr JsonValue::toOther() const
{
    const JsonOtherPtr *o = std::get_if<JsonOtherPtr>(&m_data);
    return o ? *o : JsonOtherPtr();
}

JsonObjectV2 JsonValue::toObject() const
{
    if (const auto *o = std::get_if<std::shared_ptr<JsonObjectData>>(&m_data))
        return JsonObjectV2(*o);
    return JsonObjectV2();
}

JsonMap *JsonValue::mapIf() const
{
    const JsonMapPtr *m = std::get_if<JsonMapPtr>(&m_data);
    return m ? m->get() : nullptr;
}

JsonList *JsonValue::listIf() const
{
    const JsonListPtr *l = std::get_if<JsonListPtr>(&m_data);
    return l ? l->get() : nullptr;
}

namespace {

[[noreturn]] void throwTypeError(const JsonValue &value, const char *wanted)
{
    throw JsonTypeError("type '" + value.typeName().toStdString() + "' is not a subtype of type '" +
                        wanted + "'");
}

} // namespace

template <>
bool JsonValue::as<bool>() const
{
    if (!isBool())
        throwTypeError(*this, "bool");
    return std::get<bool>(m_data);
}

template <>
qint64 JsonValue::as<qint64>() const
{
    if (!isInt())
        throwTypeError(*this, "int");
    return std::get<qint64>(m_data);
}

template <>
int JsonValue::as<int>() const
{
    const qint64 i = as<qint64>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw JsonTypeError("integer " + std::to_string(i) + " does not fit in 32 bits");
    return static_cast<int>(i);
}

template <>
double JsonValue::as<double>() const
{
    if (!isDouble())
        throwTypeError(*this, "double");
    return std::get<double>(m_data);
}

template <>
QString JsonValue::as<QString>() const
{
    if (!isString())
        throwTypeError(*this, "String");
    return std::get<QString>(m_data);
}

template <>
JsonMapPtr JsonValue::as<JsonMapPtr>() const
{
    if (!isMap())
        throwTypeError(*this, "Map");
    return std::get<JsonMapPtr>(m_data);
}

template <>
JsonListPtr JsonValue::as<JsonListPtr>() const
{
    if (!isList())
        throwTypeError(*this, "List");
    return std::get<JsonListPtr>(m_data);
}

template <>
JsonObjectV2 JsonValue::as<JsonObjectV2>() const
{
    if (!isObject())
        throwTypeError(*this, "JsonObjectV2");
    return JsonObjectV2(std::get<std::shared_ptr<JsonObjectData>>(m_data));
}

template <>
ZTDateTime JsonValue::as<ZTDateTime>() const
{
    if (!isDateTime())
        throwTypeError(*this, "DateTime");
    return std::get<ZTDateTime>(m_data);
}

template <>
JsonOtherPtr JsonValue::as<JsonOtherPtr>() const
{
    if (!isOther())
        throwTypeError(*this, "Other");
    return std::get<JsonOtherPtr>(m_data);
}

template <>
JsonValue JsonValue::as<JsonValue>() const
{
    return *this;
}

QString JsonValue::toDisplayString() const
{
    switch (type()) {
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
        return std::get<bool>(m_data) ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Int:
        return QString::number(std::get<qint64>(m_data));
    case Type::Double: {
        const double d = std::get<double>(m_data);
        if (std::isnan(d))
            return QStringLiteral("NaN");
        if (std::isinf(d))
            return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        return QString::fromLatin1(formatJsonDouble(d));
    }
    case Type::String:
        return std::get<QString>(m_data);
    case Type::Map: {
        QString out = QStringLiteral("{");
        bool first = true;
        for (const auto &[key, value] : *std::get<JsonMapPtr>(m_data)) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            out += key + QStringLiteral(": ") + value.toDisplayString();
        }
        return out + u'}';
    }
    case Type::List: {
        QString out = QStringLiteral("[");
        bool first = true;
        for (const JsonValue &item : *std::get<JsonListPtr>(m_data)) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            out += item.toDisplayString();
        }
        return out + u']';
    }
    case Type::Object:
        return toObject().toString();
    case Type::DateTime:
        return std::get<ZTDateTime>(m_data).toIso8601String();
    case Type::Other:
        return std::get<JsonOtherPtr>(m_data)->toDisplayString();
    }
    return QString();
}

JsonValue JsonValue::deepCopy() const
{
    switch (type()) {
    case Type::Map: {
        auto copy = makeJsonMap();
        const JsonMap &source = *std::get<JsonMapPtr>(m_data);
        copy->reserve(source.size());
        for (const auto &[key, value] : source)
            copy->append(key, value.deepCopy());
        return JsonValue(std::move(copy));
    }
    case Type::List: {
        const JsonList &source = *std::get<JsonListPtr>(m_data);
        auto copy = makeJsonList();
        copy->reserve(source.size());
        for (const JsonValue &item : source)
            copy->push_back(item.deepCopy());
        return JsonValue(std::move(copy));
    }
    case Type::Object: {
        auto d = std::allocate_shared<JsonObjectData>(JsonAllocator<JsonObjectData>());
        d->data = std::get<std::shared_ptr<JsonObjectData>>(m_data)->data.deepCopy();
        JsonValue out;
        out.m_data = std::move(d);
        return out;
    }
    default:
        return *this;
    }
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    using Type = JsonValue::Type;
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Type::Null:
        return true;
    case Type::Bool:
        return std::get<bool>(a.m_data) == std::get<bool>(b.m_data);
    case Type::Int:
        return std::get<qint64>(a.m_data) == std::get<qint64>(b.m_data);
    case Type::Double:
        return std::get<double>(a.m_data) == std::get<double>(b.m_data);
    case Type::String:
        return std::get<QString>(a.m_data) == std::get<QString>(b.m_data);
    case Type::Map:
        return std::get<JsonMapPtr>(a.m_data) == std::get<JsonMapPtr>(b.m_data);
    case Type::List:
        return std::get<JsonListPtr>(a.m_data) == std::get<JsonListPtr>(b.m_data);
    case Type::Object:
        return a.toObject().equals(b.toObject());
    case Type::DateTime:
        return std::get<ZTDateTime>(a.m_data) == std::get<ZTDateTime>(b.m_data);
    case Type::Other: {
        const JsonOtherPtr &x = std::get<JsonOtherPtr>(a.m_data);
        const JsonOtherPtr &y = std::get<JsonOtherPtr>(b.m_data);
        return x == y || x->equals(*y);
    }
    }
    return false;
}

size_t JsonValue::hash(size_t seed) const
{
    switch (type()) {
    case Type::Null:
    case Type::Map:
    case Type::List:
    case Type::Other:
        return ::qHash(0, seed);
    case Type::Bool:
        return ::qHash(std::get<bool>(m_data), seed);
    case Type::Int:
        return ::qHash(std::get<qint64>(m_data), seed);
    case Type::Double:
        return ::qHash(std::get<double>(m_data), seed);
    case Type::String:
        return ::qHash(std::get<QString>(m_data), seed);
    case Type::Object:
        return toObject().hashCode() ^ seed;
    case Type::DateTime:
        return zt::qHash(std::get<ZTDateTime>(m_data), seed);
    }
    return seed;
}

// ---- the container pool ----

namespace detail {

namespace {

constexpr size_t kGranule = 32;
constexpr size_t kMaxPooled = 4096;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kBlockBytes = 1u << 20;

struct FreeBlock
{
    FreeBlock *next;
};

struct Pool
{
    std::array<FreeBlock *, kClasses> free{};
    char *cursor = nullptr;
    char *end = nullptr;
};

Pool &pool()
{
    // Blocks are never released: a thread's free lists keep them for its next document.
    // initial-exec: a plain offset from the thread pointer rather than a call per block.
    thread_local Pool instance __attribute__((tls_model("initial-exec")));
    return instance;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false; // let the sanitizer see every block
#else
constexpr bool kPooling = true;
#endif

} // namespace

void *jsonPoolAllocate(size_t bytes)
{
    if (!kPooling || bytes == 0 || bytes > kMaxPooled)
        return ::operator new(bytes);
    const size_t cls = (bytes - 1) / kGranule;
    Pool &p = pool();
    if (FreeBlock *b = p.free[cls]) {
        p.free[cls] = b->next;
        return b;
    }
    const size_t size = (cls + 1) * kGranule;
    if (static_cast<size_t>(p.end - p.cursor) < size) {
        p.cursor = static_cast<char *>(::operator new(kBlockBytes));
        p.end = p.cursor + kBlockBytes;
    }
    void *out = p.cursor;
    p.cursor += size;
    return out;
}

void jsonPoolDeallocate(void *ptr, size_t bytes) noexcept
{
    if (!kPooling || bytes == 0 || bytes > kMaxPooled) {
        ::operator delete(ptr);
        return;
    }
    const size_t cls = (bytes - 1) / kGranule;
    Pool &p = pool();
    auto *b = static_cast<FreeBlock *>(ptr);
    b->next = p.free[cls];
    p.free[cls] = b;
}

} // namespace detail

// ---- JsonMap ----

// Above this size a lookup builds a key index instead of scanning.
constexpr size_t kIndexThreshold = 12;

struct JsonMap::Index
{
    QHash<QStringView, qsizetype> positions;
};

JsonMap::JsonMap(std::initializer_list<Entry> entries)
{
    m_entries.reserve(entries.size());
    for (const Entry &e : entries)
        set(e.first, e.second);
}

JsonMap::JsonMap(const JsonMap &other)
    : m_entries(other.m_entries)
{}

JsonMap::JsonMap(JsonMap &&other) noexcept
    : m_entries(std::move(other.m_entries))
    , m_index(std::move(other.m_index))
{}

JsonMap &JsonMap::operator=(const JsonMap &other)
{
    if (this != &other) {
        m_entries = other.m_entries;
        dropIndex();
    }
    return *this;
}

JsonMap &JsonMap::operator=(JsonMap &&other) noexcept
{
    m_entries = std::move(other.m_entries);
    m_index = std::move(other.m_index);
    return *this;
}

JsonMap::JsonMap() = default;

JsonMapPtr JsonMap::create()
{
    return makeJsonMap();
}

JsonMapPtr JsonMap::create(std::initializer_list<Entry> entries)
{
    return makeJsonMap(entries);
}
JsonMap::~JsonMap() = default;

void JsonMap::dropIndex()
{
    m_index.reset();
}

qsizetype JsonMap::indexOf(QStringView key) const
{
    if (m_entries.size() <= kIndexThreshold) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == key)
                return static_cast<qsizetype>(i);
        }
        return -1;
    }
    if (!m_index) {
        m_index = std::make_unique<Index>();
        m_index->positions.reserve(static_cast<qsizetype>(m_entries.size()));
        // The views point into the keys, which never change while they are in the map.
        for (size_t i = 0; i < m_entries.size(); ++i)
            m_index->positions.insert(QStringView(m_entries[i].first), static_cast<qsizetype>(i));
    }
    return m_index->positions.value(key, -1);
}

const JsonValue *JsonMap::find(QStringView key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? nullptr : &m_entries[static_cast<size_t>(i)].second;
}

JsonValue *JsonMap::find(QStringView key)
{
    const qsizetype i = indexOf(key);
    return i < 0 ? nullptr : &m_entries[static_cast<size_t>(i)].second;
}

JsonValue JsonMap::value(QStringView key, const JsonValue &fallback) const
{
    const JsonValue *v = find(key);
    return v ? *v : fallback;
}

void JsonMap::set(const QString &key, JsonValue value)
{
    if (JsonValue *existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    append(key, std::move(value));
}

void JsonMap::append(QString key, JsonValue value)
{
    m_entries.emplace_back(std::move(key), std::move(value));
    // Index views point at the keys' character data, which stays put when the vector moves
    // the QString objects, so the index only needs the new key.
    if (m_index)
        m_index->positions.insert(QStringView(m_entries.back().first), size() - 1);
}

JsonValue JsonMap::remove(QStringView key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return JsonValue();
    JsonValue old = std::move(m_entries[static_cast<size_t>(i)].second);
    dropIndex();
    m_entries.erase(m_entries.begin() + i);
    return old;
}

void JsonMap::clear()
{
    dropIndex();
    m_entries.clear();
}

QStringList JsonMap::keys() const
{
    QStringList out;
    out.reserve(size());
    for (const Entry &e : m_entries)
        out.append(e.first);
    return out;
}

} // namespace zt
