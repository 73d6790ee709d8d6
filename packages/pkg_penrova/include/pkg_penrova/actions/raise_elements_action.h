#pragma once

#include <QString>

namespace zt::penrova {

// Moves the selection one step up.
struct RaiseElementsAction
{
    QString toString() const { return QStringLiteral("action: RaiseElementsAction()"); }
};

} // namespace zt::penrova
