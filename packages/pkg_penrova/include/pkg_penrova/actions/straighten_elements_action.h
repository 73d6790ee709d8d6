#pragma once

#include <QString>

namespace zt::penrova {

// Snaps the selected elements' angles to a multiple of 90 degrees.
struct StraightenElementsAction
{
    QString toString() const { return QStringLiteral("action: StraightenElementsAction()"); }
};

} // namespace zt::penrova
