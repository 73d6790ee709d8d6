#pragma once

#include <QString>

namespace zt::penrova {

// Selects the element of that id after the next CanvasLoadReadyEvent.
struct SelectByIdAfterCanvasLoadAction
{
    QString id;

    QString toString() const
    {
        return QStringLiteral("action: SelectByIdAfterCanvasLoadAction(id: ") + id + u')';
    }
};

} // namespace zt::penrova
