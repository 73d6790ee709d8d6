#include "color/color_data.h"

#include <algorithm>

namespace zt::colors {

int compareToIgnoreCase(const QString &a, const QString &b)
{
    const int c = QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QList<ColorEntry> sortedByDisplayName(QList<ColorEntry> rows)
{
    std::sort(rows.begin(), rows.end(), [](const ColorEntry &a, const ColorEntry &b) {
        return compareToIgnoreCase(a.displayName, b.displayName) < 0;
    });
    return rows;
}

QString hexText(std::uint32_t rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
}

} // namespace zt::colors
