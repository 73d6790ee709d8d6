#include "color/color_data.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zt::colors {

int compareToIgnoreCase(const QString &a, const QString &b)
{
    const int c = QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QList<ColorEntry> sortedByDisplayName(QList<ColorEntry> rows)
{
    // Each name is lower-cased once, not at every comparison: the tables are sorted at start-up
    // and the comparisons' copies were most of its time. Same comparisons, same order.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(rows[i].displayName.toLower(), i);
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    QList<ColorEntry> sorted;
    sorted.reserve(rows.size());
    for (const auto &key : keys)
        sorted.append(std::move(rows[key.second]));
    return sorted;
}

QString hexText(std::uint32_t rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
}

} // namespace zt::colors
