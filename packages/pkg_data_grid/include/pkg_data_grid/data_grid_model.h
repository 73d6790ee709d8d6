#pragma once

#include "pkg_data_grid/grid_cell.h"

#include <QAbstractTableModel>

#include <vector>

namespace zt {

// The cells of a data grid, row 0 the header. Rows shorter than the longest are padded with
// empty cells (the header too), so nothing a row holds is dropped; rows without any cell make
// a model of no rows. What the grid measures is worked out here, once, when rows are given.
class DataGridModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataGridModel(QObject *parent = nullptr);
    ~DataGridModel() override;

    // Replaces every row (a model reset).
    void setRows(QList<GridRow> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The cell's text for the display role.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Inside the bounds only.
    const IGridCell &cell(int row, int column) const
    {
        return *m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    }

    // The rows the grid measures: first the first row holding a cell of the most lines, then,
    // column by column, the first row holding that column's cell of the most characters; each
    // row once.
    const QList<int> &rowsToMeasure() const { return m_rowsToMeasure; }

private:
    std::vector<GridCellPtr> m_cells; // row by row
    int m_rows = 0;
    int m_columns = 0;
    QList<int> m_rowsToMeasure;
};

} // namespace zt
