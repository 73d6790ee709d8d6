/*
 * Formats a distance, an index and a hex as one line, like "12.5,  3, FF0000".
 */
#include "pkg_colors/vo/color_distance.h"

#include "pkg_colors/colors.h"

namespace zt::colors {

QString ColorDistance::toString() const
{
    return numberText(distance) % QStringLiteral(",  ") % QString::number(index) %
           QStringLiteral(", ") % hex;
}

} // namespace zt::colors
