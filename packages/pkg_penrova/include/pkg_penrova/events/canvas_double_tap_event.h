#pragma once

#include <QString>

namespace zt::penrova {

// A double tap on the canvas or an element.
struct CanvasDoubleTapEvent
{
    QString toString() const { return QStringLiteral("event:  CanvasDoubleTapEvent()"); }
};

} // namespace zt::penrova
