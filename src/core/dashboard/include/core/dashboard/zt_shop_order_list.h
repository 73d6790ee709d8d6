#pragma once

#include "core/models/zt_paging_model.h"
#include "protocol/dashboard/dashboard_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

class SharedText;

// The shops of one campaign week as the week e-mail lists them: the order status of each, the
// counters, the status filter and the search, pages of 10 with three page numbers, and the
// selection. Rows are selected by their place in the loaded list, in the order they were
// ticked; rows the filter or search hides stay selected. The list goes back to the first page
// when the rows, the status filter or the search change, and only then.
class ZTShopOrderList final : public QObject
{
    Q_OBJECT
public:
    using Row = CorvaneCampaignEmailLijstDnaItem;
    enum class Status { all, ordered, open, available };

    static constexpr int kPageSize = 10;
    static constexpr int kPageNumbers = 3;

    struct Counters
    {
        qsizetype approved = 0;   // orders closed
        qsizetype open = 0;       // orders there, not closed
        qsizetype notOrdered = 0; // shops without an order
    };

    explicit ZTShopOrderList(QObject *parent = nullptr);

    static Status statusOf(const Row &row);
    static QString translation(Status status, const SharedText &texts);
    static QList<Status> statuses()
    {
        return {Status::all, Status::ordered, Status::open, Status::available};
    }

    // New rows: the selection is dropped.
    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }
    Counters counters() const;
    qsizetype countOf(Status status) const;

    Status statusFilter() const { return m_status; }
    void setStatusFilter(Status status);
    const QString &search() const { return m_search; }
    // Matches the row's JSON text, case and diacritics ignored; empty matches every row.
    void setSearch(const QString &text);
    // The fourth column (the row's status) shows only under "All".
    bool showsStatusColumn() const { return m_status == Status::all; }

    // The places of the rows that pass the status filter and the search, in the rows' order.
    const QList<int> &filtered() const { return m_filtered; }
    // The places of the rows on the current page.
    QList<int> pageRows() const;
    ZTPagingModel &paging() { return m_paging; }
    const ZTPagingModel &paging() const { return m_paging; }

    bool isSelected(int place) const { return m_selection.contains(place); }
    void setSelected(int place, bool selected);
    // Every filtered row (all pages, the search applied); the others keep their state.
    void setFilteredSelected(bool selected);
    // True when every filtered row is selected, false when none, none between.
    std::optional<bool> filteredSelection() const;
    // The selected places, in the order they were added.
    const QList<int> &selection() const { return m_selection; }
    // The first selected row's dnaId; 0 without a selection.
    qint64 firstSelectedDnaId() const;

Q_SIGNALS:
    void rowsChanged();
    void statusFilterChanged();
    void filteredChanged();
    void selectionChanged();

private:
    void refilter();

    QList<Row> m_rows;
    QStringList m_texts; // each row's JSON text, folded
    Status m_status = Status::all;
    QString m_search;
    QString m_foldedSearch;
    QList<int> m_filtered;
    QList<int> m_selection;
    ZTPagingModel m_paging;
};

} // namespace zt
