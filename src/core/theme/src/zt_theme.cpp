/*
 * Turns a theme into its text and a customer name into a theme.
 */
#include "core/theme/zt_theme.h"

namespace zt::ZTThemes {

QString toString(ZTTheme theme)
{
    return enumToString(theme);
}

ZTTheme forCustomer(const QString &name, ZTTheme fallback)
{
    const QString wanted = name.toLower();
    // The index is cast to the enum, so names and values must keep one order: "rq" matches index
    // 2, which is RQ.
    for (size_t i = 0; i < EnumNames<ZTTheme>::members.size(); ++i) {
        if (QLatin1String(EnumNames<ZTTheme>::members[i]).toString().toLower() == wanted)
            return static_cast<ZTTheme>(i);
    }
    return fallback;
}

} // namespace zt::ZTThemes
