#pragma once

#include <QString>

namespace zt::penrova {

// Adds a rectangle.
struct AddRectangleAction
{
    QString toString() const { return QStringLiteral("action: AddRectangleAction()"); }
};

} // namespace zt::penrova
