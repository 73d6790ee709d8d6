#pragma once

#include <QString>

namespace zt::penrova {

// Groups the multiple selection.
struct GroupElementsAction
{
    QString toString() const { return QStringLiteral("action: GroupElementsAction()"); }
};

} // namespace zt::penrova
