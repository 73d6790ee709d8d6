#pragma once

#include <QString>

namespace zt::penrova {

// The selected elements, or all, were removed.
struct ElementsRemovedEvent
{
    QString toString() const { return QStringLiteral("event:  ElementsRemovedEvent()"); }
};

} // namespace zt::penrova
