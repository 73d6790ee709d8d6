#include "pkg_core/json_value.h"

#include "json_page_fill.h"
#include "pkg_core/json_object_v2.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <unordered_map>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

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

// Blocks of 32-byte size classes are carved from 2 MiB chunks aligned to their size (one
// mapping per chunk rather than the heap's growth in small steps), so
// that a block finds its chunk by masking its address. Each chunk counts its blocks in use
// and keeps its own free lists; when the count drops to zero the chunk drops its lists (a
// step per size class, not per block: walking every block of an emptied chunk read the
// freed tree back from memory once more) and becomes a spare. Spares beyond kSpareChunks go
// back to the system once unused for a while (checked at each parse and whenever a chunk
// empties), so repeated large parses reuse warm memory while a one-off large answer does
// not keep its peak for good. A thread's blocks are returned to the pool that carved them:
// a block freed on another thread goes through that pool's locked list of remote frees.
constexpr size_t kGranule = 32;
constexpr size_t kMaxPooled = 4096;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kChunkBytes = size_t(2) << 20;
constexpr size_t kSpareChunks = 8;
constexpr auto kSpareIdle = std::chrono::seconds(1);

using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false; // let the sanitizer see every block
#else
constexpr bool kPooling = true;
#endif

std::atomic<size_t> g_mappedBytes{0};

struct Pool;

struct FreeBlock
{
    FreeBlock *next;
    std::uint32_t cls; // for the list of remote frees
};
static_assert(sizeof(FreeBlock) <= kGranule);

struct Chunk
{
    Pool *owner;
    size_t used;  // blocks handed out and not yet returned to the owner
    char *cursor; // blocks are carved from [data(), cursor)
    Chunk *nextSpare;
    Clock::time_point spareSince;
    size_t freeClasses; // size classes with a free block here
    // Per size class: this chunk's free blocks, and its place in the pool's list of chunks
    // that have free blocks of that class.
    std::array<FreeBlock *, kClasses> free;
    std::array<Chunk *, kClasses> nextWithFree;
    std::array<Chunk *, kClasses> previousWithFree;

    char *data();
    char *limit() { return reinterpret_cast<char *>(this) + kChunkBytes; }
};
constexpr size_t kHeaderBytes = (sizeof(Chunk) + 63) & ~size_t(63);
inline char *Chunk::data()
{
    return reinterpret_cast<char *>(this) + kHeaderBytes;
}

Chunk *chunkOf(void *p)
{
    return reinterpret_cast<Chunk *>(reinterpret_cast<std::uintptr_t>(p) & ~(kChunkBytes - 1));
}

