/*
 * Filters names by the typed text, matching case and keeping their order.
 */
#include "core/test_workbench/zt_test_type_ahead.h"

namespace zt {

QStringList ZTTestTypeAhead::suggestions(const QStringList &names, const QString &typed)
{
    QStringList kept;
    for (const QString &name : names) {
        if (name.contains(typed, Qt::CaseSensitive))
            kept.append(name);
    }
    // A lone name already typed in full leaves nothing to suggest.
    if (kept.size() == 1 && kept.first() == typed)
        return {};
    return kept;
}

} // namespace zt
