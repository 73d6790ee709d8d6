#pragma once

#include <QString>

namespace zt::penrova {

// Empties the document.
struct ClearCanvasAction
{
    QString toString() const { return QStringLiteral("action: ClearCanvasAction()"); }
};

} // namespace zt::penrova
