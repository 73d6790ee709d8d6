#pragma once

#include <QPointF>
#include <QString>

namespace zt::penrova {

// The element is to move into page parentId at offset (mm, relative to that page). Dispatched
// through the document's PenrovaNotificationChain.
struct ElementReparentNotification
{
    QString elementId;
    QString parentId;
    QPointF offset;
};

} // namespace zt::penrova
