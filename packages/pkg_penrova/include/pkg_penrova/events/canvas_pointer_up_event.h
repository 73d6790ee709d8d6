#pragma once

#include <QString>

namespace zt::penrova {

// A pointer-up on the canvas.
struct CanvasPointerUpEvent
{
    QString toString() const { return QStringLiteral("event:  CanvasPointerUpEvent()"); }
};

} // namespace zt::penrova
