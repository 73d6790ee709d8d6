#include "json_page_fill.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_simdjson.h"
#include "pkg_core/json_value.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace zt {

namespace {

bool isAscii(std::string_view s)
{
    const char *p = s.data();
    const size_t n = s.size();
    std::uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        high |= w;
    }
    for (; i < n; ++i)
        high |= static_cast<unsigned char>(p[i]);
    return (high & 0x8080808080808080ull) == 0;
}

QString toQString(std::string_view s)
{
    // Texts are mostly ASCII: widened byte by byte, without the decoder's work per unit.
    if (!s.empty() && isAscii(s)) {
        QString out(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
        char16_t *to = reinterpret_cast<char16_t *>(out.data());
        for (size_t i = 0; i < s.size(); ++i)
            to[i] = static_cast<unsigned char>(s[i]);
        return out;
    }
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::uint64_t hashOf(std::string_view s)
{
    // Whole words, the last one overlapping, and one final mix that spreads every input bit
    // over the low bits that pick the slot. Loads never leave the text.
    const char *p = s.data();
    const size_t n = s.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xBF58476D1CE4E5B9ull);
    const auto load8 = [](const char *q) {
        std::uint64_t w;
        std::memcpy(&w, q, 8);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            h = (h ^ load8(p + i)) * 0xBF58476D1CE4E5B9ull;
        h ^= load8(p + n - 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        h ^= (std::uint64_t(a) << 32) | b;
    } else if (n > 0) {
        h ^= (std::uint64_t(static_cast<unsigned char>(p[0])) << 16) |
             (std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8) |
             static_cast<unsigned char>(p[n - 1]);
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

// Equality of short byte strings without a call; reads stay within both texts.
bool sameBytes(const char *a, const char *b, size_t n)
{
    const auto load8 = [](const char *p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    const auto load4 = [](const char *p) {
        std::uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) {
            if (load8(a + i) != load8(b + i))
                return false;
        }
        return load8(a + n - 8) == load8(b + n - 8);
    }
    if (n >= 4)
        return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Texts that live until the process ends, as QString over static data (like a string
// literal): copying and destroying them touches no reference count. Keys, and short values
// that repeat, come from here; the budget bounds what an endless stream of distinct texts
// can pin.
class PermanentTexts
{
public:
    struct Text
    {
        const char *utf8 = nullptr; // a permanent copy, for comparisons
        QString text;
    };

    static PermanentTexts &instance()
    {
        static PermanentTexts *texts = new PermanentTexts; // never destroyed: texts outlive all
        return *texts;
    }

    // The permanent text, or nothing once the budget of its kind is spent.
    std::optional<Text> get(std::string_view utf8, bool isKey)
    {
        std::lock_guard guard(m_lock);
        if (const auto it = m_texts.find(utf8); it != m_texts.end())
            return it->second;
        const QString decoded = toQString(utf8);
        // The copies, and about what the index spends on an entry.
        const size_t bytes =
            utf8.size() + 1 + sizeof(char16_t) * size_t(decoded.size() + 1) + kEntryOverhead;
        size_t &spent = isKey ? m_keyBytes : m_valueBytes;
        if (spent + bytes > kBudget)
            return std::nullopt;
        spent += bytes;
        char *copy = store(utf8.size() + 1, 1);
        std::memcpy(copy, utf8.data(), utf8.size());
        copy[utf8.size()] = '\0';
        auto *chars = reinterpret_cast<char16_t *>(
            store(sizeof(char16_t) * size_t(decoded.size() + 1), alignof(char16_t)));
        std::memcpy(chars, decoded.utf16(), sizeof(char16_t) * size_t(decoded.size() + 1));
        Text text{copy,
                  QString::fromRawData(reinterpret_cast<const QChar *>(chars), decoded.size())};
        m_texts.emplace(std::string_view(copy, utf8.size()), text);
        return text;
    }

private:
    static constexpr size_t kBudget = size_t(4) << 20; // per kind
    static constexpr size_t kEntryOverhead = 64;
    static constexpr size_t kBlock = size_t(64) << 10;

    char *store(size_t n, size_t align)
    {
        m_used = (m_used + align - 1) & ~(align - 1);
        if (!m_block || m_used + n > kBlock) {
            m_block = new char[kBlock]; // never freed, but kept reachable
            m_blocks.push_back(m_block);
            m_used = 0;
        }
        char *out = m_block + m_used;
        m_used += n;
        return out;
    }

    std::mutex m_lock;
    std::unordered_map<std::string_view, Text> m_texts;
    std::vector<char *> m_blocks;
    char *m_block = nullptr;
    size_t m_used = 0;
    size_t m_keyBytes = 0;
    size_t m_valueBytes = 0;
};

// A thread's front to the permanent texts, kept across parses; lock-free. It only refers to
// permanent texts, so it may forget entries at any time (it starts over when full).
class PermanentCache
{
public:
    static PermanentCache &local()
    {
        thread_local PermanentCache cache;
        return cache;
    }

    // utf8, when given, is set to the permanent copy of the text found.
    const QString *find(std::string_view text, std::uint64_t hash,
                        const char **utf8 = nullptr) const
    {
        if (m_slots.empty())
            return nullptr;
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        for (size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            const Slot slot = m_slots[i];
            if (!slot.entry)
                return nullptr;
            if (slot.tag == tag) {
                const Entry &e = m_entries[slot.entry - 1];
                if (e.size == text.size() && sameBytes(e.utf8, text.data(), text.size())) {
                    if (utf8)
                        *utf8 = e.utf8;
                    return &e.text;
                }
            }
        }
    }

    void insert(std::uint64_t hash, const PermanentTexts::Text &text, size_t size)
    {
        if (m_slots.empty() || m_entries.size() >= kMaxFill) {
            m_slots.assign(kSlots, Slot{});
            m_entries.clear();
            m_entries.reserve(kMaxFill);
        }
        size_t i = hash & (kSlots - 1);
        while (m_slots[i].entry)
            i = (i + 1) & (kSlots - 1);
        m_entries.push_back(Entry{text.utf8, static_cast<std::uint32_t>(size), text.text});
        m_slots[i] = Slot{static_cast<std::uint32_t>(hash >> 32),
                          static_cast<std::uint32_t>(m_entries.size())};
    }

private:
    static constexpr size_t kSlots = 4096; // a power of two
    static constexpr size_t kMaxFill = kSlots / 2;

    // Slots are small so that the table stays in the first-level cache.
    struct Slot
    {
        std::uint32_t tag = 0;   // high bits of the hash
        std::uint32_t entry = 0; // index into m_entries plus one; 0: free
    };
    struct Entry
    {
        const char *utf8;
        std::uint32_t size;
        QString text;
    };

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
};

// A text of at most 16 bytes as two words and its size, which together tell it from every
// other such text: compared without reading the text again, and hashed without a loop.
struct ShortWords
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint64_t size = 0; // 0: no text

    static constexpr size_t kMaxSize = 16;

    // text is 1 to kMaxSize bytes; loads stay within it.
    static ShortWords of(std::string_view text)
    {
        const char *p = text.data();
        const size_t n = text.size();
        ShortWords w;
        w.size = n;
        if (n >= 8) {
            std::memcpy(&w.first, p, 8);
            std::memcpy(&w.last, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            w.first = (std::uint64_t(a) << 32) | b;
        } else {
            w.first = (std::uint64_t(static_cast<unsigned char>(p[0])) << 16) |
                      (std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8) |
                      static_cast<unsigned char>(p[n - 1]);
        }
        return w;
    }

    bool operator==(const ShortWords &) const = default;

    size_t slot(size_t bits) const
    {
        const std::uint64_t h = (first * 0x9E3779B97F4A7C15ull) ^ (last * 0xC2B2AE3D27D4EB4Full) ^
                                (size * 0x165667B19E3779F9ull);
        return static_cast<size_t>((h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull >> (64 - bits));
    }
};

// The permanent short texts a thread found last, one per slot, in front of the caches below:
// one hash and one comparison of words for the values that records repeat (types, codes,
// flags). It only refers to permanent texts, so a slot may be taken over at any time.
class RecentTexts
{
public:
    static RecentTexts &local()
    {
        thread_local RecentTexts texts;
        return texts;
    }

    const QString *find(const ShortWords &w) const
    {
        const Slot &slot = m_slots[w.slot(kBits)];
        return slot.words == w ? &slot.text : nullptr;
    }

    void insert(const ShortWords &w, const QString &text)
    {
        Slot &slot = m_slots[w.slot(kBits)];
        slot.words = w;
        slot.text = text;
    }

private:
    static constexpr size_t kBits = 8;
    struct Slot
    {
        ShortWords words;
        QString text;
    };
    std::array<Slot, size_t(1) << kBits> m_slots;
};

// Streams of records repeat the same keys, and many short values (types, codes, flags),
// thousands of times; sharing one QString per distinct text saves an allocation and a UTF-16
// conversion for each repeat. Keys become permanent texts at once; a short value when it
// repeats within one document. Values seen once are shared within the document only; those
// views point into the parser's string buffer, which outlives one build.
class StringCache
{
public:
    static constexpr size_t kMaxKeyLength = 64;
    static constexpr size_t kMaxValueLength = 16;

    // shared: whether the text came from a table, so that equal shared keys of one document
    // are the same string. permanent, when given, is set to the permanent copy of the text
    // when the key is a permanent text (null otherwise).
    QString key(std::string_view text, bool &shared, const char **permanent = nullptr)
    {
        shared = !text.empty() && text.size() <= kMaxKeyLength;
        if (!shared)
            return toQString(text);
        const std::uint64_t h = hashOf(text);
        if (const QString *s = m_permanent.find(text, h, permanent))
            return *s;
        if (const auto t = PermanentTexts::instance().get(text, true)) {
            m_permanent.insert(h, *t, text.size());
            if (permanent)
                *permanent = t->utf8;
            return t->text;
        }
        return lookup(text, h, false, &shared);
    }
    QString key(std::string_view text)
    {
        bool shared = false;
        return key(text, shared);
    }
    QString value(std::string_view text)
    {
        static_assert(kMaxValueLength <= ShortWords::kMaxSize);
        if (text.empty() || text.size() > kMaxValueLength)
            return toQString(text);
        const ShortWords words = ShortWords::of(text);
        if (const QString *s = m_recent.find(words))
            return *s;
        const std::uint64_t h = hashOf(text);
        if (const QString *s = m_permanent.find(text, h)) {
            m_recent.insert(words, *s);
            return *s;
        }
        return lookup(text, h, true);
    }

private:
    // Slots stay small so that the table sits in the cache; the strings live beside it.
    static constexpr size_t kSlots = 4096; // a power of two
    static constexpr size_t kMaxFill = kSlots / 2;

    struct Slot
    {
        const char *text = nullptr; // null: free
        std::uint32_t size = 0;
        std::uint32_t string = 0; // index into the table's strings
        bool promoted = false;    // made permanent, or tried to be
    };

    // The table of one document. A thread's table is kept for its next document, emptied
    // slot by slot: a new one per document meant a 96 KiB block from the heap each time,
    // which made the heap merge every small free block it held. A document read while
    // another is being read (on the same thread) gets a table of its own.
    struct Table
    {
        std::vector<Slot> slots;
        std::vector<QString> strings;
        std::vector<std::uint32_t> used; // slots taken, to empty them
        bool busy = false;
    };

    static Table &threadTable()
    {
        thread_local Table table;
        return table;
    }

    Table &table()
    {
        if (!m_table) {
            Table &kept = threadTable();
            if (!kept.busy) {
                kept.busy = true;
                m_table = &kept;
            } else {
                m_own = std::make_unique<Table>();
                m_table = m_own.get();
            }
            if (m_table->slots.empty()) {
                m_table->slots.resize(kSlots);
                m_table->strings.reserve(kMaxFill);
                m_table->used.reserve(kMaxFill);
            }
        }
        return *m_table;
    }

    QString lookup(std::string_view text, std::uint64_t hash, bool promote, bool *shared = nullptr)
    {
        Table &t = table();
        const auto size = static_cast<std::uint32_t>(text.size());
        for (size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            Slot &slot = t.slots[i];
            if (!slot.text) {
                if (t.strings.size() >= kMaxFill) {
                    if (shared)
                        *shared = false;
                    return toQString(text); // full: stop sharing rather than slow down
                }
                slot.text = text.data();
                slot.size = size;
                slot.string = static_cast<std::uint32_t>(t.strings.size());
                t.used.push_back(static_cast<std::uint32_t>(i));
                t.strings.push_back(toQString(text));
                return t.strings.back();
            }
            if (slot.size == size && sameBytes(slot.text, text.data(), size)) {
                QString &shared = t.strings[slot.string];
                if (promote && !slot.promoted) {
                    // A repeat: from now on a permanent text, in this document and later ones.
                    slot.promoted = true;
                    if (const auto p = PermanentTexts::instance().get(text, false)) {
                        m_permanent.insert(hash, *p, text.size());
                        shared = p->text;
                    }
                }
                return shared;
            }
        }
    }

public:
    StringCache() = default;
    StringCache(const StringCache &) = delete;
    StringCache &operator=(const StringCache &) = delete;
    ~StringCache()
    {
        if (!m_table || m_own)
            return;
        // The slots point into this document's text: empty them for the next one.
        for (const std::uint32_t i : m_table->used)
            m_table->slots[i] = Slot{};
        m_table->used.clear();
        m_table->strings.clear();
        m_table->busy = false;
    }

private:
    PermanentCache &m_permanent = PermanentCache::local();
    RecentTexts &m_recent = RecentTexts::local();
    Table *m_table = nullptr;
    std::unique_ptr<Table> m_own;
};

// The keys of a record stream repeat in the same order in every object: the key at a place
// (depth, position in its object) is most often the one that was there last time. A thread's
// table of those keys, each a permanent text, lets a key be taken with one comparison instead
// of a hash and a probe; a miss goes through the caches and takes the place.
class KeyPredictions
{
public:
    static constexpr size_t kDepths = 8;
    static constexpr size_t kPositions = 32;

    static KeyPredictions &local()
    {
        thread_local KeyPredictions predictions;
        return predictions;
    }

    // The hit is taken inline; a record's keys almost always hit. A hit is the place's own
    // text, which stays as it is while the value under the key is read (its nested objects
    // are deeper, so they take other places); a miss is made in owned.
    [[gnu::always_inline]] const QString &key(StringCache &strings, std::string_view text,
                                              size_t depth, size_t position, bool &shared,
                                              QString &owned)
    {
        if (depth < kDepths && position < kPositions) [[likely]] {
            const Place &place = m_places[depth * kPositions + position];
            if (place.size == text.size() && place.utf8 &&
                sameBytes(place.utf8, text.data(), text.size())) [[likely]] {
                shared = true;
                return place.text;
            }
        }
        owned = miss(strings, text, depth, position, shared);
        return owned;
    }

private:
    [[gnu::noinline]] QString miss(StringCache &strings, std::string_view text, size_t depth,
                                   size_t position, bool &shared)
    {
        if (depth >= kDepths || position >= kPositions)
            return strings.key(text, shared);
        Place &place = m_places[depth * kPositions + position];
        const char *permanent = nullptr;
        QString key = strings.key(text, shared, &permanent);
        if (permanent) {
            place.utf8 = permanent;
            place.size = text.size();
            place.text = key;
        }
        return key;
    }

    // Only permanent texts: they outlive every document, so a place never dangles.
    struct Place
    {
        const char *utf8 = nullptr;
        size_t size = 0;
        QString text;
    };
    std::array<Place, kDepths * kPositions> m_places;
};

// Builds the value from simdjson's tape: one 64-bit word per value (its kind in the top
// byte), a second word for numbers, containers ending at the index their first word holds,
// texts as offsets into the document's string buffer (a 32-bit length, then the bytes).
// Reading the words directly lets a scalar be made inside its container's loop; only
// nested containers take a call of their own.
class TapeBuilder
{
public:
    TapeBuilder(const simdjson::dom::document &doc, JsonParseOptions options)
        : m_tape(doc.tape.get())
        , m_buffer(doc.string_buf.get())
        , m_options(options)
    {}

    // The document's root, which is the tape's second word.
    JsonValue build()
    {
        JsonValue out;
        value(1, IntoSlot{out});
        return out;
    }

private:
    // Where a value goes: each is handed what a JsonValue is made from.
    struct IntoSlot
    {
        JsonValue &slot;
        template <class... Args>
        [[gnu::always_inline]] void operator()(Args &&...args) const
        {
            slot = JsonValue(std::forward<Args>(args)...);
        }
    };
    struct IntoList
    {
        JsonList &list;
        template <class... Args>
        [[gnu::always_inline]] void operator()(Args &&...args) const
        {
            list.emplace_back(std::forward<Args>(args)...);
        }
    };
    struct IntoMap
    {
        JsonMap &map;
        const QString &key;
        template <class... Args>
        [[gnu::always_inline]] void operator()(Args &&...args) const
        {
            map.emplace(key, std::forward<Args>(args)...);
        }
    };

    std::string_view text(std::uint64_t word) const
    {
        const std::uint8_t *at = m_buffer + (word & simdjson::internal::JSON_VALUE_MASK);
        std::uint32_t size;
        std::memcpy(&size, at, sizeof size);
        return std::string_view(reinterpret_cast<const char *>(at) + sizeof size, size);
    }

    std::uint64_t next(size_t i) const { return m_tape[i + 1]; }

    // Hands put the value at tape index i; answers the index after it.
    template <class Put>
    [[gnu::always_inline]] size_t value(size_t i, const Put &put)
    {
        const std::uint64_t word = m_tape[i];
        switch (static_cast<char>(word >> 56)) {
        case '"':
            put(m_strings.value(text(word)));
            return i + 1;
        case 'l':
            put(static_cast<qint64>(next(i)));
            return i + 2;
        case 'u':
            // Beyond the signed range: kept as a real, the nearest the value type can hold.
            put(static_cast<double>(next(i)));
            return i + 2;
        case 'd':
            put(std::bit_cast<double>(next(i)));
            return i + 2;
        case 't':
            put(true);
            return i + 1;
        case 'f':
            put(false);
            return i + 1;
        case '{':
            object(i, put);
            return static_cast<std::uint32_t>(word);
        case '[':
            array(i, put);
            return static_cast<std::uint32_t>(word);
        default: // 'n'
            put();
            return i + 1;
        }
    }

    // A value given again under a key already read (the last one wins, in the first one's
    // place); rare, so not inlined.
    [[gnu::noinline]] size_t replace(size_t i, JsonValue &old) { return value(i, IntoSlot{old}); }

    template <class Put>
    [[gnu::noinline]] void object(size_t i, const Put &put)
    {
        const std::uint64_t word = m_tape[i];
        const size_t end = static_cast<std::uint32_t>(word) - 1; // the closing word
        const size_t n = (word >> 32) & simdjson::internal::JSON_COUNT_MASK;
        auto map = detail::makeJsonMapWithRoom(n);
        // Duplicate keys are rare but legal. Equal shared keys are the same string, so their
        // data pointers tell them apart; a mask of those pointers skips the scan for almost
        // every key. Keys that are not shared are never equal to shared ones and are compared
        // by their text.
        const void *seen[kScanLimit];
        std::uint64_t mask = 0;
        size_t count = 0;
        const size_t depth = m_depth++;
        for (size_t at = i + 1; at < end;) {
            bool shared = false;
            QString owned;
            const QString &key =
                m_predictions.key(m_strings, text(m_tape[at]), depth, count, shared, owned);
            ++at;
            const void *id = shared ? key.constData() : nullptr;
            size_t place = count;
            if (count >= kScanLimit) [[unlikely]] {
                place = static_cast<size_t>(map->indexOf(key));
                if (place != static_cast<size_t>(-1)) {
                    at = replace(at, (map->begin() + static_cast<qsizetype>(place))->second);
                    continue;
                }
                ++count;
                at = value(at, IntoMap{*map, key});
                continue;
            }
            if (id) {
                const std::uint64_t bit =
                    std::uint64_t(1)
                    << ((reinterpret_cast<std::uintptr_t>(id) * 0x9E3779B97F4A7C15ull) >> 58);
                if (mask & bit) {
                    place = 0;
                    while (place < count && seen[place] != id)
                        ++place;
                }
                mask |= bit;
            } else {
                place = 0;
                while (place < count && (seen[place] || map->entries()[place].first != key))
                    ++place;
            }
            if (place < count) [[unlikely]] {
                at = replace(at, (map->begin() + static_cast<qsizetype>(place))->second);
                continue;
            }
            seen[count++] = id;
            at = value(at, IntoMap{*map, key});
        }
        --m_depth;
        if (m_options.wrapMaps)
            put(JsonObjectV2::fromMap(JsonValue(std::move(map)), false));
        else
            put(std::move(map));
    }

    template <class Put>
    [[gnu::noinline]] void array(size_t i, const Put &put)
    {
        const std::uint64_t word = m_tape[i];
        const size_t end = static_cast<std::uint32_t>(word) - 1;
        auto list = makeJsonList();
        list->reserve((word >> 32) & simdjson::internal::JSON_COUNT_MASK);
        // A list is a level of its own: the objects in a list of records do not take the
        // places of the keys of their parent's other objects.
        ++m_depth;
        for (size_t at = i + 1; at < end;)
            at = value(at, IntoList{*list});
        --m_depth;
        put(std::move(list));
    }

    static constexpr size_t kScanLimit = 32;

    const std::uint64_t *m_tape;
    const std::uint8_t *m_buffer;
    JsonParseOptions m_options;
    StringCache m_strings;
    KeyPredictions &m_predictions = KeyPredictions::local();
    size_t m_depth = 0; // of the objects and lists being read
};

// Asks for huge pages for the untouched block at p where it is large enough to be a mapping
// of its own: glibc maps each block of 32 MiB or more by itself (its mmap threshold never
// rises past that), unless a free stretch of its heap already holds it; there the advice
// gives that stretch huge pages, which the heap then reuses like any other. Whole 2 MiB pages
// inside the block only. Where the kernel gives no huge pages the advice changes nothing.
// Sanitizer builds keep small pages.
void adviseHugePages([[maybe_unused]] void *p)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__) &&              \
    !defined(__SANITIZE_THREAD__)
    constexpr size_t kOwnMappingBytes = size_t(32) << 20;
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const size_t bytes = p ? ::malloc_usable_size(p) : 0;
    if (bytes < kOwnMappingBytes)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
}

// The parser and the padded copy of the text are kept for the next document: fresh large
// blocks per parse would cost more than the copy. After a large document they are dropped
// once only small ones have followed for a second, like the pools' spare chunks.
struct ParseBuffers
{
    // A text larger than this is large: its buffers are made for huge pages, and dropped
    // after it once only smaller texts have followed for a second.
    static constexpr size_t kLargeBytes = size_t(4) << 20;

    std::unique_ptr<simdjson::dom::parser> parser;
    std::unique_ptr<char[]> text;
    size_t capacity = 0;
    std::chrono::steady_clock::time_point lastLarge{};
    bool madeForText = false; // the tape and strings were made for this text, untouched

    // Whether the padding that simdjson reads past the end (never writes, and its content
    // does not change the result) lies in the page of the text's last byte: memory is mapped
    // a page at a time, so those reads cannot fault, and the text need not be copied (the
    // copy of a large text cost a fifth of a first parse, in fresh pages). Sanitizer builds
    // always copy, since the reads lie outside the text's own block.
    static bool paddingReadable(std::string_view utf8)
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        return false;
#else
        constexpr std::uintptr_t kPage = 4096; // the smallest page of the supported systems
        if (utf8.empty())
            return false;
        const auto last = reinterpret_cast<std::uintptr_t>(utf8.data()) + utf8.size() - 1;
        return last / kPage == (last + simdjson::SIMDJSON_PADDING) / kPage;
#endif
    }

    // The largest text the kept buffers are sized for.
    size_t textCapacity() const
    {
        const size_t copy =
            capacity > simdjson::SIMDJSON_PADDING ? capacity - simdjson::SIMDJSON_PADDING : 0;
        return parser ? std::max({copy, parser->capacity(), parser->doc.capacity()}) : copy;
    }

    // The buffers of a large text go once idleFor has passed since it. (The parser's own
    // buffers count too: a large text parsed in place leaves no copy behind, but a parser
    // sized for it, most of it in use.)
    void trim(std::chrono::steady_clock::time_point now,
              std::chrono::steady_clock::duration idleFor)
    {
        if (textCapacity() > kLargeBytes && now - lastLarge >= idleFor) {
            parser.reset();
            text.reset();
            capacity = 0;
        }
    }

    // simdjson sizes its buffers by the text (the tape alone takes 8 bytes per byte of text,
    // most of it never touched). For a large text they are made here, before the parse, so
    // that the kernel can back them with huge pages: one fault per 2 MiB rather than 512.
    // Smaller texts, and texts the parser has room for, leave this to the parser as before,
    // and so does a failure here: the parse tries again and reports it.
    void reserve(size_t bytes)
    {
        madeForText = false;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        if (bytes <= kLargeBytes || bytes > parser->max_capacity())
            return;
        if (parser->doc.capacity() < bytes && parser->doc.allocate(bytes) == simdjson::SUCCESS) {
            adviseHugePages(parser->doc.tape.get());
            adviseHugePages(parser->doc.string_buf.get());
            madeForText = true;
        }
        if (parser->capacity() < bytes &&
            parser->allocate(bytes, parser->max_depth()) == simdjson::SUCCESS)
            adviseHugePages(parser->implementation->structural_indexes.get());
#else
        (void)bytes;
#endif
    }

    // For a large text, the pages its parse writes after simdjson's first stage, filled in
    // meanwhile: the tape and strings where they were just made (each block is larger than
    // the text; the text's size of each is about what records use: 1.3 and 1.0 bytes per
    // byte), then the pool chunks of its tree (records take about 4 bytes of pool memory
    // per byte of text: 82 MB for 21 MB).
    void fillAhead(std::optional<detail::JsonPageFill> &fill, size_t bytes) const
    {
        if (bytes <= kLargeBytes)
            return;
        constexpr size_t kTreeBytesPerByte = 4;
        using Range = detail::JsonPageFill::Range;
        const Range tape = madeForText ? Range{parser->doc.tape.get(), bytes} : Range{};
        const Range strings = madeForText ? Range{parser->doc.string_buf.get(), bytes} : Range{};
        fill.emplace(kTreeBytesPerByte * bytes, std::initializer_list<Range>{tape, strings});
    }

    // The text where simdjson may read it (utf8 itself or a padded copy), and a parser with
    // room for it.
    const char *prepare(std::string_view utf8)
    {
        const auto now = std::chrono::steady_clock::now();
        if (utf8.size() > kLargeBytes)
            lastLarge = now;
        else
            trim(now, std::chrono::seconds(1));
        if (!parser)
            parser = std::make_unique<simdjson::dom::parser>();
        reserve(utf8.size());
        if (paddingReadable(utf8))
            return utf8.data();
        const size_t needed = utf8.size() + simdjson::SIMDJSON_PADDING;
        if (needed > capacity) {
            capacity = std::max(needed, capacity + capacity / 2);
            text = std::make_unique_for_overwrite<char[]>(capacity);
            adviseHugePages(text.get());
        }
        // An empty view may have no data at all: memcpy must not see its null pointer.
        if (!utf8.empty())
            std::memcpy(text.get(), utf8.data(), utf8.size());
        std::memset(text.get() + utf8.size(), 0, simdjson::SIMDJSON_PADDING);
        return text.get();
    }
};

ParseBuffers &parseBuffers()
{
    // One UI thread; other threads get their own.
    thread_local ParseBuffers buffers;
    return buffers;
}

[[noreturn]] void throwParseError(simdjson::error_code code)
{
    throw JsonParseError(std::string("FormatException: ") + simdjson::error_message(code));
}

} // namespace

JsonValue jsonValueFromDom(simdjson::dom::element element, JsonParseOptions options)
{
    // The builder reads a whole document's tape, which an element does not give access to:
    // the element's compact text (numbers in forms that read back exactly) is parsed
    // instead. Nothing reads records this way; parseJson does not.
    return parseJson(std::string_view(simdjson::minify(element)), options);
}

JsonValue parseJson(QByteArrayView utf8, JsonParseOptions options)
{
    return parseJson(std::string_view(utf8.data(), static_cast<size_t>(utf8.size())), options);
}

JsonValue parseJson(std::string_view utf8, JsonParseOptions options)
{
    // simdjson reads a little past the end, so the text goes into a padded buffer.
    jsonPoolTrim(std::chrono::seconds(1));
    ParseBuffers &buffers = parseBuffers();
    const char *padded = buffers.prepare(utf8);
    std::optional<detail::JsonPageFill> fill;
    buffers.fillAhead(fill, utf8.size());
    simdjson::dom::element root;
    const simdjson::error_code code = buffers.parser->parse(padded, utf8.size(), false).get(root);
    if (code != simdjson::SUCCESS)
        throwParseError(code);
    return TapeBuilder(buffers.parser->doc, options).build();
}

size_t jsonParseBufferCapacity()
{
    return parseBuffers().textCapacity();
}

void jsonParseTrim(std::chrono::steady_clock::duration idleFor)
{
    parseBuffers().trim(std::chrono::steady_clock::now(), idleFor);
}

JsonValue parseJson(const QString &text, JsonParseOptions options)
{
    return parseJson(QByteArrayView(text.toUtf8()), options);
}

namespace {

class OnDemandBuilder
{
public:
    explicit OnDemandBuilder(JsonParseOptions options)
        : m_options(options)
    {}

    JsonValue build(simdjson::ondemand::value v)
    {
        using simdjson::ondemand::json_type;
        json_type t;
        check(v.type().get(t));
        switch (t) {
        case json_type::object: {
            simdjson::ondemand::object object;
            check(v.get_object().get(object));
            auto map = makeJsonMap();
            for (auto field : object) {
                std::string_view key;
                check(field.unescaped_key().get(key));
                QString k = m_strings.key(key);
                simdjson::ondemand::value fv;
                check(field.value().get(fv));
                map->set(k, build(fv));
            }
            if (m_options.wrapMaps)
                return JsonValue(JsonObjectV2::fromMap(JsonValue(std::move(map)), false));
            return JsonValue(std::move(map));
        }
        case json_type::array: {
            simdjson::ondemand::array array;
            check(v.get_array().get(array));
            auto list = makeJsonList();
            for (auto item : array) {
                simdjson::ondemand::value iv;
                check(item.get(iv));
                list->push_back(build(iv));
            }
            return JsonValue(std::move(list));
        }
        case json_type::string: {
            std::string_view s;
            check(v.get_string().get(s));
            return JsonValue(m_strings.value(s));
        }
        case json_type::number: {
            simdjson::ondemand::number n;
            check(v.get_number().get(n));
            switch (n.get_number_type()) {
            case simdjson::ondemand::number_type::signed_integer:
                return JsonValue(static_cast<qint64>(n.get_int64()));
            case simdjson::ondemand::number_type::unsigned_integer:
                return JsonValue(static_cast<double>(n.get_uint64()));
            case simdjson::ondemand::number_type::floating_point_number:
                return JsonValue(n.get_double());
            }
            return JsonValue();
        }
        case json_type::boolean: {
            bool b = false;
            check(v.get_bool().get(b));
            return JsonValue(b);
        }
        case json_type::null:
            return JsonValue();
        }
        return JsonValue();
    }

private:
    static void check(simdjson::error_code code)
    {
        if (code != simdjson::SUCCESS)
            throwParseError(code);
    }

    JsonParseOptions m_options;
    StringCache m_strings;
};

} // namespace

JsonValue jsonValueFromOnDemand(simdjson::ondemand::value value, JsonParseOptions options)
{
    return OnDemandBuilder(options).build(value);
}

} // namespace zt
