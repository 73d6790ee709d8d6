#pragma once

#include <QString>

namespace zt::penrova {

// Removes the selected elements.
struct RemoveElementsAction
{
    QString toString() const { return QStringLiteral("action: RemoveElementsAction()"); }
};

} // namespace zt::penrova
