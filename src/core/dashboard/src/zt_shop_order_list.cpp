#include "core/dashboard/zt_shop_order_list.h"

#include "l10n/corvane_text.h"
#include "pkg_core/string_extension.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zt {

namespace {

QString foldedText(const QString &text)
{
    return StringExtension::removeDiacritics(text).toCaseFolded();
}

// The row's text form, every key and value: a search for "true" finds the flags too.
QString rowText(const ZTShopOrderList::Row &row)
{
    const QJsonObject object{{QStringLiteral("dnaId"), row.dnaId},
                             {QStringLiteral("filiaalNummer"), row.filiaalNummer},
                             {QStringLiteral("filiaalNaam"), row.filiaalNaam},
                             {QStringLiteral("email"), row.email},
                             {QStringLiteral("orderAvailable"), row.orderAvailable},
                             {QStringLiteral("orderClosed"), row.orderClosed}};
    return foldedText(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace

ZTShopOrderList::ZTShopOrderList(QObject *parent)
    : QObject(parent)
    , m_paging(kPageNumbers, kPageSize)
{}

ZTShopOrderList::Status ZTShopOrderList::statusOf(const Row &row)
{
    if (!row.orderAvailable)
        return Status::available;
    return row.orderClosed ? Status::ordered : Status::open;
}

QString ZTShopOrderList::translation(Status status, const SharedText &texts)
{
    const auto &own = static_cast<const CorvaneText &>(texts);
    switch (status) {
    case Status::all:
        return own.weekMailStatusAll();
    case Status::ordered:
        return own.weekMailStatusOrdered();
    case Status::open:
        return own.weekMailStatusOpen();
    case Status::available:
        break;
    }
    return own.weekMailStatusAvailable();
}

void ZTShopOrderList::setRows(QList<Row> rows)
{
    m_rows = std::move(rows);
    m_texts.clear();
    m_texts.reserve(m_rows.size());
    for (const Row &row : m_rows)
        m_texts.append(rowText(row));
    const bool hadSelection = !m_selection.isEmpty();
    m_selection.clear();
    refilter();
    Q_EMIT rowsChanged();
    if (hadSelection)
        Q_EMIT selectionChanged();
}

ZTShopOrderList::Counters ZTShopOrderList::counters() const
{
    Counters counters;
    qsizetype available = 0;
    for (const Row &row : m_rows) {
        available += row.orderAvailable ? 1 : 0;
        counters.approved += row.orderClosed ? 1 : 0;
    }
    counters.open = available - counters.approved;
    counters.notOrdered = m_rows.size() - available;
    return counters;
}

qsizetype ZTShopOrderList::countOf(Status status) const
{
    if (status == Status::all)
        return m_rows.size();
    qsizetype count = 0;
    for (const Row &row : m_rows)
        count += statusOf(row) == status ? 1 : 0;
    return count;
}

void ZTShopOrderList::setStatusFilter(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    refilter();
    Q_EMIT statusFilterChanged();
}

void ZTShopOrderList::setSearch(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    m_foldedSearch = foldedText(text.trimmed());
    refilter();
}

void ZTShopOrderList::refilter()
{
    m_filtered.clear();
    for (int place = 0; place < m_rows.size(); ++place) {
        if (m_status != Status::all && statusOf(m_rows[place]) != m_status)
            continue;
        if (!m_foldedSearch.isEmpty() && !m_texts[place].contains(m_foldedSearch))
            continue;
        m_filtered.append(place);
    }
    const QList<qint64> ids(m_filtered.cbegin(), m_filtered.cend());
    QList<qint64> all;
    all.reserve(m_rows.size());
    for (int place = 0; place < m_rows.size(); ++place)
        all.append(place);
    m_paging.setData(ids, ids, all);
    m_paging.gotoFirstPage();
    Q_EMIT filteredChanged();
}

QList<int> ZTShopOrderList::pageRows() const
{
    QList<int> places;
    for (const qint64 id : m_paging.pageIds())
        places.append(int(id));
    return places;
}

void ZTShopOrderList::setSelected(int place, bool selected)
{
    if (place < 0 || place >= m_rows.size() || isSelected(place) == selected)
        return;
    if (selected)
        m_selection.append(place);
    else
        m_selection.removeOne(place);
    Q_EMIT selectionChanged();
}

void ZTShopOrderList::setFilteredSelected(bool selected)
{
    bool changed = false;
    for (const int place : m_filtered) {
        if (isSelected(place) == selected)
            continue;
        if (selected)
            m_selection.append(place);
        else
            m_selection.removeOne(place);
        changed = true;
    }
    if (changed)
        Q_EMIT selectionChanged();
}

std::optional<bool> ZTShopOrderList::filteredSelection() const
{
    qsizetype selected = 0;
    for (const int place : m_filtered)
        selected += isSelected(place) ? 1 : 0;
    if (selected == 0)
        return false;
    if (selected == m_filtered.size())
        return true;
    return std::nullopt;
}

qint64 ZTShopOrderList::firstSelectedDnaId() const
{
    return m_selection.isEmpty() ? 0 : m_rows.at(m_selection.first()).dnaId;
}

} // namespace zt
