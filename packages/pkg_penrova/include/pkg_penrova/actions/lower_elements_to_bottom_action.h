#pragma once

#include <QString>

namespace zt::penrova {

// Moves the selection to the bottom.
struct LowerElementsToBottomAction
{
    QString toString() const { return QStringLiteral("action: LowerElementsToBottomAction()"); }
};

} // namespace zt::penrova
