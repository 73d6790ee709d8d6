#pragma once

#include <QString>

namespace zt::penrova {

// Adds a placeholder.
struct AddPlaceholderAction
{
    QString toString() const { return QStringLiteral("action: AddPlaceholderAction()"); }
};

} // namespace zt::penrova
