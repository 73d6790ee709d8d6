#pragma once

#include <QString>

namespace zt::penrova {

// Toggles the zoom between 1 and the first page's height fitting the view.
struct CanvasToggleZoomAction
{
    QString toString() const { return QStringLiteral("action: CanvasToggleZoomAction()"); }
};

} // namespace zt::penrova
