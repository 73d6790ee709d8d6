#pragma once

#include <QString>

namespace zt::penrova {

// Asks for a CanvasWithSnapChangedEvent with the current snap flag.
struct QueryCanvasWithSnapAction
{
    QString toString() const { return QStringLiteral("action: QueryCanvasWithSnapAction()"); }
};

} // namespace zt::penrova
