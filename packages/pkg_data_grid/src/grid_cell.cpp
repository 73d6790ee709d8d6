/*
 * Builds cells whose text and rough size are both fixed at construction, so cells can be compared
 * by size without any font.
 */
#include "pkg_data_grid/grid_cell.h"

namespace zt {

namespace {

GridEstimate estimateOf(const QString &text)
{
    // A trailing newline opens one more line: "ab\ncd\n" counts as 6 characters and 3 lines.
    return GridEstimate{.characters = int(text.size()), .lines = int(text.count(u'\n')) + 1};
}

} // namespace

GridCell::GridCell(QString text)
    : m_text(std::move(text))
    , m_estimate(estimateOf(m_text))
{}

// A null value takes the default estimate, not that of an empty text.
GridCell::GridCell(const QVariant &value)
    : m_text(value.isNull() ? QString() : value.toString())
    , m_estimate(value.isNull() ? GridEstimate{} : estimateOf(m_text))
{}

QList<GridRow> gridRowsOf(const QList<QStringList> &texts)
{
    QList<GridRow> rows;
    rows.reserve(texts.size());
    for (const QStringList &line : texts) {
        GridRow row;
        row.reserve(line.size());
        for (const QString &text : line)
            row.append(std::make_shared<const GridCell>(text));
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace zt
