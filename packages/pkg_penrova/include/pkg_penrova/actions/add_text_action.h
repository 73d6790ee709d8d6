#pragma once

#include <QString>

namespace zt::penrova {

// Adds a text element.
struct AddTextAction
{
    QString toString() const { return QStringLiteral("action: AddTextAction()"); }
};

} // namespace zt::penrova
