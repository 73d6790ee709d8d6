#pragma once

#include <QString>

namespace zt::penrova {

// Selects the element of that id.
struct SelectByIdAction
{
    QString id;

    QString toString() const { return QStringLiteral("action: SelectByIdAction(id: ") + id + u')'; }
};

} // namespace zt::penrova
