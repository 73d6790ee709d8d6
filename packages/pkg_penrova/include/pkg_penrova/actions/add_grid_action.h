#pragma once

#include <QString>

namespace zt::penrova {

// Adds a grid.
struct AddGridAction
{
    QString toString() const { return QStringLiteral("action: AddGridAction()"); }
};

} // namespace zt::penrova
