#include "pkg_colors/vo/color_table.h"

namespace zt::colors {

ColorTable::ColorTable(QList<ColorEntry> colors, QString name, int uiCellsPerRow, int uiColumns,
                       Colorspace value)
    : m_colors(std::move(colors))
    , m_name(std::move(name))
    , m_uiCellsPerRow(uiCellsPerRow)
    , m_uiColumns(uiColumns)
    , m_value(value)
{
    m_hex2name.reserve(m_colors.size());
    m_name2hex.reserve(m_colors.size());
    m_hex2index.reserve(m_colors.size());
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        const ColorEntry &row = m_colors[i];
        m_hex2name.insert(row.hex, row.name);
        m_name2hex.insert(row.name, row.hex);
        m_hex2index.insert(row.hex, i);
    }
    // Born normalised, inside its builder's one-time initialisation, so that a table built on
    // a worker thread is never changed while another thread reads it.
    upperCaseHex();
}

const ColorEntry *ColorTable::hex2entry(const QString &hex) const
{
    const auto it = m_hex2index.constFind(hex);
    return it == m_hex2index.cend() ? nullptr : &m_colors[*it];
}

void ColorTable::upperCaseHex()
{
    // Rows that are upper case already stay untouched, so the shared list is not copied.
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        const QString upper = m_colors.at(i).hex.toUpper();
        if (upper != m_colors.at(i).hex)
            m_colors[i].hex = upper;
    }
}

} // namespace zt::colors
