#pragma once

#include <QString>

namespace zt::penrova {

// The number of pages, right after CanvasLoadReadyEvent.
struct CanvasPageCountEvent
{
    int count = 0;

    QString toString() const
    {
        return QStringLiteral("event:  CanvasPageCountEvent(count: ") + QString::number(count) +
               u')';
    }
};

} // namespace zt::penrova
