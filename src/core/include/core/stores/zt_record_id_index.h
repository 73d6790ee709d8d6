#pragma once

#include <QtGlobal>

#include <vector>

namespace zt {

// The record stores' id -> slot index: one flat table with the id and the slot side by side,
// linear probing and removal by shifting back (no tombstones). A look-up of an id that is not
// in the cache touches one entry, where a node-based hash touches its bucket and then its node:
// each push looks up a record that is seldom in the processor's cache.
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

    size_t home(qint64 id) const
    {
        // Ids are often consecutive: the multiplication spreads them over the table.
        return size_t((quint64(id) * 0x9E3779B97F4A7C15ULL) >> m_shift) & m_mask;
    }
    void grow();

    std::vector<Entry> m_entries;
    size_t m_mask = 0;
    int m_shift = 64;
    qsizetype m_size = 0;
};

} // namespace zt
