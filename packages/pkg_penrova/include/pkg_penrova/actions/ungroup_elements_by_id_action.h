#pragma once

#include <QString>

namespace zt::penrova {

// Dissolves that group or container into its page.
struct UngroupElementsByIdAction
{
    QString id;

    QString toString() const
    {
        return QStringLiteral("action: UngroupElementsByIdAction(id: ") + id + u')';
    }
};

} // namespace zt::penrova
