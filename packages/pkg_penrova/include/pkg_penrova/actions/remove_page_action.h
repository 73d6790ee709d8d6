#pragma once

#include <QString>

namespace zt::penrova {

// Removes the selected page.
struct RemovePageAction
{
    QString toString() const { return QStringLiteral("action: RemovePageAction()"); }
};

} // namespace zt::penrova
