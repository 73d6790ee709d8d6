#pragma once

#include <QString>

namespace zt::penrova {

// Has the canvas run its after-load pass again; carries nothing.
struct ConvertAction
{
    QString toString() const { return QStringLiteral("action: ConvertAction()"); }
};

} // namespace zt::penrova
