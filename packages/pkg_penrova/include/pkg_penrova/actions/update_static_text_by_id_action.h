#pragma once

#include <QString>

namespace zt::penrova {

// The static text of that text element: the typed text, the unchanged one after Cancel, empty
// without a result.
struct UpdateStaticTextByIdAction
{
    QString id;
    QString text;

    QString toString() const
    {
        return QStringLiteral("action: UpdateStaticTextByIdAction(id: ") + id + u')';
    }
};

} // namespace zt::penrova
