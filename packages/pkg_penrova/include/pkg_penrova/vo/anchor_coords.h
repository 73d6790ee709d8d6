#pragma once

#include <QList>

namespace zt::penrova {

// Guide lines: x the positions of vertical lines, y those of horizontal ones.
struct AnchorCoords
{
    QList<double> x;
    QList<double> y;
    bool operator==(const AnchorCoords &) const = default;
};

} // namespace zt::penrova
