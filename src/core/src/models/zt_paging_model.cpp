/*
 * Cuts a list of filtered ids into pages and tells listeners when the page or the pager changes.
 * setData(), setTake() and gotoPage() each change an input and then call update(), which works out
 * page count, current page, offset, length and pager numbers together, since the readers such as
 * pageIds() rely on them matching. Pages count from 0, and a take of 0 or less puts all ids on one
 * page.
 */
#include "core/models/zt_paging_model.h"

#include "pkg_core/list_extension.h"
#include "pkg_core/zt_microtask.h"

#include <QPointer>

#include <algorithm>

namespace zt {

ZTPagingModel::ZTPagingModel(int pagingLimit, int take, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_pagingLimit(pagingLimit)
    , m_take(take)
{
    update();
}

bool ZTPagingModel::setData(QList<qint64> filteredIds, QList<qint64> filteredVersions,
                            QList<qint64> unfilteredIds)
{
    using ListExtension::equalElements;
    if (equalElements(filteredIds, m_filtered) && equalElements(filteredVersions, m_versions) &&
        equalElements(unfilteredIds, m_unfiltered))
        return false;
    m_filtered = std::move(filteredIds);
    m_versions = std::move(filteredVersions);
    m_unfiltered = std::move(unfilteredIds);
    update(true);
    return true;
}

void ZTPagingModel::setTake(int take)
{
    if (take == m_take)
        return;
    m_take = take;
    update(true); // the page size is part of what a pager shows
}

void ZTPagingModel::gotoPage(int page)
{
    if (page < 0 || page >= m_pageCount || page == m_currentPage)
        return;
    m_currentPage = page;
    update();
}

int ZTPagingModel::findPageContaining(qint64 id) const
{
    // Without paging the answer is -1 even for an id that is present, which also keeps a take of 0
    // out of the division below. With a take of 10, index 23 lies on page 2.
    if (m_take <= 0)
        return -1;
    const qsizetype at = m_filtered.indexOf(id);
    return at < 0 ? -1 : int(at / m_take);
}

std::span<const qint64> ZTPagingModel::pageIds() const
{
    const qsizetype length = std::clamp<qsizetype>(m_filtered.size() - m_offset, 0, m_pageLength);
    return std::span<const qint64>(
        m_filtered.constData() + std::min<qsizetype>(m_offset, m_filtered.size()), size_t(length));
}

std::span<const qint64> ZTPagingModel::pageVersions() const
{
    // The versions leave out records the store no longer holds, so they may be fewer.
    const qsizetype from = std::min<qsizetype>(m_offset, m_versions.size());
    const qsizetype length = std::min<qsizetype>(m_versions.size() - from, m_pageLength);
    return std::span<const qint64>(m_versions.constData() + from, size_t(length));
}

QList<qint64> ZTPagingModel::pageIdList() const
{
    // A page of every filtered id (no paging) shares their storage instead of copying it.
    if (m_offset == 0 && m_pageLength >= m_filtered.size())
        return m_filtered;
    const std::span<const qint64> ids = pageIds();
    return QList<qint64>(ids.begin(), ids.end());
}

bool ZTPagingModel::update(bool force)
{
    // Without new data (setData forces) the page's ids follow from its offset and length, so
    // comparing those compares the page.
    const int pageCount = m_pageCount;
    const int currentPage = m_currentPage;
    const int offset = m_offset;
    const int length = m_pageLength;
    const QList<int> numbers = m_pageNumbers;

    const int filtered = int(m_filtered.size());
    if (m_take > 0) {
        // Rounds up: 21 ids at 10 a page give (21 + 9) / 10 = 3 pages, the last with offset 20 and
        // length 1. No ids at all still give one empty page.
        m_pageCount = std::max(1, (filtered + m_take - 1) / m_take);
        if (m_currentPage < 0)
            m_currentPage = 0;
        // When the data shrinks, the current page falls back to the last one left, before the
        // offset is taken from it.
        m_currentPage = std::min(m_currentPage, m_pageCount - 1);
        m_offset = m_take * m_currentPage;
        m_pageLength = std::clamp(filtered - m_offset, 0, m_take);
        m_pageNumbers = pagingLimitNumbers();
    } else {
        m_pageCount = 1;
        m_currentPage = 0;
        m_offset = 0;
        m_pageLength = filtered;
        m_pageNumbers = {0};
    }

    const bool same = pageCount == m_pageCount && currentPage == m_currentPage &&
                      offset == m_offset && length == m_pageLength &&
                      ListExtension::equalElements(numbers, m_pageNumbers);
    if (same && !force)
        return false;
    // Listeners are told in a later microtask, and the model may be deleted by then; the guarded
    // pointer turns that case into no call.
    QPointer<ZTPagingModel> self(this);
    scheduleMicrotask([self] {
        if (self)
            self->notifyListeners();
    });
    return true;
}

QList<int> ZTPagingModel::pagingLimitNumbers() const
{
    QList<int> numbers;
    if (m_pagingLimit < m_pageCount) {
        // The window is centred on the current page: with 20 pages, a limit of 5 and page 10 it
        // runs from 8 to 12. Near the end it is pushed back to stay full, so page 19 gives 15 to
        // 19.
        int start = std::max(0, m_currentPage - m_pagingLimit / 2);
        if (m_pageCount < m_pagingLimit + start)
            start = m_pageCount - m_pagingLimit;
        for (int i = 0; i < m_pagingLimit; ++i)
            numbers.append(start + i);
    } else {
        for (int i = 0; i < m_pageCount; ++i)
            numbers.append(i);
    }
    return numbers;
}

} // namespace zt
