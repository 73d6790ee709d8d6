#pragma once

#include <QString>

namespace zt::penrova {

// Adds a circle to the page of the first selected element.
struct AddCircleAction
{
    QString toString() const { return QStringLiteral("action: AddCircleAction()"); }
};

} // namespace zt::penrova