void *mapChunk(bool populate)
{
#if defined(__unix__) || defined(__APPLE__)
    // Twice the size, then the ends cut off, gives an aligned chunk.
    void *raw = ::mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (base + kChunkBytes - 1) & ~(kChunkBytes - 1);
    if (aligned > base)
        ::munmap(raw, aligned - base);
    if (base + 2 * kChunkBytes > aligned + kChunkBytes)
        ::munmap(reinterpret_cast<void *>(aligned + kChunkBytes),
                 base + 2 * kChunkBytes - aligned - kChunkBytes);
    // Chunks after a pool's first are for a large tree: their pages are filled in at once,
    // as huge pages where the kernel gives them (one 2 MiB page rather than 512 faults or
    // page-table entries); where it does not, the same call fills them with small pages,
    // and a kernel without it faults them in one by one as they are written.
    if (populate) {
#if defined(MADV_HUGEPAGE)
        ::madvise(reinterpret_cast<void *>(aligned), kChunkBytes, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
        ::madvise(reinterpret_cast<void *>(aligned), kChunkBytes, MADV_POPULATE_WRITE);
#endif
    }
    void *chunk = reinterpret_cast<void *>(aligned);
#else
    (void)populate;
    void *chunk = ::operator new(kChunkBytes, std::align_val_t(kChunkBytes));
#endif
    g_mappedBytes.fetch_add(kChunkBytes, std::memory_order_relaxed);
    return chunk;
}

void unmapChunk(Chunk *chunk)
{
    g_mappedBytes.fetch_sub(kChunkBytes, std::memory_order_relaxed);
#if defined(__unix__) || defined(__APPLE__)
    ::munmap(chunk, kChunkBytes);
#else
    ::operator delete(chunk, std::align_val_t(kChunkBytes));
#endif
}

struct Pool
{
    std::array<Chunk *, kClasses> withFree{}; // chunks with free blocks, per size class
    Chunk *current = nullptr;                 // the chunk that new blocks are carved from
    Chunk *spare = nullptr;
    size_t spareCount = 0;
    JsonPageFill *filling = nullptr; // the fill whose chunks this pool takes first
    size_t chunkCount = 0;           // chunks in use, current and spare included

    // Frees from other threads, and the state after this pool's thread has ended.
    std::mutex lock;
    FreeBlock *remote = nullptr;
    std::atomic<bool> hasRemote{false};
    bool abandoned = false;

    void linkWithFree(Chunk *c, std::uint32_t cls)
    {
        Chunk *head = withFree[cls];
        c->nextWithFree[cls] = head;
        c->previousWithFree[cls] = nullptr;
        if (head)
            head->previousWithFree[cls] = c;
        withFree[cls] = c;
        ++c->freeClasses;
    }

    void unlinkWithFree(Chunk *c, std::uint32_t cls)
    {
        Chunk *next = c->nextWithFree[cls];
        Chunk *previous = c->previousWithFree[cls];
        if (previous)
            previous->nextWithFree[cls] = next;
        else
            withFree[cls] = next;
        if (next)
            next->previousWithFree[cls] = previous;
        --c->freeClasses;
    }

    void release(void *ptr, std::uint32_t cls)
    {
        Chunk *c = chunkOf(ptr);
        auto *b = static_cast<FreeBlock *>(ptr);
        b->next = c->free[cls];
        if (!b->next)
            linkWithFree(c, cls);
        c->free[cls] = b;
        if (--c->used == 0)
            emptied(c);
    }

    // Every block of the chunk is free: drop its lists, then reuse or return it.
    void emptied(Chunk *c)
    {
        for (std::uint32_t cls = 0; c->freeClasses > 0 && cls < kClasses; ++cls) {
            if (c->free[cls]) {
                unlinkWithFree(c, cls);
                c->free[cls] = nullptr;
            }
        }
        c->cursor = c->data();
        if (c == current)
            return;
        if (abandoned) {
            --chunkCount;
            unmapChunk(c);
            return;
        }
        const Clock::time_point now = Clock::now();
        c->nextSpare = spare;
        c->spareSince = now;
        spare = c;
        ++spareCount;
        trim(now, kSpareIdle);
    }

    // Spares are listed newest first; the reserve stays, older idle ones go.
    void trim(Clock::time_point now, Clock::duration idle)
    {
        if (spareCount <= kSpareChunks)
            return;
        Chunk **link = &spare;
        for (size_t i = 0; i < kSpareChunks; ++i)
            link = &(*link)->nextSpare;
        while (Chunk *c = *link) {
            if (now - c->spareSince < idle) {
                link = &c->nextSpare;
                continue;
            }
            *link = c->nextSpare;
            --spareCount;
            --chunkCount;
            unmapChunk(c);
        }
    }

    void drainRemote()
    {
        FreeBlock *b = nullptr;
        {
            std::lock_guard guard(lock);
            b = remote;
            remote = nullptr;
            hasRemote.store(false, std::memory_order_relaxed);
        }
        while (b) {
            FreeBlock *next = b->next;
            release(b, b->cls);
            b = next;
        }
    }

    void *pop(std::uint32_t cls)
    {
        Chunk *c = withFree[cls];
        if (!c)
            return nullptr;
        FreeBlock *b = c->free[cls];
        c->free[cls] = b->next;
        if (!b->next)
            unlinkWithFree(c, cls);
        ++c->used;
        return b;
    }

    void *carve(std::uint32_t cls)
    {
        if (hasRemote.load(std::memory_order_relaxed)) {
            drainRemote();
            if (void *b = pop(cls))
                return b;
        }
        const size_t size = (size_t(cls) + 1) * kGranule;
        Chunk *c = current;
        if (!c || static_cast<size_t>(c->limit() - c->cursor) < size) {
            Chunk *old = current;
            if (spare) {
                c = spare;
                spare = c->nextSpare;
                --spareCount;
            } else {
                c = ::new (nextChunk()) Chunk{};
                c->owner = this;
                c->cursor = c->data();
                ++chunkCount;
            }
            current = c;
            if (old && old->used == 0)
                emptied(old);
        }
        void *out = c->cursor;
        c->cursor += size;
        ++c->used;
        return out;
    }

    // A new chunk's memory: one that a JsonPageFill has filled in, else one mapped here.
    void *nextChunk()
    {
        if (filling) {
            if (void *memory = filling->take())
                return memory;
        }
        return mapChunk(chunkCount > 0);
    }

    // The thread has ended: spare chunks go, chunks with blocks in use stay until the last
    // of them is freed. Answers whether the pool can be deleted now.
    bool abandon()
    {
        std::lock_guard guard(lock);
        for (FreeBlock *b = std::exchange(remote, nullptr); b;) {
            FreeBlock *next = b->next;
            release(b, b->cls);
            b = next;
        }
        abandoned = true;
        for (Chunk *c = std::exchange(spare, nullptr); c;) {
            Chunk *next = c->nextSpare;
            --chunkCount;
            unmapChunk(c);
            c = next;
        }
        spareCount = 0;
        Chunk *c = std::exchange(current, nullptr);
        if (c && c->used == 0)
            emptied(c);
        return chunkCount == 0;
    }

    // A free from another thread.
    void releaseRemote(void *ptr, std::uint32_t cls)
    {
        bool last = false;
        {
            std::lock_guard guard(lock);
            if (!abandoned) {
                auto *b = static_cast<FreeBlock *>(ptr);
                b->cls = cls;
                b->next = remote;
                remote = b;
                hasRemote.store(true, std::memory_order_relaxed);
                return;
            }
            release(ptr, cls);
            last = chunkCount == 0;
        }
        if (last)
            delete this;
    }
};

// initial-exec: a plain offset from the thread pointer rather than a call per block.
thread_local Pool *t_pool __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local bool t_poolEnded __attribute__((tls_model("initial-exec"))) = false;

struct PoolOwner
{
    Pool *pool = nullptr;
    ~PoolOwner()
    {
        t_poolEnded = true;
        t_pool = nullptr;
        if (pool && pool->abandon())
            delete pool;
    }
};
thread_local PoolOwner t_poolOwner;

Pool &localPool()
{
    if (Pool *p = t_pool) [[likely]]
        return *p;
    t_pool = new Pool;
    // A thread that allocates again while its thread-locals are destroyed keeps that pool.
    if (!t_poolEnded)
        t_poolOwner.pool = t_pool;
    return *t_pool;
}

} // namespace

