#pragma once

#include <QString>

namespace zt::penrova {

// The snap flag changed, or was asked for.
struct CanvasWithSnapChangedEvent
{
    bool snap = true;

    QString toString() const
    {
        return QStringLiteral("event:  CanvasWithSnapChangedEvent(snap: ") +
               (snap ? u"true" : u"false") + u')';
    }
};

} // namespace zt::penrova
