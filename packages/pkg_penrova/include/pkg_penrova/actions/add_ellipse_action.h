#pragma once

#include <QString>

namespace zt::penrova {

// Adds an ellipse.
struct AddEllipseAction
{
    QString toString() const { return QStringLiteral("action: AddEllipseAction()"); }
};

} // namespace zt::penrova