void *jsonPoolAllocate(size_t bytes)
{
    if (!kPooling || bytes == 0 || bytes > kMaxPooled)
        return ::operator new(bytes);
    const auto cls = static_cast<std::uint32_t>((bytes - 1) / kGranule);
    Pool &p = localPool();
    if (void *b = p.pop(cls)) [[likely]]
        return b;
    return p.carve(cls);
}

void jsonPoolDeallocate(void *ptr, size_t bytes) noexcept
{
    if (!kPooling || bytes == 0 || bytes > kMaxPooled) {
        ::operator delete(ptr);
        return;
    }
    const auto cls = static_cast<std::uint32_t>((bytes - 1) / kGranule);
    Pool *owner = chunkOf(ptr)->owner;
    if (owner == t_pool) [[likely]]
        owner->release(ptr, cls);
    else
        owner->releaseRemote(ptr, cls);
}

JsonPageFill::JsonPageFill(size_t treeBytes, std::initializer_list<Range> ranges)
{
    if (!kPooling)
        return;
    constexpr size_t kRoom = kChunkBytes - kHeaderBytes;
    // A few chunks short (the estimate is rough, and a warm pool has its spares) is not
    // worth a thread.
    constexpr size_t kFewChunks = 4;
    const size_t needed = (treeBytes + kRoom - 1) / kRoom;
    Pool &pool = localPool();
    if (pool.filling)
        return;
    const size_t chunks = needed >= pool.spareCount + kFewChunks ? needed - pool.spareCount : 0;
    std::vector<Range> pages;
    for (const Range &r : ranges) {
        if (r.at && r.bytes > 0)
            pages.push_back(r);
    }
    if (chunks == 0 && pages.empty())
        return;
    m_left.store(chunks, std::memory_order_relaxed);
    m_ready.reserve(chunks);
    try {
        m_thread = std::thread([this, pages = std::move(pages)] { run(pages); });
        pool.filling = this;
    } catch (const std::system_error &) {
        // No thread to spare: the parse takes its pages itself.
    }
}

