#pragma once

#include <QString>

namespace zt::penrova {

// A tap on the empty canvas.
struct CanvasTapEvent
{
    QString toString() const { return QStringLiteral("event:  CanvasTapEvent()"); }
};

} // namespace zt::penrova
