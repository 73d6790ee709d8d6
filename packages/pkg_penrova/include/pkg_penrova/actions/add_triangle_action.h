#pragma once

#include <QString>

namespace zt::penrova {

// Adds a triangle.
struct AddTriangleAction
{
    QString toString() const { return QStringLiteral("action: AddTriangleAction()"); }
};

} // namespace zt::penrova
