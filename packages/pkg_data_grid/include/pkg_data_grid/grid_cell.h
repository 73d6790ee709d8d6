#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zt {

// A cell's size in characters and lines, which picks the rows the grid measures.
struct GridEstimate
{
    int characters = 1; // of the whole text
    int lines = 1;      // the text split at "\n"
    bool operator==(const GridEstimate &) const = default;
};

// What the data grid needs of a cell: its plain text (never markup) and its estimate, both
// made once when the cell is made.
class IGridCell
{
public:
    virtual ~IGridCell() = default;
    virtual const QString &text() const = 0;
    virtual GridEstimate estimate() const = 0;
};

// A cell of a value's text form ("" for no value).
class GridCell final : public IGridCell
{
public:
    explicit GridCell(QString text);
    // A null value has no text; its estimate is one character and one line.
    explicit GridCell(const QVariant &value);

    const QString &text() const override { return m_text; }
    GridEstimate estimate() const override { return m_estimate; }

private:
    QString m_text;
    GridEstimate m_estimate;
};

using GridCellPtr = std::shared_ptr<const IGridCell>;
using GridRow = QList<GridCellPtr>;

// One GridCell per text, rows in the given order.
QList<GridRow> gridRowsOf(const QList<QStringList> &texts);

} // namespace zt
