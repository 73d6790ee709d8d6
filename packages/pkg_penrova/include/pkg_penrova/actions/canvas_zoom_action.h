#pragma once

#include <QString>

namespace zt::penrova {

// Adds delta to the zoom, kept to 0.5 ... 10 about the view centre.
struct CanvasZoomAction
{
    double delta = 0.0;

    QString toString() const { return QStringLiteral("action: ZoomAction()"); }
};

} // namespace zt::penrova