void JsonPageFill::run(const std::vector<Range> &pages)
{
#if defined(MADV_POPULATE_WRITE)
    for (const Range &r : pages) {
        // Whole pages inside the range only, a chunk's size at a time so that a stop is
        // heard soon; a kernel without the call fills nothing.
        constexpr std::uintptr_t kPage = 4096;
        const auto begin = reinterpret_cast<std::uintptr_t>(r.at);
        const std::uintptr_t last = (begin + r.bytes) & ~(kPage - 1);
        for (std::uintptr_t at = (begin + kPage - 1) & ~(kPage - 1);
             at < last && !m_stop.load(std::memory_order_relaxed); at += kChunkBytes)
            ::madvise(reinterpret_cast<void *>(at),
                      std::min<std::uintptr_t>(kChunkBytes, last - at), MADV_POPULATE_WRITE);
    }
#else
    (void)pages;
#endif
    try {
        while (!m_stop.load(std::memory_order_relaxed) && claim()) {
            void *memory = mapChunk(true);
            std::lock_guard guard(m_lock);
            m_ready.push_back(memory);
        }
    } catch (const std::bad_alloc &) {
        // The tree maps what it lacks itself, as without this.
    }
}

bool JsonPageFill::claim()
{
    size_t left = m_left.load(std::memory_order_relaxed);
    while (left > 0 && !m_left.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    return left > 0;
}

void *JsonPageFill::take()
{
    {
        std::lock_guard guard(m_lock);
        if (m_taken < m_ready.size())
            return m_ready[m_taken++];
    }
    // None ready: the pool maps one itself, which counts against what is left to fill.
    claim();
    return nullptr;
}

JsonPageFill::~JsonPageFill()
{
    if (!m_thread.joinable())
        return;
    m_stop.store(true, std::memory_order_relaxed);
    m_thread.join();
    localPool().filling = nullptr;
    // Filled and not taken: back at once, so that the pool holds what it would have held.
    for (size_t i = m_taken; i < m_ready.size(); ++i)
        unmapChunk(static_cast<Chunk *>(m_ready[i]));
}

} // namespace detail

namespace detail {

thread_local constinit EntryRoom t_entryRoom;

namespace {

// Allocates the shared block of a map with `room` bytes after it, placed where
// isEntryRoom() tells it from any block of its own.
template <class T>
struct RoomyAllocator
{
    using value_type = T;
    size_t room = 0;
    RoomyAllocator(size_t bytes)
        : room(bytes)
    {}
    template <class U>
    RoomyAllocator(const RoomyAllocator<U> &other)
        : room(other.room)
    {}
    static constexpr size_t roomOffset()
    {
        constexpr size_t end = (sizeof(T) + 7) & ~size_t(7);
        return end + (24 + 32 - end % 32) % 32;
    }
    T *allocate(size_t n)
    {
        char *block = static_cast<char *>(jsonPoolAllocate(roomOffset() + room));
        if (n == 1)
            t_entryRoom = EntryRoom{block + roomOffset(), room};
        return reinterpret_cast<T *>(block);
    }
    void deallocate(T *p, size_t) noexcept { jsonPoolDeallocate(p, roomOffset() + room); }
    template <class U>
    bool operator==(const RoomyAllocator<U> &other) const
    {
        return room == other.room;
    }
};

} // namespace

JsonMapPtr makeJsonMapWithRoom(size_t entries)
{
    const size_t room = entries * sizeof(JsonMap::Entry);
    // The shared block is about 64 bytes; past the largest class the map takes two blocks.
    if (!kPooling || entries == 0 || room + 128 > kMaxPooled) {
        auto map = makeJsonMap();
        map->reserve(static_cast<qsizetype>(entries));
        return map;
    }
    auto map = std::allocate_shared<JsonMap>(RoomyAllocator<JsonMap>(room));
    map->reserve(static_cast<qsizetype>(entries));
    t_entryRoom = EntryRoom{};
    return map;
}

} // namespace detail

void jsonPoolTrim(std::chrono::steady_clock::duration idleFor)
{
    if (!detail::kPooling)
        return;
    detail::Pool &p = detail::localPool();
    if (p.hasRemote.load(std::memory_order_relaxed))
        p.drainRemote();
    p.trim(detail::Clock::now(), idleFor);
}

JsonPoolStats jsonPoolStats()
{
    return JsonPoolStats{detail::kPooling, detail::g_mappedBytes.load(std::memory_order_relaxed)};
}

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
{
    *this = std::move(other);
}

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
    if (this == &other)
        return *this;
    if (detail::isEntryRoom(other.m_entries.data())) {
        // That storage is part of the other map's block and goes with it: the entries move.
        Entries moved;
        moved.reserve(other.m_entries.size());
        for (Entry &e : other.m_entries)
            moved.push_back(std::move(e));
        other.m_entries.clear();
        m_entries = std::move(moved);
    } else {
        m_entries = std::move(other.m_entries);
    }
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

void JsonMap::indexLast()
{
    // Index views point at the keys' character data, which stays put when the vector moves
    // the QString objects, so the index only needs the new key.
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
