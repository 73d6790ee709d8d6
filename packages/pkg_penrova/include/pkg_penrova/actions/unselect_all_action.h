#pragma once

#include <QString>

namespace zt::penrova {

// Clears the selection.
struct UnselectAllAction
{
    QString toString() const { return QStringLiteral("action: UnselectAllAction()"); }
};

} // namespace zt::penrova
