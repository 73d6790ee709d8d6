#pragma once

#include <QString>

namespace zt::penrova {

// Moves the selection one step down.
struct LowerElementsAction
{
    QString toString() const { return QStringLiteral("action: LowerElementsAction()"); }
};

} // namespace zt::penrova
