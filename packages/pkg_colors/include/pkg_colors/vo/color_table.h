#pragma once

#include "pkg_colors/enums/colorspace.h"
#include "pkg_colors/vo/color_entry.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zt::colors {

// A named list of rows with its maps by hex and by name, built once from the rows as they
// are handed over; a key that repeats maps to its last row.
class ColorTable final
{
public:
    ColorTable(QList<ColorEntry> colors, QString name, int uiCellsPerRow, int uiColumns,
               Colorspace value);

    const QString &name() const { return m_name; }
    Colorspace value() const { return m_value; }
    int uiCellsPerRow() const { return m_uiCellsPerRow; }
    int uiColumns() const { return m_uiColumns; }
    const QList<ColorEntry> &colors() const { return m_colors; }

    // Keyed by the texts exactly as the rows held them when the table was built.
    const QHash<QString, QString> &hex2name() const { return m_hex2name; }
    const QHash<QString, QString> &name2hex() const { return m_name2hex; }
    const ColorEntry *hex2entry(const QString &hex) const;
    qsizetype hex2entryCount() const { return m_hex2index.size(); }

    // Start-up only: upper-cases every row's hex in place; the maps stay as built.
    void upperCaseHex();

private:
    QList<ColorEntry> m_colors;
    QString m_name;
    int m_uiCellsPerRow = 0;
    int m_uiColumns = 0;
    Colorspace m_value = Colorspace::Custom;
    QHash<QString, QString> m_hex2name;
    QHash<QString, QString> m_name2hex;
    QHash<QString, qsizetype> m_hex2index;
};

} // namespace zt::colors
