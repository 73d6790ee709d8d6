#include "core/stores/zt_record_id_index.h"

#include <bit>

namespace zt {

void ZTRecordIdIndex::insert(qint64 id, qsizetype slot)
{
    Q_ASSERT(slot >= 0);
    // At most half full, so a probe stays short.
    if (size_t(m_size + 1) * 2 > m_entries.size())
        grow();
    for (size_t at = home(id);; at = (at + 1) & m_mask) {
        Entry &entry = m_entries[at];
        if (entry.slot < 0) {
            entry = Entry{id, slot};
            ++m_size;
            return;
        }
        if (entry.id == id) {
            entry.slot = slot;
            return;
        }
    }
}

bool ZTRecordIdIndex::erase(qint64 id)
{
    if (m_entries.empty())
        return false;
    size_t hole = home(id);
    for (;; hole = (hole + 1) & m_mask) {
        if (m_entries[hole].slot < 0)
            return false;
        if (m_entries[hole].id == id)
            break;
    }
    // Each later entry of the run moves into the hole unless its home lies cyclically after
    // the hole (up to the entry itself): then it would no longer be found from its home.
    for (size_t next = (hole + 1) & m_mask;; next = (next + 1) & m_mask) {
        Entry &entry = m_entries[next];
        if (entry.slot < 0)
            break;
        const size_t from = home(entry.id);
        const bool stays =
            hole <= next ? (hole < from && from <= next) : (hole < from || from <= next);
        if (!stays) {
            m_entries[hole] = entry;
            hole = next;
        }
    }
    m_entries[hole] = Entry{};
    --m_size;
    return true;
}

void ZTRecordIdIndex::clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_mask = 0;
    m_groupShift = 63;
    m_size = 0;
}

void ZTRecordIdIndex::grow()
{
    const size_t capacity = std::max<size_t>(16, m_entries.size() * 2);
    std::vector<Entry, ZTLineAligned<Entry>> old = std::move(m_entries);
    m_entries.assign(capacity, Entry{});
    m_mask = capacity - 1;
    m_groupShift = 64 - (std::countr_zero(capacity) - kGroupBits);
    m_size = 0;
    for (const Entry &entry : old) {
        if (entry.slot >= 0)
            insert(entry.id, entry.slot);
    }
}

} // namespace zt
