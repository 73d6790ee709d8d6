/*
 * Turns a list of possibly ragged rows into one flat, row-by-row vector of shared constant cells
 * and serves their texts to Qt views. setRows replaces the whole content inside one model reset,
 * pads what is short, and picks the few rows that stand for the largest cells. The other methods
 * only read the state it leaves behind.
 */
#include "pkg_data_grid/data_grid_model.h"

#include <algorithm>

namespace zt {

DataGridModel::DataGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

DataGridModel::~DataGridModel() = default;

void DataGridModel::setRows(QList<GridRow> rows)
{
    beginResetModel();
    qsizetype columns = 0;
    for (const GridRow &row : rows)
        columns = std::max(columns, row.size());
    m_columns = int(columns);
    // When every row is empty there are no columns, so the rows go too: two empty rows give a 0 by
    // 0 model.
    m_rows = columns == 0 ? 0 : int(rows.size());
    m_cells.clear();
    m_cells.reserve(std::size_t(m_rows) * std::size_t(m_columns));
    // Padding and null cells all share this one instance, so filling a gap costs a pointer copy
    // and no cell is ever null.
    static const GridCellPtr empty = std::make_shared<const GridCell>(QString());
    for (int r = 0; r < m_rows; ++r) {
        GridRow &row = rows[r];
        for (int c = 0; c < m_columns; ++c) {
            GridCellPtr cell = c < row.size() ? std::move(row[c]) : nullptr;
            m_cells.push_back(cell ? std::move(cell) : empty);
        }
    }

    // The estimates were made with the cells; one pass finds where the largest ones are.
    m_rowsToMeasure.clear();
    int tallestRow = 0;
    int mostLines = 0;
    std::vector<int> widestRow(std::size_t(m_columns), 0);
    std::vector<int> mostCharacters(std::size_t(m_columns), -1);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            const GridEstimate estimate = cell(r, c).estimate();
            // Only a strictly larger estimate replaces the current one, so the first row wins a
            // tie.
            if (estimate.lines > mostLines) {
                mostLines = estimate.lines;
                tallestRow = r;
            }
            if (estimate.characters > mostCharacters[std::size_t(c)]) {
                mostCharacters[std::size_t(c)] = estimate.characters;
                widestRow[std::size_t(c)] = r;
            }
        }
    }
    if (m_rows > 0) {
        m_rowsToMeasure.append(tallestRow);
        for (const int row : widestRow) {
            if (!m_rowsToMeasure.contains(row))
                m_rowsToMeasure.append(row);
        }
    }
    endResetModel();
}

int DataGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows ||
        index.column() >= m_columns)
        return {};
    return cell(index.row(), index.column()).text();
}

} // namespace zt
