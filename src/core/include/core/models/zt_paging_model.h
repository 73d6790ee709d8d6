#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <QList>

#include <span>

namespace zt {

// Cuts the filtered ids of a list into pages and says which page numbers a pager offers. The
// list's pager fills it (setData), the toolbar's pager and page-size select move it. A page is
// a slice of the filtered ids, never a copy of them. Listeners hear of a change in a deferred
// task after the step that made it, once per step that changed what a pager shows.
class ZTPagingModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    // take 0 or less: one page holding every filtered id.
    explicit ZTPagingModel(int pagingLimit, int take = 0, QObject *parent = nullptr);

    // Takes the three lists when any of them differs (element by element: equal ids in another
    // order are a change), keeping the current page where it still exists; false when all are
    // equal, and then nothing is told.
    bool setData(QList<qint64> filteredIds, QList<qint64> filteredVersions,
                 QList<qint64> unfilteredIds);

    int take() const { return m_take; }
    void setTake(int take);
    // Only to an existing page other than the current one.
    void gotoPage(int page);
    void gotoFirstPage() { gotoPage(0); }
    void gotoPreviousPage() { gotoPage(m_currentPage - 1); }
    void gotoNextPage() { gotoPage(m_currentPage + 1); }
    void gotoLastPage() { gotoPage(m_pageCount - 1); }
    // The page holding the id among the filtered ids, or -1 (always -1 without paging).
    int findPageContaining(qint64 id) const;

    bool isUnfilteredEmpty() const { return m_unfiltered.isEmpty(); }
    bool isFilteredEmpty() const { return m_filtered.isEmpty(); }

    int pagingLimit() const { return m_pagingLimit; }
    int offset() const { return m_offset; }
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    const QList<qint64> &unfilteredIds() const { return m_unfiltered; }
    const QList<qint64> &filteredIds() const { return m_filtered; }
    const QList<qint64> &filteredVersions() const { return m_versions; }
    // Views into the filtered lists, valid until the next setData.
    std::span<const qint64> pageIds() const;
    std::span<const qint64> pageVersions() const;
    QList<qint64> pageIdList() const;
    const QList<int> &pageNumbers() const { return m_pageNumbers; }

private:
    // Recomputes the page; tells the listeners when what a pager shows changed, or when forced.
    bool update(bool force = false);
    QList<int> pagingLimitNumbers() const;

    int m_pagingLimit;
    int m_take;
    int m_offset = 0;
    int m_pageCount = 0;
    int m_currentPage = -1;
    int m_pageLength = 0;
    QList<qint64> m_unfiltered;
    QList<qint64> m_filtered;
    QList<qint64> m_versions;
    QList<int> m_pageNumbers;
};

} // namespace zt
