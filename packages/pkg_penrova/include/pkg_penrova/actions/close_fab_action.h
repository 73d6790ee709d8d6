#pragma once

#include <QString>

namespace zt::penrova {

// Closes the floating button; the canvas does not subscribe.
struct CloseFabAction
{
    QString toString() const { return QStringLiteral("action: CloseFabAction()"); }
};

} // namespace zt::penrova
