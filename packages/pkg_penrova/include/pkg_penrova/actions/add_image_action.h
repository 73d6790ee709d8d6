#pragma once

#include <QString>

namespace zt::penrova {

// Adds an image element.
struct AddImageAction
{
    QString toString() const { return QStringLiteral("action: AddImageAction()"); }
};

} // namespace zt::penrova
