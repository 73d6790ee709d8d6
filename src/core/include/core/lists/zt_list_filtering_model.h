#pragma once

#include "core/stores/i_record_provider.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QList>

#include <array>
#include <functional>

namespace zt {

// A list filter: the records that pass, in their order.
template <class T>
using ZTListFilter = std::function<QList<RecordPtr<T>>(const QList<RecordPtr<T>> &)>;

// The list filters an owner hands to its record list: up to four, applied in slot order by
// the list's pager. Slot 1 holds the field filter rows (or a screen's own filter), slot 2 the
// search box or a dialog's file filter, slot 3 a selection dialog's fixed filter, slot 4 the
// campaign's ordered filter. Every setter notifies; a filter handed in must not depend on the
// control that made it (it may outlive it).
template <class T>
class ZTListFilteringModel final : public ZTChangeNotifier
{
public:
    using Filter = ZTListFilter<T>;

    void setListFilterImpl1(Filter filter) { set(0, std::move(filter)); }
    void setListFilterImpl2(Filter filter) { set(1, std::move(filter)); }
    void setListFilterImpl3(Filter filter) { set(2, std::move(filter)); }
    void setListFilterImpl4(Filter filter) { set(3, std::move(filter)); }

    // The four slots in slot order, empty ones included: a copy, so that a chain run over it
    // is not changed by a setter called meanwhile.
    QList<Filter> asList() const { return QList<Filter>(m_slots.begin(), m_slots.end()); }

    // Told the records a list is about to filter, before its filters run; setting one notifies
    // nothing. A search box works out their searchable texts while the window is idle, so that
    // its first text only compares. The watcher must not depend on the control that set it.
    using Watcher = std::function<void(const QList<RecordPtr<T>> &)>;
    void setRecordsWatcher(Watcher watcher) { m_watcher = std::move(watcher); }
    const Watcher &recordsWatcher() const { return m_watcher; }
    void recordsListed(const QList<RecordPtr<T>> &records) const
    {
        if (m_watcher)
            m_watcher(records);
    }

private:
    void set(size_t slot, Filter filter)
    {
        m_slots[slot] = std::move(filter);
        notifyListeners();
    }

    std::array<Filter, 4> m_slots;
    Watcher m_watcher;
};

} // namespace zt
