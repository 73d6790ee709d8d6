/*
 * Turns the generated values of a process table, which arrive as one flat list, into named rows
 * sorted by padded display name.
 */
#include "color/color_data.h"
#include "color/table_rows.h"

namespace zt::colors {

QList<ColorEntry> processRows(StandInTable table)
{
    const QChar suffix = table == StandInTable::CmykUncoated ? u'U' : u'C';
    const QList<std::uint32_t> values = processValues(table);
    QList<ColorEntry> rows;
    rows.reserve(values.size());
    for (qsizetype k = 0; k < values.size(); ++k) {
        // Index and page layout must match the build order of processValues: k = 15 is page 1
        // position 16, and k = 16 is page 2 position 1.
        const int page = int(k / 16) + 1;
        const int position = int(k % 16) + 1;
        const QString name = QStringLiteral("P %1-%2 %3").arg(page).arg(position).arg(suffix);
        const QString displayName = QStringLiteral("P %1-%2 %3")
                                        .arg(page, 3, 10, QChar(u'0'))
                                        .arg(position, 2, 10, QChar(u'0'))
                                        .arg(suffix);
        rows.append(ColorEntry(hexText(values[k]), displayName, false, name));
    }
    return sortedByDisplayName(std::move(rows));
}

} // namespace zt::colors
