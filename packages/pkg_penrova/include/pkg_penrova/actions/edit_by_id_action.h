#pragma once

#include <QString>

namespace zt::penrova {

// Puts that element into editing; for an image, lets the user choose another.
struct EditByIdAction
{
    QString id;

    QString toString() const { return QStringLiteral("action: EditByIdAction(id: ") + id + u')'; }
};

} // namespace zt::penrova
