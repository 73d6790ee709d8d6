#pragma once

#include <QString>

namespace zt::colors {

// One row's distance to a target colour in the nearest-colour search.
struct ColorDistance
{
    double distance = 0;
    qsizetype index = 0;
    QString hex;

    // "12.5,  3, FF0000"
    QString toString() const;
};

} // namespace zt::colors
