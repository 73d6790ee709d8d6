#pragma once

#include <QString>

namespace zt::penrova {

// Sets the canvas's snap flag.
struct WithSnapAction
{
    bool withSnap = true;

    QString toString() const
    {
        return QStringLiteral("action: WithSnapAction(withSnap: ") +
               (withSnap ? u"true" : u"false") + u')';
    }
};

} // namespace zt::penrova
