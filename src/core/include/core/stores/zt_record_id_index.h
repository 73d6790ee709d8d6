#pragma once

#include <QtGlobal>

#include <new>
#include <vector>

namespace zt {

// An allocator that starts its storage on a cache line, so that elements sized to a line (or
// groups of them) are each one line, not two halves: a store's look-ups each read an element
// that is seldom in the processor's cache.
template <class T>
struct ZTLineAligned
{
    using value_type = T;
    static constexpr std::align_val_t kLine{64};
    ZTLineAligned() = default;
    template <class U>
    ZTLineAligned(const ZTLineAligned<U> &)
    {}
    T *allocate(size_t n) { return static_cast<T *>(::operator new(n * sizeof(T), kLine)); }
    void deallocate(T *p, size_t) { ::operator delete(p, kLine); }
    template <class U>
    bool operator==(const ZTLineAligned<U> &) const
    {
        return true;
    }
};

// The record stores' id -> slot index: one flat table with the id and the slot side by side,
// linear probing and removal by shifting back (no tombstones). A look-up of an id that is not
// in the cache touches one entry, where a node-based hash touches its bucket and then its node:
// each push looks up a record that is seldom in the processor's cache. Four consecutive ids
// share one cache line of the table (the server hands out ids in sequence: a burst of created
// files, their deleted pushes, a folder's records), and the groups of four are spread over it.
class ZTRecordIdIndex final
{
public:
    // The slot of the id, or -1.
    qsizetype find(qint64 id) const
    {
        if (m_entries.empty())
            return -1;
        for (size_t at = home(id);; at = (at + 1) & m_mask) {
            const Entry &entry = m_entries[at];
            if (entry.slot < 0)
                return -1;
            if (entry.id == id)
                return entry.slot;
        }
    }
    bool contains(qint64 id) const { return find(id) >= 0; }
    // Sets the id's slot, adding the id when it is not there.
    void insert(qint64 id, qsizetype slot);
    // False when the id was not there.
    bool erase(qint64 id);
    void clear();
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The entries the table holds room for.
    qsizetype capacity() const { return qsizetype(m_entries.size()); }

private:
    struct Entry
    {
        qint64 id = 0;
        qsizetype slot = -1; // -1: empty
    };

    static constexpr int kGroupBits = 2; // four entries of 16 bytes: one cache line

    size_t home(qint64 id) const
    {
        // The multiplication spreads the groups of consecutive ids over the table; the low
        // bits keep an id's place in its group's line.
        const quint64 group = quint64(id) >> kGroupBits;
        const quint64 spread = (group * 0x9E3779B97F4A7C15ULL) >> m_groupShift;
        return size_t((spread << kGroupBits) | (quint64(id) & ((1U << kGroupBits) - 1))) & m_mask;
    }
    void grow();

    std::vector<Entry, ZTLineAligned<Entry>> m_entries;
    size_t m_mask = 0;
    int m_groupShift = 63; // 64 less the bits of a group's number in the table
    qsizetype m_size = 0;
};

} // namespace zt
