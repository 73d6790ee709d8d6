#pragma once

#include <QString>

namespace zt::penrova {

// Adds a line.
struct AddLineAction
{
    QString toString() const { return QStringLiteral("action: AddLineAction()"); }
};

} // namespace zt::penrova
