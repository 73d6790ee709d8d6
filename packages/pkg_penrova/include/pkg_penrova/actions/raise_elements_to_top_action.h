#pragma once

#include <QString>

namespace zt::penrova {

// Moves the selection to the top.
struct RaiseElementsToTopAction
{
    QString toString() const { return QStringLiteral("action: RaiseElementsToTopAction()"); }
};

} // namespace zt::penrova
