#pragma once

#include <QString>

namespace zt::penrova {

// Only traced by the canvas; carries nothing.
struct UnselectByIdAction
{
    QString toString() const { return QStringLiteral("action: UnselectByIdAction()"); }
};

} // namespace zt::penrova
