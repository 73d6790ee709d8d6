#pragma once

#include <QString>

namespace zt::penrova {

// The after-load pass has ended: the document is shown.
struct CanvasLoadReadyEvent
{
    QString toString() const { return QStringLiteral("event:  CanvasLoadReadyEvent()"); }
};

} // namespace zt::penrova
